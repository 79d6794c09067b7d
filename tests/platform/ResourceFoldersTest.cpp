// Where the game finds its resources from its executable's folder: res/ beside it in the build
// tree, share/<name>/ of an install wherever the tree was moved; a build tree's res/ wins.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/res/ResourceFolders.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(ResourceFolders, BuildTreeBesideTheExecutableElseTheInstallsShareFolder) {
    TempDir root;
    fs::create_directories(root.path() / "build/res");
    fs::create_directories(root.path() / "moved/prefix/bin");
    fs::create_directories(root.path() / "moved/prefix/share/qianghuo/res");

    ResourceFolders build = ResourceFolders::Find(root.path() / "build", "qianghuo");
    EXPECT_EQ(build.res, root.path() / "build/res");
    EXPECT_EQ(build.res_gen, root.path() / "build/res_gen");

    ResourceFolders installed = ResourceFolders::Find(root.path() / "moved/prefix/bin", "qianghuo");
    EXPECT_EQ(installed.res, (root.path() / "moved/prefix/share/qianghuo/res").lexically_normal());
    EXPECT_EQ(installed.res_gen, (root.path() / "moved/prefix/share/qianghuo/res_gen").lexically_normal());
    EXPECT_TRUE(fs::is_directory(installed.res));
}
