#pragma once
// FolderLock keeps a data folder to one copy of the game: it holds an exclusive advisory lock on a
// file in the folder for as long as it lives (the system drops it when the process ends, however it
// ends). The save manager takes one before it reads the save; a second copy of the game finds the
// lock held, says so and plays without saving.

#include <memory>
#include <string>

class FolderLock {
public:
    // Takes the lock on `lock_file` (created if missing); null when another holder has it or the
    // file cannot be opened, with the reason in `why`.
    static std::unique_ptr<FolderLock> TryTake(const std::string& lock_file, std::string* why = nullptr);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};
