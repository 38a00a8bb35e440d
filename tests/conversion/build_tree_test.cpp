// A program knows it runs from its build tree by the marker at the tree's root, and only by a
// marker that holds its own token.

#include "conversion/build_tree.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/conversion/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class BuildTreeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_root.empty());
        fs::create_directories(m_root + "/build/tests/conversion");
        fs::create_directories(m_root + "/elsewhere/bin");
    }

    void Mark(const std::string& folder, const std::string& content) {
        std::ofstream(folder + "/" + std::string(kBuildTreeMarker)) << content;
    }

    TempFolder m_temp{"sorone-tree"};
    const std::string& m_root = m_temp.Path();
};

TEST_F(BuildTreeTest, FindsTheTreeWhoseMarkerHoldsTheToken) {
    Mark(m_root + "/build", "token-1\n");
    EXPECT_EQ(m_root + "/build", BuildTreeOf(m_root + "/build/tests/conversion/a_test", "token-1"));
    EXPECT_EQ(m_root + "/build", BuildTreeOf(m_root + "/build/sorone", "token-1"));
}

TEST_F(BuildTreeTest, AMarkerWithoutItsLineEndCounts) {
    Mark(m_root + "/build", "token-1");
    EXPECT_EQ(m_root + "/build", BuildTreeOf(m_root + "/build/cli/sorone-say", "token-1"));
}

TEST_F(BuildTreeTest, NoTreeOutsideTheMarkedFolder) {
    Mark(m_root + "/build", "token-1\n");
    EXPECT_EQ(std::nullopt, BuildTreeOf(m_root + "/elsewhere/bin/sorone-say", "token-1"));
    EXPECT_EQ(std::nullopt, BuildTreeOf("/usr/bin/sorone-say", "token-1"));
}

TEST_F(BuildTreeTest, AMarkerWithAnotherTokenOrMoreIsNotTheTree) {
    for (const char* content : {"token-2\n", "token-1\nmore\n", "token-1\n\n", "", "token-"}) {
        Mark(m_root + "/build", content);
        EXPECT_EQ(std::nullopt, BuildTreeOf(m_root + "/build/cli/sorone-say", "token-1"))
            << "marker holding '" << content << "'";
    }
}

TEST_F(BuildTreeTest, AMarkerThatIsNoRegularFileIsNotTheTree) {
    fs::create_directories(m_root + "/build/" + std::string(kBuildTreeMarker));
    EXPECT_EQ(std::nullopt, BuildTreeOf(m_root + "/build/cli/sorone-say", "token-1"));
    fs::remove(m_root + "/build/" + std::string(kBuildTreeMarker));
    std::ofstream(m_root + "/elsewhere/target") << "token-1\n";
    fs::create_symlink(m_root + "/elsewhere/target",
                       m_root + "/build/" + std::string(kBuildTreeMarker));
    EXPECT_EQ(std::nullopt, BuildTreeOf(m_root + "/build/cli/sorone-say", "token-1"));
}

TEST_F(BuildTreeTest, NoTokenOrARelativePathIsNoTree) {
    Mark(m_root + "/build", "\n");
    EXPECT_EQ(std::nullopt, BuildTreeOf(m_root + "/build/cli/sorone-say", ""));
    EXPECT_EQ(std::nullopt, BuildTreeOf("build/cli/sorone-say", "token-1"));
}

// This test program runs from the build tree it was built in.
TEST(RunningBuildTree, IsTheTreeThisTestWasBuiltIn) {
    EXPECT_EQ(fs::canonical(SORONE_BINARY_DIR_FOR_TEST).string(), RunningBuildTree());
}

}  // namespace
