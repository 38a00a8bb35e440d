#pragma once
// sorone-say's command line.

#include <string>
#include <vector>

struct SayOptions {
    bool raw = false;                // read the text as typed, without reverse conversion
    bool clips = false;              // print the clip of each tick instead of playing
    bool natural = false;            // natural voicing: the natural reader and its clips
    bool clear = false;              // the clear voice's clips
    bool slow = false;               // the slow voice's clips and reading pace
    std::string wavPath;             // write the reading into this WAV file instead of playing
    bool reading = false;            // print the text that would be read instead of reading it
    std::vector<std::string> files;  // files appended after the text, as dropped files are
    bool help = false;
    bool version = false;
    std::vector<std::string> text;  // the TEXT arguments, UTF-8
};

struct ParseResult {
    SayOptions options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseSayOptions(int argc, char** argv);

extern const char kSayUsage[];
