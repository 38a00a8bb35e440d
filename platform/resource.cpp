#include "platform/resource.h"

#include <QResource>
#include <QString>
#include <deque>
#include <mutex>

namespace {

struct ResourceEntry {
    const unsigned char* data;
    std::size_t size;
};

QString Component(LPCSTR p) {
    if (IS_INTRESOURCE(p)) return QStringLiteral("#%1").arg(reinterpret_cast<std::uintptr_t>(p));
    return QString::fromLatin1(p);
}

// Entries live as long as the program, like the resources they describe; a resource that is
// looked up again gets its first entry back.
struct Registry {
    std::mutex lock;
    std::deque<ResourceEntry> entries;

    ResourceEntry* Find(const unsigned char* data) {
        for (ResourceEntry& e : entries)
            if (e.data == data) return &e;
        return nullptr;
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
    if (hModule != nullptr || lpName == nullptr || lpType == nullptr) return nullptr;
    const QResource res(QStringLiteral(":/rsrc/") + Component(lpType) + u'/' + Component(lpName));
    // Only uncompressed resources can be used in place.
    if (!res.isValid() || res.compressionAlgorithm() != QResource::NoCompression || !res.data())
        return nullptr;
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    ResourceEntry* e = r.Find(res.data());
    if (!e)
        e = &r.entries.emplace_back(
            ResourceEntry{res.data(), static_cast<std::size_t>(res.size())});
    return reinterpret_cast<HRSRC>(e);
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) { return reinterpret_cast<HGLOBAL>(hResInfo); }

LPVOID LockResource(HGLOBAL hResData) {
    if (!hResData) return nullptr;
    const auto* e = reinterpret_cast<const ResourceEntry*>(hResData);
    return const_cast<unsigned char*>(e->data);
}

DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
    if (!hResInfo) return 0;
    return static_cast<DWORD>(reinterpret_cast<const ResourceEntry*>(hResInfo)->size);
}

std::size_t ResourceBytesFrom(LPCVOID p) {
    const auto* q = static_cast<const unsigned char*>(p);
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    for (const ResourceEntry& e : r.entries)
        if (q >= e.data && q < e.data + e.size)
            return static_cast<std::size_t>(e.data + e.size - q);
    return 0;
}
