// Names in sorone-say's messages: quoted as the GNU tools quote them, with every byte that
// would not show as itself (controls, invisible format characters, invalid UTF-8) escaped.
#include "cli/shell_quote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuoteForMessage, EscapesWhatWouldNotShowAsItself) {
    const struct {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "a.txt", "'a.txt'"},
        {"japanese", "日本.txt", "'日本.txt'"},
        {"single quote", "it's", "\"it's\""},
        {"line feed", "a\nb", "'a'$'\\n''b'"},
        {"invalid byte", "a\xff", "'a'$'\\377'"},
        {"right-to-left override", "a\u202Etxt.exe", "'a'$'\\342\\200\\256''txt.exe'"},
        {"left-to-right isolate", "\u2066a", "''$'\\342\\201\\246''a'"},
        {"zero-width space", "a\u200Bb", "'a'$'\\342\\200\\213''b'"},
        {"zero-width joiner", "a\u200Db", "'a'$'\\342\\200\\215''b'"},
        {"byte order mark", "\uFEFFa", "''$'\\357\\273\\277''a'"},
        {"arabic letter mark", "a\u061C", "'a'$'\\330\\234'"},
        {"no-break space stays", "a\u00A0b", "'a\u00A0b'"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.out, QuoteForMessage(c.in)) << c.name;
}

}  // namespace
