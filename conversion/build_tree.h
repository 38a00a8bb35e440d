#pragma once
// Whether the running program lies in the build tree it was built in.
//
// A program run from its build tree uses the data files built beside it; an installed program
// uses only the installed ones. The build writes a marker file, kBuildTreeMarker, at the root of
// its tree, holding a token made from the tree's path, and compiles the same token into the
// programs: a program lies in its build tree when an ancestor folder of its executable holds
// that marker with that token. The programs carry the token, never the tree's path, so an
// installed program names no folder of the machine it was built on.

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kBuildTreeMarker = "sorone-build-tree";

// The nearest ancestor folder of executable (an absolute path, symbolic links resolved) whose
// marker file holds token (and a line end after it, or nothing); nothing when there is none.
std::optional<std::string> BuildTreeOf(std::string_view executable, std::string_view token);

// BuildTreeOf for the running executable (/proc/self/exe) and the token this program was built
// with; nothing when the program lies elsewhere, or was built without a token.
std::optional<std::string> RunningBuildTree();
