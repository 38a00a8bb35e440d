#pragma once
// Paths in sorone-say's messages, quoted as the GNU tools (ls, cat) quote file names in theirs,
// so that a name with a line feed or an escape sequence cannot reach the terminal as it is.

#include <string>
#include <string_view>

// name in single quotes; a name with a single quote and nothing else to fear goes in double
// quotes instead. Control characters and bytes that are not valid UTF-8 are written as the
// shell's $'...' escapes (\n, \t, \033, \377), outside the quotes: 'new'$'\n''line'.
std::string QuoteForMessage(std::string_view name);
