#pragma once
// A set of kanji homographs in context, as the reading bench measures it: sentences, each with
// one or more target kanji and the reading the set gives each there (ID:sentence, then for each
// target a tab and OFFSET:KANJI:READING, OFFSET counting characters from the sentence's start;
// tests/conversion/data/gsd_kanji_homographs.txt). The whole sentence is read, and only the
// targets' readings are compared.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/reading_segments.h"

struct HomographTarget {
    std::size_t offset = 0;  // byte offset of the kanji in the sentence (UTF-8)
    std::string kanji;       // the kanji as the sentence writes it
    std::string expected;    // its reading there, folded (reading_sets.h's Fold)
};

struct HomographSentence {
    std::string id;  // GSD_0042
    std::string text;
    std::vector<HomographTarget> targets;
};

// The sentences of the set at path. False, with the file and line in error, when the file cannot
// be read or a line is not of the format (a target whose kanji is not at its offset included).
bool ReadHomographSet(const std::string& path, std::vector<HomographSentence>& sentences,
                      std::string& error);

// Whether the first line of the file at path that is not a comment is a line of such a set.
bool IsHomographSet(const std::string& path);

// What a reading of a whole sentence, as segments over it (KanaReadingEngine::ReadSegments),
// gave one target.
struct TargetReading {
    std::string word;     // the source words that hold the target, as the sentence writes them
    std::string reading;  // the reading of those words
    std::string part;     // the part of it that the run of kanji holding the target gave
    bool right = false;   // the target's expected reading is that part, or the target's share
                          // of it where the run holds other kanji (its start, end or inside
                          // as the target stands first, last or between them)
};

// The reading of target in text, a sentence read as segments (source offsets into text).
// The reading is mapped back to the sentence by ReadingSourceMap; within the words that hold
// the target, the kana the sentence writes are found in their reading and the kanji between
// them get what lies between (取り扱い: 取 と, 扱 あつか). Where the kana are not found there, the
// words count as one run.
TargetReading ReadingOfTarget(std::string_view text, const std::vector<ReadingSegment>& segments,
                              const HomographTarget& target);
