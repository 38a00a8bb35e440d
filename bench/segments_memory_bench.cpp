// The memory a read-aloud's words take with natural voicing: the particles of a long text found
// as the window finds them now, a line at a time as the reading comes to each
// (ReverseConversionSegments), or with --whole from the segments of the whole text at once, as
// the window found them before. Run it under /usr/bin/time -v for the peak memory; it prints
// the particles found, which are the same either way.
//
//   segments_memory_bench [--whole] FILE   (FILE: UTF-8 text)

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/reverse_conversion.h"
#include "reading/natural_reader.h"

int main(int argc, char** argv) {
    const bool whole = argc == 3 && std::strcmp(argv[1], "--whole") == 0;
    if (argc != (whole ? 3 : 2)) {
        std::fprintf(stderr, "usage: segments_memory_bench [--whole] FILE\n");
        return 2;
    }
    std::string text;
    {
        std::ifstream in(argv[argc - 1], std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
        text = Utf8ToCp932(text);
    }
    std::string reading;
    if (!GetFirstReverseConversionByLines(nullptr, text, reading)) return 1;
    std::size_t particles = 0;
    if (whole) {
        std::vector<ReadingSegment> segments;
        if (!GetReverseConversionSegments(text.c_str(), segments)) return 1;
        particles = ParticleOffsets(segments, reading).size();
    } else {
        ReverseConversionSegments source(std::move(text));
        for (std::size_t at = 0; const auto* line = source.LineAt(reading, at);
             at = line->readingOffset + line->readingLength)
            particles +=
                ParticleOffsets(line->segments, std::string_view(reading).substr(
                                                    line->readingOffset, line->readingLength))
                    .size();
    }
    std::printf("%zu bytes of reading, %zu particles\n", reading.size(), particles);
    return 0;
}
