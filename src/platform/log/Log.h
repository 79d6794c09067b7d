#pragma once
// Log is the game's debug log: every line goes to stderr and to a log file in the storage folder
// (once the folder is known; it rotates at a bounded size), and tests can capture the lines. A line
// that quotes outside input at length is cut with its length. Game code writes with Log::Debug,
// the way the design quotes its debug lines ("data prepare", "not game data,new", ...).

#include <string>
#include <string_view>
#include <vector>

class Log {
public:
    static void Debug(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // A line longer than this is cut there (never inside a character) and ends with its length.
    static constexpr size_t kMaxLine = 2048;
    // The log file rotates when it reaches kMaxFileBytes: "game.log" becomes "game.1.log" and so on,
    // kKeptFiles of them beside the current one, the oldest dropped. A few megabytes at most, however
    // long the game runs.
    static constexpr size_t kMaxFileBytes = 1u << 20;
    static constexpr size_t kKeptFiles = 3;

    // Adds a log file (appended, rotating) beside the console output.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // Quiet mode keeps stderr for warnings and errors only (the automation protocol owns stdout and
    // tests keep their output short); the file and captures still get everything.
    static void SetConsoleDebug(bool on);

    // Capturing: every line written while a capture is active is also kept here.
    static void BeginCapture();
    static std::vector<std::string> EndCapture();
    static const std::vector<std::string>& Captured();
    static bool Capturing();
};
