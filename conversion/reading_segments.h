#pragma once
// The reverse conversion cut into the words it was made from, so that a caller can tell which
// reading came from which word and which words are particles.

#include <cstddef>
#include <string>
#include <vector>

struct ReadingSegment {
    std::size_t sourceOffset = 0;  // byte offset of the word in the CP932 source text
    std::size_t sourceLength = 0;  // its length in bytes (0 never happens)
    std::string reading;           // CP932: what the first candidate holds for this word
    bool particle = false;         // the dictionary tags the word as a particle (助詞)
};
// Contract: concatenating every segment's `reading`, in order, gives exactly the first
// candidate of the reverse conversion; the source ranges are in order, contiguous and cover the
// whole source text (text the conversion passes through, such as ASCII or spaces, is a segment
// whose reading equals its source bytes).
//
// The reading engine (conversion/kana_reading.h) fills the same segments over its UTF-8 text:
// there the offsets count bytes of the UTF-8 text and the readings are UTF-8; the IME layer
// turns them into CP932.
