#pragma once
// Log is the game's debug log: every line goes to stderr and to a log file in the storage folder
// (once the folder is known), and tests can capture the lines. Game code writes with Log::Debug,
// the way the design quotes its debug lines ("data prepare", "not game data,new", ...).

#include <string>
#include <string_view>
#include <vector>

class Log {
public:
    static void Debug(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Adds a log file (appended) beside the console output.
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
