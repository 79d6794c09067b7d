#pragma once
// Storage is the game's private data folder and the file operations the save needs. The folder is
// SDL's per-user pref path unless --data-dir (or a test) sets one. Writes are crash-safe: the text
// goes to a temporary file in the same folder, is flushed and synced, renamed over the target, and
// the folder is synced, so a crash mid-save leaves the previous file whole.

#include <optional>
#include <string>

class Storage {
public:
    // The persistent folder, without a trailing slash.
    static std::string DataFolder();
    static void SetDataFolder(const std::string& folder);

    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    static bool CreateDirectory(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);
    // Replaces `path` whole with `text`; false (and the old file untouched) on any failure.
    static bool WriteTextAtomic(const std::string& path, const std::string& text);
    static bool Delete(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
};
