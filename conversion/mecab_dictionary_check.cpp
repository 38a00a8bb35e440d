#include "conversion/mecab_dictionary_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kMagicXor = 0xef718f77u;
constexpr std::uint64_t kMinimumFileSize = 100;  // MeCab refuses anything shorter
constexpr std::size_t kCharsetField = 32;
constexpr std::size_t kUnitSize = 8;    // double-array unit: int32 base, uint32 check
constexpr std::size_t kTokenSize = 16;  // uint16 left id, right id, pos id, int16 cost, uint32
                                        // feature, uint32 compound
// From a node's base b MeCab reads the unit at b (the entry that ends there) and, for the next
// key byte c, the unit at b + c + 1.
constexpr std::uint64_t kUnitsFromBase = 257;

std::uint32_t Word32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Word16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// MeCab compares charsets by what they name: "UTF-8", "utf8" and "utf_8" are one.
std::string CharsetKey(const std::string& name) {
    std::string key;
    for (const char c : name) {
        if (c == '-' || c == '_') continue;
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

// The double-array section, as MeCab walks it.
class DoubleArray {
public:
    explicit DoubleArray(std::span<const unsigned char> bytes)
        : m_bytes(bytes), m_units(bytes.size() / kUnitSize) {}

    std::uint64_t Units() const { return m_units; }
    std::int32_t Base(std::uint64_t unit) const {
        return static_cast<std::int32_t>(Word32(m_bytes.data() + unit * kUnitSize));
    }
    std::uint32_t Check(std::uint64_t unit) const {
        return Word32(m_bytes.data() + unit * kUnitSize + 4);
    }

private:
    std::span<const unsigned char> m_bytes;
    std::uint64_t m_units;
};

// Every base MeCab can reach from the root lies where all the units it reads from it are in the
// array, and every entry it can reach names tokens that are in the token section.
bool ReachableNodesInside(const DoubleArray& array, std::uint64_t tokens) {
    if (array.Units() == 0) return false;
    std::vector<bool> seen(array.Units(), false);
    std::vector<std::int32_t> pending = {array.Base(0)};
    while (!pending.empty()) {
        const std::int32_t base = pending.back();
        pending.pop_back();
        if (base < 0) return false;
        const auto b = static_cast<std::uint64_t>(base);
        if (b + kUnitsFromBase > array.Units()) return false;
        if (seen[b]) continue;
        seen[b] = true;
        if (array.Check(b) == static_cast<std::uint32_t>(base) && array.Base(b) < 0) {
            // An entry ends here: its value is -base - 1.
            const auto value =
                static_cast<std::uint64_t>(-(static_cast<std::int64_t>(array.Base(b)) + 1));
            if ((value >> 8) + (value & 0xff) > tokens) return false;
        }
        for (std::uint64_t c = 0; c < 256; ++c) {
            const std::uint64_t next = b + c + 1;
            if (array.Check(next) == static_cast<std::uint32_t>(base))
                pending.push_back(array.Base(next));
        }
    }
    return true;
}

// Reads all of fd's size bytes from its start into out.
bool ReadAll(int fd, std::uint64_t size, std::vector<unsigned char>& out) {
    out.resize(size);
    std::uint64_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::uint64_t>(n);
    }
    return true;
}

// The header of the system dictionary at path.
std::optional<MecabDictionaryHeader> SystemHeader(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    std::vector<unsigned char> head;
    std::optional<MecabDictionaryHeader> header;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) >= kMecabDictionaryHeaderSize &&
        ReadAll(fd, kMecabDictionaryHeaderSize, head))
        header = ParseMecabDictionaryHeader(head, static_cast<std::uint64_t>(st.st_size));
    ::close(fd);
    return header;
}

}  // namespace

std::optional<MecabDictionaryHeader> ParseMecabDictionaryHeader(std::span<const unsigned char> head,
                                                                std::uint64_t fileSize) {
    if (head.size() < kMecabDictionaryHeaderSize || fileSize < kMinimumFileSize) return {};
    const unsigned char* p = head.data();
    if ((Word32(p) ^ kMagicXor) != fileSize) return {};
    MecabDictionaryHeader h;
    h.version = Word32(p + 4);
    h.type = Word32(p + 8);
    h.lexiconSize = Word32(p + 12);
    h.leftSize = Word32(p + 16);
    h.rightSize = Word32(p + 20);
    h.doubleArraySize = Word32(p + 24);
    h.tokenSize = Word32(p + 28);
    h.featureSize = Word32(p + 32);
    if (h.version != kMecabDictionaryVersion) return {};
    const std::uint64_t total =
        std::uint64_t{kMecabDictionaryHeaderSize} + h.doubleArraySize + h.tokenSize + h.featureSize;
    if (total != fileSize) return {};
    const char* charset = reinterpret_cast<const char*>(p + 40);
    const std::size_t length = strnlen(charset, kCharsetField);
    if (length == 0 || length == kCharsetField) return {};
    h.charset.assign(charset, length);
    return h;
}

bool IsSafeMecabUserDictionary(std::span<const unsigned char> image,
                               const MecabDictionaryHeader& system) {
    const std::optional<MecabDictionaryHeader> h = ParseMecabDictionaryHeader(image, image.size());
    if (!h) return false;
    if (h->type != kMecabUserDictionary || h->version != system.version ||
        h->leftSize != system.leftSize || h->rightSize != system.rightSize ||
        CharsetKey(h->charset) != CharsetKey(system.charset))
        return false;
    if (h->doubleArraySize % kUnitSize != 0 || h->tokenSize % kTokenSize != 0) return false;

    const std::span<const unsigned char> arrayBytes =
        image.subspan(kMecabDictionaryHeaderSize, h->doubleArraySize);
    const std::span<const unsigned char> tokenBytes =
        image.subspan(kMecabDictionaryHeaderSize + h->doubleArraySize, h->tokenSize);
    const std::span<const unsigned char> features =
        image.subspan(kMecabDictionaryHeaderSize + std::size_t{h->doubleArraySize} + h->tokenSize);

    // MeCab reads a feature as a C string from the token's offset: the section must end one.
    if (features.empty() || features.back() != '\0') return false;
    for (std::size_t at = 0; at < tokenBytes.size(); at += kTokenSize) {
        const unsigned char* t = tokenBytes.data() + at;
        const std::uint16_t leftId = Word16(t);
        const std::uint16_t rightId = Word16(t + 2);
        const std::uint32_t feature = Word32(t + 8);
        // The connection cost is matrix[right id + leftSize * left id].
        if (leftId >= h->rightSize || rightId >= h->leftSize || feature >= features.size())
            return false;
    }
    return ReachableNodesInside(DoubleArray(arrayBytes), tokenBytes.size() / kTokenSize);
}

CheckedMecabUserDictionary::CheckedMecabUserDictionary(const std::string& path,
                                                       const std::string& systemDictionary) {
    if (path.empty()) return;
    const std::optional<MecabDictionaryHeader> system = SystemHeader(systemDictionary);
    if (!system) return;
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) return;
    struct stat st {};
    std::vector<unsigned char> image;
    if (::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) <= kMaxUserDictionarySize &&
        ReadAll(m_fd, static_cast<std::uint64_t>(st.st_size), image) &&
        IsSafeMecabUserDictionary(image, *system)) {
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
}

CheckedMecabUserDictionary::~CheckedMecabUserDictionary() {
    if (m_fd >= 0) ::close(m_fd);
}
