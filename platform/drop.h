#pragma once
// Drop handles: the list of paths of one drop of files, as the window's drop message carries it.

#include <string>
#include <vector>

#include "platform/win_types.h"

#define WM_DROPFILES 0x0233

// Makes a drop handle for these paths (bytes as the desktop gave them), in this order.
HDROP CreateDropHandle(std::vector<std::string> paths);
// Releases a drop handle; a null handle is ignored.
void DragFinish(HDROP hDrop);

// With iFile 0xFFFFFFFF: the number of paths. Otherwise copies path iFile, NUL-terminated, into
// lpszFile of cch bytes and returns its length without the NUL; a path that does not fit, an
// index past the end or a null buffer give 0 and copy nothing (a path is never cut short).
// With a null buffer and a valid index: the length the path needs, without the NUL.
UINT DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
