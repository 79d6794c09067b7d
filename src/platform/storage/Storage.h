#pragma once
// Storage is the game's private data folder and the file operations the save needs. The folder is
// SDL's per-user pref path unless --data-dir (or a test) sets one. Writes are crash-safe: the text
// goes to a temporary file in the same folder whose name is this process's own, is flushed and
// synced, renamed over the target, and the folder is synced, so a crash mid-save leaves the previous
// file whole and at worst a temporary file beside it, which RemoveLeftoverTemps clears.
//
// Reading tells "there is no such file" apart from "there is one but it cannot be read" (no
// permission, an I/O error, a folder or a pipe in its place): the save manager treats only the first
// as a new player, and never writes over the second.

#include <cstddef>
#include <cstdint>
#include <functional>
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
    // The whole file, or nothing when it is absent or cannot be read.
    static std::optional<std::string> ReadText(const std::string& path);

    enum class ReadStatus { Ok, Missing, Failed };
    struct FileRead {
        ReadStatus status = ReadStatus::Missing;
        std::string text;   // the file when Ok
        std::string error;  // why when Failed, as the system says it
    };
    // Missing only when nothing at all has the name; anything there that is not a regular file one
    // can read whole is Failed, and so is a file longer than `max_bytes` (left unread). Never blocks
    // on a pipe.
    static FileRead ReadFile(const std::string& path, size_t max_bytes = SIZE_MAX);

    // Replaces `path` whole with `text`; false (and the old file untouched) on any failure, its
    // errno then in LastWriteError. Nothing is logged: the caller knows what the file is.
    static bool WriteTextAtomic(const std::string& path, const std::string& text);
    static int LastWriteError();
    // For tests: asked before every WriteTextAtomic; an errno it answers (ENOSPC: a full disk) fails
    // the write with it, 0 lets it go ahead. Null removes it.
    static void SetWriteFault(std::function<int(const std::string& path)> fault);
    // The temporary name WriteTextAtomic uses for `path` in this process.
    static std::string TempPathFor(const std::string& path);
    // Deletes what killed writers left for `path` (its temporary files of any process); how many.
    // Only safe while no other process writes the file: the save manager holds the folder's lock.
    static int RemoveLeftoverTemps(const std::string& path);
    // Writes `text` to a new file `path`, synced; false, touching nothing, when the name is taken.
    static bool CreateExclusive(const std::string& path, const std::string& text);

    static bool Delete(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
};
