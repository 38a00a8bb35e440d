// QT_SCALE_FACTOR is used only when it is a finite number above zero; any other value is taken
// out of the environment before Qt starts, with one line.
#include "framework/scale_factor.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

namespace {

TEST(ScaleFactor, OnlyAFiniteNumberAboveZeroIsUsable) {
    const struct {
        const char* text;
        bool usable;
    } cases[] = {
        {"1", true},   {"2", true},     {"1.5", true},  {"0.25", true}, {"-1", false},
        {"0", false},  {"-0.5", false}, {"nan", false}, {"inf", false}, {"1e999", false},
        {"2x", false}, {"", false},     {" ", false},   {"abc", false}, {"1.5 ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.usable, IsUsableScaleFactor(c.text)) << c.text;
}

TEST(ScaleFactor, AnUnusableFactorIsDroppedWithOneLine) {
    const struct {
        const char* value;  // null: unset
        bool kept;
    } cases[] = {{nullptr, true}, {"", true}, {"1.25", true}, {"-1", false}, {"0", false}};
    for (const auto& c : cases) {
        if (c.value)
            ASSERT_EQ(0, setenv("QT_SCALE_FACTOR", c.value, 1));
        else
            ASSERT_EQ(0, unsetenv("QT_SCALE_FACTOR"));
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.kept, DropUnusableScaleFactor()) << c.value;
        const std::string err = testing::internal::GetCapturedStderr();
        const char* after = std::getenv("QT_SCALE_FACTOR");
        if (c.kept) {
            EXPECT_EQ("", err);
            EXPECT_EQ(c.value ? std::string(c.value) : "(unset)", after ? after : "(unset)");
        } else {
            EXPECT_EQ(nullptr, after) << c.value;
            EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
            EXPECT_NE(std::string::npos, err.find(std::string("QT_SCALE_FACTOR=") + c.value))
                << err;
        }
    }
    unsetenv("QT_SCALE_FACTOR");
}

}  // namespace
