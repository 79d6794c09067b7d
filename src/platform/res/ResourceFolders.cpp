/*
 * Picks one of two folder layouts by testing for res beside the executable.
 */
#include "platform/res/ResourceFolders.h"

ResourceFolders ResourceFolders::Find(const std::filesystem::path& exe_dir, const std::string& app_name) {
    // With ec, a failed check counts as absent and does not throw.
    std::error_code ec;
    if (std::filesystem::is_directory(exe_dir / "res", ec)) return {exe_dir / "res", exe_dir / "res_gen"};
    const std::filesystem::path share = (exe_dir / ".." / "share" / app_name).lexically_normal();
    return {share / "res", share / "res_gen"};
}
