/*
 * Runs the WAVE parser over a table of images, some well formed and some malformed, and checks
 * which are accepted and where their samples are found. Cases() builds the table with the
 * wave_builder helpers; the parameterised test takes one row at a time, copies the bytes the
 * parser may see into GuardedBytes and parses them there. That copy ends against an inaccessible
 * page, so a read past the end crashes the test even if the parser's answer is right.
 */
#include "platform/wave_image.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>

#include "tests/platform/wave_builder.h"

namespace {

using namespace wave_builder;

// Holds bytes so that they end exactly where an inaccessible page begins: a read of even one
// byte past them faults.
class GuardedBytes {
public:
    // Maps the pages the bytes need plus one for the guard, and places the bytes against the guard
    // rather than at the start of the mapping. With 4096-byte pages, 54 bytes take two pages: the
    // guard begins at 4096 and the data at 4042. An empty input maps the guard page alone, so
    // reading even its first byte faults.
    explicit GuardedBytes(const Bytes& bytes) {
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        pages_ = (bytes.size() + page - 1) / page + 1;
        length_ = pages_ * page;
        void* p =
            mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        base_ = static_cast<std::uint8_t*>(p);
        std::uint8_t* guard = base_ + length_ - page;
        if (mprotect(guard, page, PROT_NONE) != 0) throw std::bad_alloc();
        data_ = guard - bytes.size();
        // An empty vector's data() may be null, and memcpy must not be given a null pointer even
        // for zero bytes.
        if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
    }
    ~GuardedBytes() { munmap(base_, length_); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    const std::uint8_t* data() const { return data_; }

private:
    std::uint8_t* base_ = nullptr;
    std::uint8_t* data_ = nullptr;
    std::size_t pages_ = 0;
    std::size_t length_ = 0;
};

struct ImageCase {
    const char* name;
    Bytes image;
    std::size_t available;  // how many of the image's bytes the parser is given
    bool valid;
    // This and the two fields below are compared only for valid images, so rejected rows leave
    // them at their defaults.
    WaveFormat format{};
    std::size_t dataOffset = 0;  // where the samples begin in the image
    std::size_t dataSize = 0;
};

// Marks a row whose whole image is given to the parser; Cases() replaces it with the image's real
// size before returning.
std::size_t All() { return std::size_t(-1); }

Bytes WithFmtPrefix(const Bytes& image, std::size_t cut) {
    return Bytes(image.begin(), image.begin() + std::ptrdiff_t(cut));
}

std::vector<ImageCase> Cases() {
    const Bytes fmt8 = FmtBody(1, 1, 11025, 8);
    const Bytes fmt16 = FmtBody(1, 1, 22050, 16);
    const Bytes good8 = PcmImage(1, 11025, 8, Ramp(8, 10));
    // Samples of a plain image begin at 44: 12 bytes of RIFF header, 8 + 16 of fmt chunk and 8 of
    // data chunk header. The LIST chunk adds 8 + 3 + 1 pad byte, giving 56, and an 18-byte fmt
    // body gives 46. Seven bytes of 16-bit mono hold three whole frames, hence the size of 6.
    std::vector<ImageCase> cases = {
        {"Good8BitMono", good8, All(), true, {1, 11025, 8}, 44, 10},
        {"Good16BitMono", PcmImage(1, 22050, 16, Ramp(16, 6)), All(), true, {1, 22050, 16}, 44, 12},
        {"GoodStereo16", PcmImage(2, 44100, 16, Ramp(16, 8)), All(), true, {2, 44100, 16}, 44, 16},
        {"OddDataWithPadByte", PcmImage(1, 11025, 8, Ramp(8, 5)), All(), true, {1, 11025, 8}, 44, 5},
        {"PartialLastFrameLeftOut", PcmImage(1, 22050, 16, Ramp(8, 7)), All(), true,
         {1, 22050, 16}, 44, 6},
        {"ExtraChunkBeforeData",
         Riff({{"fmt ", fmt8}, {"LIST", Ramp(8, 3)}, {"data", Ramp(8, 4)}}), All(), true,
         {1, 11025, 8}, 56, 4},
        {"LongerFmtChunk",
         Riff({{"fmt ", [&] { Bytes b = fmt16; b.insert(b.end(), {0, 0}); return b; }()},
               {"data", Ramp(16, 2)}}),
         All(), true, {1, 22050, 16}, 46, 4},
        {"BytesAfterTheImageIgnored",
         [&] { Bytes b = good8; b.insert(b.end(), {'j', 'u', 'n', 'k'}); return b; }(), All(), true,
         {1, 11025, 8}, 44, 10},

        {"Empty", {}, All(), false},
        {"HeaderOnly", WithFmtPrefix(good8, 8), All(), false},
        {"ShortImage", WithFmtPrefix(good8, 10), All(), false},
        {"FewerBytesAvailableThanTheHeaderSays", good8, 40, false},
        {"NotRiff", [&] { Bytes b = good8; b[0] = 'X'; return b; }(), All(), false},
        {"NotWave", Riff({{"fmt ", fmt8}, {"data", Ramp(8, 4)}}, {}, "AVI "), All(), false},
        {"RiffSizeTooSmallForForm", Riff({}, 2), All(), false},
        {"RiffSizePastTheEnd", Riff({{"fmt ", fmt8}, {"data", Ramp(8, 4)}}, 1000), All(), false},
        {"RiffSizeEndsInsideData", Riff({{"fmt ", fmt8}, {"data", Ramp(8, 10)}}, 40), All(), false},
        {"TruncatedDataChunk", Riff({{"fmt ", fmt8}, {"data", Ramp(8, 4), 100}}), All(), false},
        {"DataSizeOverflows",
         Riff({{"fmt ", fmt8}, {"data", Ramp(8, 4), 0xFFFFFFFFu}}), All(), false},
        {"TruncatedFmtChunk", Riff({{"fmt ", Bytes(fmt8.begin(), fmt8.begin() + 10)}}), All(),
         false},
        {"FmtChunkTooShort",
         Riff({{"fmt ", Bytes(fmt8.begin(), fmt8.begin() + 14)}, {"data", Ramp(8, 4)}}), All(),
         false},
        {"FloatTag", Riff({{"fmt ", FmtBody(3, 1, 11025, 32)}, {"data", Ramp(8, 8)}}), All(), false},
        {"ExtensibleTag", Riff({{"fmt ", FmtBody(0xFFFE, 1, 22050, 16)}, {"data", Ramp(8, 4)}}),
         All(), false},
        {"AdpcmTag", Riff({{"fmt ", FmtBody(2, 1, 11025, 8)}, {"data", Ramp(8, 4)}}), All(), false},
        {"TwentyFourBits", Riff({{"fmt ", FmtBody(1, 1, 22050, 24)}, {"data", Ramp(8, 6)}}), All(),
         false},
        {"NoChannels", Riff({{"fmt ", FmtBody(1, 0, 22050, 16, 2)}, {"data", Ramp(8, 4)}}), All(),
         false},
        {"WrongBlockAlign", Riff({{"fmt ", FmtBody(1, 1, 22050, 16, 4)}, {"data", Ramp(8, 4)}}),
         All(), false},
        {"ZeroRate", Riff({{"fmt ", FmtBody(1, 1, 0, 8)}, {"data", Ramp(8, 4)}}), All(), false},
        {"DataBeforeFmt", Riff({{"data", Ramp(8, 4)}, {"fmt ", fmt8}}), All(), false},
        {"NoDataChunk", Riff({{"fmt ", fmt8}}), All(), false},
        {"NoFmtChunk", Riff({{"data", Ramp(8, 4)}}), All(), false},
        {"ChunkHeaderCutOff",
         [&] {
             Bytes b = Riff({{"fmt ", fmt8}});
             b.insert(b.end(), {'d', 'a', 't'});
             // Raises the RIFF size from 28 to 31 so that the three added bytes lie inside the
             // image; otherwise they would count as bytes after it, and the case would only repeat
             // NoDataChunk. The total is 39 bytes, so the field's low byte is enough.
             b[4] = static_cast<std::uint8_t>(b.size() - 8);
             return b;
         }(),
         All(), false},
    };
    for (ImageCase& c : cases)
        if (c.available == All()) c.available = c.image.size();
    return cases;
}

class ParseWaveImageTest : public testing::TestWithParam<ImageCase> {};

TEST_P(ParseWaveImageTest, AcceptsOnlyWellFormedPcmAndReadsNothingPastTheEnd) {
    const ImageCase& c = GetParam();
    // Only the bytes the parser is given are kept readable.
    const Bytes given(c.image.begin(), c.image.begin() + std::ptrdiff_t(c.available));
    const GuardedBytes bytes(given);
    const std::optional<WaveView> view = ParseWaveImage(bytes.data(), given.size());
    ASSERT_EQ(view.has_value(), c.valid);
    // A rejected image has no view to look into: dereferencing the empty optional below would be
    // undefined.
    if (!c.valid) return;
    EXPECT_EQ(view->format, c.format);
    // Compares addresses, so a view onto a copy of the samples would fail here.
    EXPECT_EQ(view->data, bytes.data() + c.dataOffset);
    EXPECT_EQ(view->size, c.dataSize);
}

INSTANTIATE_TEST_SUITE_P(Images, ParseWaveImageTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ImageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ParseWaveImageTest, NullImageIsRejected) {
    EXPECT_FALSE(ParseWaveImage(nullptr, 100).has_value());
}

// Only the eight header bytes are readable, so the size has to come from the field at offset 4
// plus those eight: five samples and a pad byte make the field 42 and the image 50. The RIFX
// header differs in its fourth letter alone and must give 0, not 12.
TEST(RiffImageSizeTest, ReadsTheHeaderOnly) {
    const Bytes image = PcmImage(1, 11025, 8, Ramp(8, 5));
    const GuardedBytes header(Bytes(image.begin(), image.begin() + 8));
    EXPECT_EQ(RiffImageSize(header.data()), image.size());
    const GuardedBytes notRiff(Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0});
    EXPECT_EQ(RiffImageSize(notRiff.data()), 0u);
}

}  // namespace
