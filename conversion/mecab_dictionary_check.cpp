#include "conversion/mecab_dictionary_check.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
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

// Every section of the dictionary h heads (image is the whole file) lies where MeCab reads it:
// the double-array's reachable units and every entry's tokens inside their sections, each
// token's context ids inside the connection matrix that h's sizes give and its feature starting
// inside the feature section, which ends with a NUL.
bool SectionsInside(std::span<const unsigned char> image, const MecabDictionaryHeader& h) {
    if (h.doubleArraySize % kUnitSize != 0 || h.tokenSize % kTokenSize != 0) return false;
    const std::span<const unsigned char> arrayBytes =
        image.subspan(kMecabDictionaryHeaderSize, h.doubleArraySize);
    const std::span<const unsigned char> tokenBytes =
        image.subspan(kMecabDictionaryHeaderSize + h.doubleArraySize, h.tokenSize);
    const std::span<const unsigned char> features =
        image.subspan(kMecabDictionaryHeaderSize + std::size_t{h.doubleArraySize} + h.tokenSize);

    // MeCab reads a feature as a C string from the token's offset: the section must end one.
    if (features.empty() || features.back() != '\0') return false;
    for (std::size_t at = 0; at < tokenBytes.size(); at += kTokenSize) {
        const unsigned char* t = tokenBytes.data() + at;
        const std::uint16_t leftId = Word16(t);
        const std::uint16_t rightId = Word16(t + 2);
        const std::uint32_t feature = Word32(t + 8);
        // The connection cost is matrix[right id + leftSize * left id].
        if (leftId >= h.rightSize || rightId >= h.leftSize || feature >= features.size())
            return false;
    }
    return ReachableNodesInside(DoubleArray(arrayBytes), tokenBytes.size() / kTokenSize);
}

// A file of the system dictionary, open for the check: what identifies its contents, and its
// bytes mapped on demand.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0 || ::fstat(m_fd, &m_stat) != 0 || !S_ISREG(m_stat.st_mode)) Close();
    }
    ~MappedFile() {
        if (m_map) ::munmap(m_map, m_size);
        Close();
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool Opened() const { return m_fd >= 0; }
    // Device, inode, size, modification and change times (to the nanosecond): any write to the
    // file, or another file put in its place, changes them.
    std::string Key() const {
        char key[160];
        std::snprintf(key, sizeof key, "%ju:%ju:%jd:%jd.%09ld:%jd.%09ld",
                      static_cast<std::uintmax_t>(m_stat.st_dev),
                      static_cast<std::uintmax_t>(m_stat.st_ino),
                      static_cast<std::intmax_t>(m_stat.st_size),
                      static_cast<std::intmax_t>(m_stat.st_mtim.tv_sec), m_stat.st_mtim.tv_nsec,
                      static_cast<std::intmax_t>(m_stat.st_ctim.tv_sec), m_stat.st_ctim.tv_nsec);
        return key;
    }
    std::optional<std::span<const unsigned char>> Map() {
        if (m_fd < 0 || m_stat.st_size <= 0) return {};
        m_size = static_cast<std::size_t>(m_stat.st_size);
        void* map = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, m_fd, 0);
        if (map == MAP_FAILED) return {};
        m_map = map;
        // The check reads the file once from its start to its end.
        ::madvise(m_map, m_size, MADV_SEQUENTIAL);
        return std::span<const unsigned char>(static_cast<const unsigned char*>(m_map), m_size);
    }

private:
    void Close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    int m_fd = -1;
    struct stat m_stat {};
    void* m_map = nullptr;
    std::size_t m_size = 0;
};

constexpr std::size_t kKeptVerdicts = 16;  // folders whose verdicts the cache file keeps

// The lines of the cache file: a verdict ("sound", or "damaged:" and the file that failed), a
// space and a key.
std::vector<std::string> CacheLines(const std::string& cacheFile) {
    std::vector<std::string> lines;
    if (cacheFile.empty()) return lines;
    std::FILE* in = std::fopen(cacheFile.c_str(), "re");
    if (!in) return lines;
    char line[512];
    while (lines.size() < 4 * kKeptVerdicts && std::fgets(line, sizeof line, in)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        lines.push_back(text);
    }
    std::fclose(in);
    return lines;
}

