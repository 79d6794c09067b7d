/*
 * Wraps an exclusive flock on an open descriptor in an object that exists only while the lock is
 * held, so a non-null result from TryTake is itself the proof of holding it.
 */
#include "platform/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::unique_ptr<FolderLock> FolderLock::TryTake(const std::string& lock_file, std::string* why) {
    const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = std::string("cannot open ") + lock_file + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc;
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for it;
    // only an interruption by a signal is tried again.
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (why) *why = errno == EWOULDBLOCK ? "another copy of the game holds " + lock_file
                                             : "cannot lock " + lock_file + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}
