/*
 * Keeps the paths of a drop in a heap object whose address serves as the handle. It lives until
 * DragFinish deletes it, so the handle must not be used afterwards.
 */
#include "platform/drop.h"

#include <cstring>

namespace {
struct DropList {
    std::vector<std::string> paths;
};
}  // namespace

HDROP CreateDropHandle(std::vector<std::string> paths) {
    return reinterpret_cast<HDROP>(new DropList{std::move(paths)});
}

void DragFinish(HDROP hDrop) { delete reinterpret_cast<DropList*>(hDrop); }

UINT DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch) {
    const auto* list = reinterpret_cast<const DropList*>(hDrop);
    if (!list) return 0;
    if (iFile == 0xFFFFFFFFu) return static_cast<UINT>(list->paths.size());
    if (iFile >= list->paths.size()) return 0;
    const std::string& path = list->paths[iFile];
    if (!lpszFile) return static_cast<UINT>(path.size());
    // The NUL needs room too: a path of 10 bytes takes a cch of 11.
    if (path.size() + 1 > cch) return 0;
    std::memcpy(lpszFile, path.c_str(), path.size() + 1);
    return static_cast<UINT>(path.size());
}
