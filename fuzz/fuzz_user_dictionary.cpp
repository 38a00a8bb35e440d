// The user dictionary check, over arbitrary bytes taken as a compiled MeCab dictionary.
//
// The bytes lie in a heap block of exactly their size, so AddressSanitizer reports any read of
// the check past the file. A file the check accepts is then handed to MeCab as the reading
// engine hands it (a file descriptor's path) and words are looked up in it: an accepted file
// must load, and a lookup that strays outside the file faults.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "conversion/kana_reading.h"
#include "conversion/mecab_dictionary_check.h"
#include "fuzz/fuzz_check.h"

namespace {

const MecabDictionaryHeader& SystemHeader() {
    static const MecabDictionaryHeader header = [] {
        const std::string path = SORONE_MECAB_DICDIR "/sys.dic";
        unsigned char head[kMecabDictionaryHeaderSize] = {};
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const auto size = static_cast<std::uint64_t>(in.tellg());
        in.seekg(0).read(reinterpret_cast<char*>(head), sizeof head);
        const std::optional<MecabDictionaryHeader> parsed = ParseMecabDictionaryHeader(head, size);
        FUZZ_CHECK(parsed);
        return *parsed;
    }();
    return header;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto block = std::make_unique<std::uint8_t[]>(size);
    if (size) std::memcpy(block.get(), data, size);
    const std::span<const unsigned char> image(block.get(), size);

    const std::optional<MecabDictionaryHeader> header = ParseMecabDictionaryHeader(image, size);
    if (header) {
        FUZZ_CHECK(header->version == kMecabDictionaryVersion);
        FUZZ_CHECK(kMecabDictionaryHeaderSize + std::uint64_t{header->doubleArraySize} +
                       header->tokenSize + header->featureSize ==
                   size);
    }
    if (!IsSafeMecabUserDictionary(image, SystemHeader())) return 0;
    FUZZ_CHECK(header && header->type == kMecabUserDictionary);

    const int fd = ::memfd_create("user.dic", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, block.get(), size) == static_cast<ssize_t>(size));
    KanaReadingEngine::Options options;
    options.dictionaryDir = SORONE_MECAB_DICDIR;
    options.userDictionary = "/proc/self/fd/" + std::to_string(fd);
    {
        const std::unique_ptr<KanaReadingEngine> engine = KanaReadingEngine::Open(options);
        FUZZ_CHECK(engine);
        // The program's own entries, and the dictionary's feature text read as a sentence.
        std::string text = "日本の黄緑色と緑色、青紫の桜色。日本人は黄土色を見た";
        const std::size_t features =
            kMecabDictionaryHeaderSize + header->doubleArraySize + header->tokenSize;
        text.append(reinterpret_cast<const char*>(block.get() + features),
                    std::min<std::size_t>(header->featureSize, 512));
        volatile std::size_t sink = engine->Read(text).size();
        (void)sink;
    }
    ::close(fd);
    return 0;
}
