/*
 * Holds the data folder's path and does the file work on plain paths, using POSIX calls where
 * durability or exact errors matter. A replacing write goes to a temporary file, is synced,
 * renamed over the target, and then the folder is synced; the order matters, since renaming before
 * the sync could expose a file whose bytes are not yet on disk. Failures come back as return
 * values, with the write's errno kept per thread.
 */
#include "platform/storage/Storage.h"


#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}

// write may accept fewer bytes than asked: if 4096 of 10000 are taken, the next round offers the
// remaining 5904. An interrupted call is repeated. On false, errno still holds the cause, which
// WriteTextAtomic reads.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A new or renamed name lives in the folder, so syncing the file alone does not make the name
// durable. A bare file name has no parent path and means the current folder.
bool SyncFolderOf(const std::string& path) {
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

constexpr const char* kTempMark = ".tmp";
}  // namespace

std::string Storage::DataFolder() {
    // Empty means not chosen yet, so the default is worked out at the first call and kept; setting
    // an empty folder brings the default back.
    if (Folder().empty()) {
        char* pref = SDL_GetPrefPath("studio", "topdown-arena");
        if (pref) {
            Folder() = pref;
            SDL_free(pref);
        } else {
            Folder() = std::filesystem::temp_directory_path().string() + "/topdown-arena";
        }
        while (Folder().size() > 1 && Folder().back() == '/') Folder().pop_back();
    }
    return Folder();
}

void Storage::SetDataFolder(const std::string& folder) {
    // Trailing slashes are cut because callers append "/" and a name: "/a/b//" becomes "/a/b",
    // while the root "/" stays.
    Folder() = folder;
    while (Folder().size() > 1 && Folder().back() == '/') Folder().pop_back();
}

bool Storage::FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Storage::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool Storage::CreateDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec;
}

std::optional<std::string> Storage::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Storage::FileRead Storage::ReadFile(const std::string& path, size_t max_bytes) {
    FileRead result;
    struct stat link_info {};
    // lstat looks at the name itself, so a symbolic link to nothing counts as present: the open
    // below then fails and the result is Failed, not Missing.
    if (::lstat(path.c_str(), &link_info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;  // nothing has the name
        result.status = ReadStatus::Failed;
        result.error = std::strerror(errno);
        return result;
    }
    auto fail = [&](std::string why) {
        result.status = ReadStatus::Failed;
        // Drops what was read so far, so a failed read never hands out part of a file.
        result.text.clear();
        result.error = std::move(why);
        return result;
    };
    // Non-blocking, so a pipe in the file's place cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    // The check is made on the opened descriptor, so it describes the very file that will be read,
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? "a folder has its name" : "not a regular file");
    }
    const auto too_long = [&] {
        ::close(fd);
        return fail("longer than " + std::to_string(max_bytes) + " bytes");
    };
    // Refuses a long file before reading it; the loop checks again. The text never exceeds the
    // limit, so the subtraction there cannot wrap: with a limit of 100 and 90 bytes held, a read
    // of 20 exceeds the 10 left.
    if (static_cast<uint64_t>(info.st_size) > max_bytes) return too_long();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // The file may still be growing.
            if (static_cast<size_t>(n) > max_bytes - result.text.size()) return too_long();
            result.text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // Taken before close, which may change errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            return fail(why);
        }
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

std::string Storage::TempPathFor(const std::string& path) {
    return path + kTempMark + "-" + std::to_string(::getpid());
}

int Storage::RemoveLeftoverTemps(const std::string& path) {
    const std::filesystem::path target(path);
    // For "save.json" the prefix is "save.json.tmp", which matches the temporary files of every
    // process id, this one's included.
    const std::string prefix = target.filename().string() + kTempMark;
    std::error_code ec;
    std::filesystem::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec);
    int removed = 0;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code gone;
        if (std::filesystem::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

bool Storage::CreateExclusive(const std::string& path, const std::string& text) {
    // O_EXCL makes the check and the creation one step, so two processes cannot both create the
    // name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(path.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

namespace {
// Set only when WriteTextAtomic fails and not reset by a success, so it means something only right
// after a false on the same thread.
thread_local int last_write_error = 0;
std::function<int(const std::string&)>& WriteFault() {
    static std::function<int(const std::string&)> fault;
    return fault;
}
}  // namespace

int Storage::LastWriteError() { return last_write_error; }
void Storage::SetWriteFault(std::function<int(const std::string& path)> fault) { WriteFault() = std::move(fault); }

bool Storage::WriteTextAtomic(const std::string& path, const std::string& text) {
    if (WriteFault())
        if (const int fault = WriteFault()(path)) {
            last_write_error = fault;
            return false;
        }
    // A name of this process's own: two copies of the game can never write into one temporary file.
    const std::string tmp = TempPathFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        last_write_error = errno;
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once, because the close below may overwrite errno.
    int error = ok ? 0 : errno;
    // close can report a late write error; the rename must not happen then, or a damaged file
    // would replace the good one.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        last_write_error = error ? error : EIO;
        ::unlink(tmp.c_str());
        return false;
    }
    // The result is not used: the rename has already put the new text in place.
    SyncFolderOf(path);
    return true;
}

bool Storage::Delete(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

bool Storage::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}
