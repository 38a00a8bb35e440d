/*
 * Serves bytes built into the program through the Win32 resource calls. Registration adds blocks
 * of entries to one list under a mutex, and a lookup walks that list and hands back the address of
 * the matching entry as the handle. LoadResource passes the handle on unchanged, and LockResource
 * and SizeofResource read the entry through it without the lock.
 */
#include "platform/resource.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The name of a type or name as it is registered.
std::string Component(LPCSTR p) {
    // An integer id is a small number held in the pointer itself, so it must be tested before p is
    // read as a string: 14 gives "#14".
    if (IS_INTRESOURCE(p)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(p));
    return p;
}

struct Block {
    const EmbeddedResource* first;
    std::size_t count;
};

// The registered blocks of resources, which live as long as the program.
struct Registry {
    std::mutex lock;
    std::vector<Block> blocks;
};

// Built at the first call, so blocks can be registered during static initialization, whatever the
// order of the objects.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void RegisterEmbeddedResources(const EmbeddedResource* first, std::size_t count) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.blocks.push_back({first, count});
}

HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
    if (hModule != nullptr || lpName == nullptr || lpType == nullptr) return nullptr;
    const std::string type = Component(lpType), name = Component(lpName);
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    // With duplicates, the entry registered first wins.
    for (const Block& b : r.blocks)
        for (std::size_t i = 0; i < b.count; ++i) {
            const EmbeddedResource& e = b.first[i];
            if (type == e.type && name == e.name)
                return reinterpret_cast<HRSRC>(const_cast<EmbeddedResource*>(&e));
        }
    return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) { return reinterpret_cast<HGLOBAL>(hResInfo); }

LPVOID LockResource(HGLOBAL hResData) {
    if (!hResData) return nullptr;
    const auto* e = reinterpret_cast<const EmbeddedResource*>(hResData);
    return const_cast<unsigned char*>(e->begin);
}

DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
    if (!hResInfo) return 0;
    const auto* e = reinterpret_cast<const EmbeddedResource*>(hResInfo);
    return static_cast<DWORD>(e->end - e->begin);
}

std::size_t ResourceBytesFrom(LPCVOID p) {
    const auto* q = static_cast<const unsigned char*>(p);
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    for (const Block& b : r.blocks)
        for (std::size_t i = 0; i < b.count; ++i) {
            const EmbeddedResource& e = b.first[i];
            // The end is exclusive: 10 bytes into a 100-byte resource gives 90.
            if (q >= e.begin && q < e.end) return static_cast<std::size_t>(e.end - q);
        }
    return 0;
}
