#pragma once
// Checks a compiled MeCab dictionary before MeCab is given it.
//
// MeCab maps a dictionary file and trusts what it holds: the sizes in its header, the
// double-array's indexes, each entry's token range and each token's feature offset and context
// ids. A file that is cut short or altered makes it read outside the file or outside its
// connection matrix while it looks words up. The check here follows every offset MeCab would
// follow and refuses the file unless all of them stay inside it.
//
// The file's layout (little-endian, as MeCab writes it on this machine): ten 32-bit words -
// magic (the file's size XOR 0xef718f77), version (102), type (0 system, 1 user, 2 unknown
// words), number of entries, left and right context sizes, the byte sizes of the double-array,
// token and feature sections, and one unused word - then the charset's name in 32 bytes, then
// the three sections in that order, which end exactly at the end of the file. A double-array
// unit is a signed base and an unsigned check (8 bytes); a token is its left and right context
// ids, part-of-speech id and cost (16 bits each), then its feature's offset and a compound
// field (32 bits each); an entry's value holds its first token's index above the low 8 bits and
// the number of its tokens in them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct MecabDictionaryHeader {
    std::uint32_t version = 0;
    std::uint32_t type = 0;
    std::uint32_t lexiconSize = 0;
    std::uint32_t leftSize = 0;   // context ids: a token's right id is below it
    std::uint32_t rightSize = 0;  // a token's left id is below it
    std::uint32_t doubleArraySize = 0;
    std::uint32_t tokenSize = 0;
    std::uint32_t featureSize = 0;
    std::string charset;
};

inline constexpr std::size_t kMecabDictionaryHeaderSize = 72;
inline constexpr std::uint32_t kMecabDictionaryVersion = 102;
inline constexpr std::uint32_t kMecabSystemDictionary = 0;
inline constexpr std::uint32_t kMecabUserDictionary = 1;
inline constexpr std::uint32_t kMecabUnknownWordDictionary = 2;

// The header at the start of a dictionary of fileSize bytes (head holds at least its first
// kMecabDictionaryHeaderSize bytes), or nothing when it is not a header MeCab would accept for
// that file: the file is shorter than MeCab's minimum of 100 bytes, the magic does not match the
// size, the version is not 102, the sections do not add up to the file's size, or the charset's
// name is empty or not ended within its 32 bytes.
std::optional<MecabDictionaryHeader> ParseMecabDictionaryHeader(std::span<const unsigned char> head,
                                                                std::uint64_t fileSize);

// Whether MeCab can load image (a whole file) as a user dictionary beside a system dictionary
// with the header system, and look words up in it without reading outside the file or the
// system's connection matrix: the header is sound, it is a user dictionary, its version, context
// sizes and charset are the system's, the double-array's reachable units and every entry's
// tokens lie inside their sections, each token's context ids are inside the matrix and its
// feature starts inside the feature section, which ends with a NUL.
bool IsSafeMecabUserDictionary(std::span<const unsigned char> image,
                               const MecabDictionaryHeader& system);

// Whether MeCab can look words up in image (a whole file) as the dictionary of type
// (kMecabSystemDictionary for sys.dic, kMecabUnknownWordDictionary for unk.dic) beside a
// connection matrix of matrixLeft x matrixRight costs without reading outside either: the header
// is sound and of that type, its context sizes are the matrix's, and the sections hold as
// IsSafeMecabUserDictionary asks of a user dictionary's.
bool IsSafeMecabSystemDictionary(std::span<const unsigned char> image, std::uint32_t type,
                                 std::uint32_t matrixLeft, std::uint32_t matrixRight);

// The verdict on the compiled system dictionary in a folder (sys.dic, unk.dic and matrix.bin):
// sound when MeCab can read it without reading outside its files (the checks above, and a
// matrix.bin whose size is what its two context sizes make). A full check reads all of sys.dic;
// its verdict is kept in cacheFile (when not empty) keyed by each file's device, inode, size,
// modification and change times, so that the folder is checked again only when one of its files
// changed. A cacheFile that cannot be read or written only costs the full check.
struct MecabSystemDictionaryVerdict {
    bool sound = false;
    bool fromCache = false;   // the verdict was the one kept, not a check of this call
    std::string damagedFile;  // the file that failed the check; empty when sound or unreadable
};
MecabSystemDictionaryVerdict CheckMecabSystemDictionary(const std::string& dictionaryDir,
                                                        const std::string& cacheFile);

// Where the program keeps its verdicts: $XDG_CACHE_HOME/sorone/dictionary-checks, or
// ~/.cache/sorone/dictionary-checks; empty when neither can be worked out.
std::string MecabDictionaryCheckCacheFile();

// A user dictionary file, opened and checked with IsSafeMecabUserDictionary against the system
// dictionary file systemDictionary (sys.dic). While this object lives, Path() names the very
// file that was checked (/proc/self/fd/N, which MeCab opens as it opens any path), so that
// replacing the file at path after the check changes nothing; Path() is empty when there is no
// file at path, it is not a regular file, it is larger than kMaxUserDictionarySize, or the
// check refuses it.
class CheckedMecabUserDictionary {
public:
    static constexpr std::uint64_t kMaxUserDictionarySize = std::uint64_t{256} << 20;

    CheckedMecabUserDictionary(const std::string& path, const std::string& systemDictionary);
    ~CheckedMecabUserDictionary();
    CheckedMecabUserDictionary(const CheckedMecabUserDictionary&) = delete;
    CheckedMecabUserDictionary& operator=(const CheckedMecabUserDictionary&) = delete;

    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};
