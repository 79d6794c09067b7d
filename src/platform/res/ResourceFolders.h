#pragma once
// ResourceFolders finds the shipped resources (res/) and the generated art and sound (res_gen/) from
// the folder of the running executable, in either of the two layouts the game runs from: the build
// tree, with both folders beside the executable, or an install (bin/<name> with
// share/<name>/res and share/<name>/res_gen), wherever the tree was put. GameApp asks once at
// start-up; --res overrides the first.

#include <filesystem>
#include <string>

struct ResourceFolders {
    std::filesystem::path res;
    std::filesystem::path res_gen;

    // The build tree's folders when res/ is beside the executable, else the install's under
    // ../share/<app_name>/ (returned even when missing: the loader names what it cannot find).
    static ResourceFolders Find(const std::filesystem::path& exe_dir, const std::string& app_name);
};
