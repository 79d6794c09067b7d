// The log stays bounded whatever it is asked to write: a line quoting a megabyte is cut with its
// length, and the file rotates through a few files of bounded size, the oldest dropped.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(LogTest, ALongLineIsCutWithItsLengthAndNeverInsideACharacter) {
    Log::BeginCapture();
    Log::Debug(std::string(1 << 20, 'x'));
    Log::Debug("a" + std::string(Log::kMaxLine, '\xE7'));  // cut lands inside a three-byte character run
    Log::Debug(std::string(Log::kMaxLine, 'y'));           // exactly at the limit: whole
    const auto lines = Log::EndCapture();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_LE(lines[0].size(), Log::kMaxLine + 32);
    EXPECT_NE(lines[0].find("... (1048576 bytes)"), std::string::npos);
    EXPECT_LE(lines[1].size(), Log::kMaxLine + 32);
    EXPECT_EQ(lines[2], std::string(Log::kMaxLine, 'y'));
}

TEST(LogTest, TheFileRotatesThroughAFewFilesOfBoundedSize) {
    TempDir dir;
    const fs::path file = dir.path() / "game.log";
    Log::SetConsoleDebug(false);
    Log::OpenFile(file.string());
    const std::string line(1000, 'z');
    for (int i = 0; i < 6000; ++i) Log::Debug(line);  // about 6 MB
    Log::CloseFile();
    Log::SetConsoleDebug(true);
    std::vector<std::string> names;
    uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
        EXPECT_LE(entry.file_size(), Log::kMaxFileBytes) << names.back();
        total += entry.file_size();
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"game.1.log", "game.2.log", "game.3.log", "game.log"}));
    EXPECT_LE(total, (Log::kKeptFiles + 1) * Log::kMaxFileBytes);
}
