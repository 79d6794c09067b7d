#pragma once
// A fresh folder under the build's test area (or /tmp), removed when the test ends.
// Game tests point the storage folder at one so saves never touch a player's data.

#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};