// The verdict kept for key: empty for a sound folder, else the file that failed; nothing when
// none is kept.
std::optional<std::string> KeptVerdict(const std::string& cacheFile, const std::string& key) {
    for (const std::string& line : CacheLines(cacheFile)) {
        const std::size_t space = line.find(' ');
        if (space == std::string::npos || line.compare(space + 1, std::string::npos, key) != 0)
            continue;
        if (line.compare(0, space, "sound") == 0) return std::string();
        if (line.compare(0, 8, "damaged:") == 0 && space > 8) return line.substr(8, space - 8);
    }
    return {};
}

// Puts the verdict first in the cache file, in place of any other for the same key, through a
// file beside it renamed over it, so that a reader never sees half of it.
void KeepVerdict(const std::string& cacheFile, const std::string& key,
                 const MecabSystemDictionaryVerdict& verdict) {
    if (cacheFile.empty()) return;
    const std::size_t slash = cacheFile.rfind('/');
    if (slash == std::string::npos || slash == 0) return;
    const std::string folder = cacheFile.substr(0, slash);
    // The folder and the one above it (~/.cache) when missing, private to the user.
    ::mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    std::vector<std::string> lines = {
        (verdict.sound ? std::string("sound") : "damaged:" + verdict.damagedFile) + " " + key};
    for (const std::string& line : CacheLines(cacheFile)) {
        if (lines.size() == kKeptVerdicts) break;
        const std::size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, std::string::npos, key) != 0)
            lines.push_back(line);
    }
    std::string temp = cacheFile + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) != 0 || !written || std::rename(temp.c_str(), cacheFile.c_str()) != 0)
        ::unlink(temp.c_str());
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
    return SectionsInside(image, *h);
}

bool IsSafeMecabSystemDictionary(std::span<const unsigned char> image, std::uint32_t type,
                                 std::uint32_t matrixLeft, std::uint32_t matrixRight) {
    const std::optional<MecabDictionaryHeader> h = ParseMecabDictionaryHeader(image, image.size());
    if (!h || h->type != type || h->leftSize != matrixLeft || h->rightSize != matrixRight)
        return false;
    return SectionsInside(image, *h);
}

MecabSystemDictionaryVerdict CheckMecabSystemDictionary(const std::string& dictionaryDir,
                                                        const std::string& cacheFile) {
    MecabSystemDictionaryVerdict verdict;
    MappedFile matrix(dictionaryDir + "/matrix.bin");
    MappedFile system(dictionaryDir + "/sys.dic");
    MappedFile unknown(dictionaryDir + "/unk.dic");
    if (!matrix.Opened() || !system.Opened() || !unknown.Opened()) return verdict;
    const std::string key = matrix.Key() + " " + system.Key() + " " + unknown.Key();
    if (const std::optional<std::string> kept = KeptVerdict(cacheFile, key)) {
        verdict.sound = kept->empty();
        verdict.fromCache = true;
        verdict.damagedFile = *kept;
        return verdict;
    }
    const std::optional<std::span<const unsigned char>> costs = matrix.Map();
    // The matrix: its two context sizes, then a 16-bit cost for each pair of them.
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    if (costs && costs->size() >= 4) {
        left = Word16(costs->data());
        right = Word16(costs->data() + 2);
    }
    if (!costs || costs->size() != 4 + std::uint64_t{2} * left * right) {
        verdict.damagedFile = "matrix.bin";
    } else if (const auto words = system.Map();
               !words ||
               !IsSafeMecabSystemDictionary(*words, kMecabSystemDictionary, left, right)) {
        verdict.damagedFile = "sys.dic";
    } else if (const auto guesses = unknown.Map();
               !guesses ||
               !IsSafeMecabSystemDictionary(*guesses, kMecabUnknownWordDictionary, left, right)) {
        verdict.damagedFile = "unk.dic";
    } else {
        verdict.sound = true;
    }
    KeepVerdict(cacheFile, key, verdict);
    return verdict;
}

std::string MecabDictionaryCheckCacheFile() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return std::string(cache) + "/sorone/dictionary-checks";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/sorone/dictionary-checks";
    return {};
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
