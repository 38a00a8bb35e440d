#pragma once
// Resource lookup in the program's own module. The resources are files in Qt's resource
// system under ":/rsrc/<type>/<name>", stored uncompressed so that their bytes are used where
// they lie; an integer type or name is written "#<number>" (":/rsrc/#14/#128").

#include <cstddef>

#include "platform/win_types.h"

// Finds a resource by name and type; hModule must be null (the program's own module).
// Returns null when there is no such resource.
HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);

// The extent of the locked resource that holds p, or 0 when p is not inside one: lets a
// consumer of a bare pointer know how many bytes it may read.
std::size_t ResourceBytesFrom(LPCVOID p);
