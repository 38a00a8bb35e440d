#pragma once
// Resource lookup in the program's own module. The resources are files built into the program
// (res/CMakeLists.txt embeds them), each registered under a type and a name, and used where
// they lie; an integer type or name is written "#<number>" (type "#14", name "#128").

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

// A resource built into the program: its bytes are [begin, end).
struct EmbeddedResource {
    const char* type;
    const char* name;
    const unsigned char* begin;
    const unsigned char* end;
};

// Makes count resources from first on found by FindResourceA; they must live as long as the
// program. Called by the embedded resources' own objects as the program starts.
void RegisterEmbeddedResources(const EmbeddedResource* first, std::size_t count);
