/*
 * Sends each line to up to three places: the capture list, stderr and a rotating file. The public
 * calls give Write a level, and it shortens the line once and hands the same text to each place
 * that is switched on. All of them share the one State behind S(), whose sinks take no lock, so
 * calls must not overlap between threads.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>

namespace {
struct State {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool console_debug = true;
    bool capturing = false;
    std::vector<std::string> captured;
};
State& S() {
    static State s = [] {
        State st;
        st.console = std::make_shared<spdlog::logger>("game", std::make_shared<spdlog::sinks::stderr_sink_st>());
        st.console->set_pattern("%v");
        st.console->set_level(spdlog::level::debug);
        return st;
    }();
    return s;
}

// `line` within Log::kMaxLine bytes, with its whole length when it was cut.
std::string_view Bounded(std::string_view line, std::string& storage) {
    if (line.size() <= Log::kMaxLine) return line;
    // Backs up over UTF-8 continuation bytes so the cut falls before a whole character: with a
    // three-byte one starting at 2047, end goes from 2048 to 2047.
    size_t end = Log::kMaxLine;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    storage = std::string(line.substr(0, end)) + "... (" + std::to_string(line.size()) + " bytes)";
    return storage;
}

void Write(spdlog::level::level_enum level, std::string_view whole) {
    State& s = S();
    // Holds the shortened text that line may point into, so it must outlive the last use below.
    std::string storage;
    const std::string_view line = Bounded(whole, storage);
    if (s.capturing) s.captured.emplace_back(line);
    // The line goes in as an argument, so braces in it are not read as a format.
    if (s.console_debug || level >= spdlog::level::warn) s.console->log(level, "{}", line);
    if (s.file) {
        s.file->log(level, "{}", line);
        s.file->flush();
    }
}
}  // namespace

void Log::Debug(std::string_view line) { Write(spdlog::level::debug, line); }
void Log::Warning(std::string_view line) { Write(spdlog::level::warn, line); }
void Log::Error(std::string_view line) { Write(spdlog::level::err, line); }

void Log::OpenFile(const std::string& path) {
    State& s = S();
    try {
        s.file = std::make_shared<spdlog::logger>("game_file",
                                                  std::make_shared<spdlog::sinks::rotating_file_sink_st>(
                                                      path, kMaxFileBytes, kKeptFiles, false));
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.file->set_level(spdlog::level::debug);
    } catch (const spdlog::spdlog_ex& e) {
        // Also drops a file opened earlier, so no file is written until an open succeeds.
        s.file.reset();
        s.console->warn("log file {} could not be opened: {}", path, e.what());
    }
}

void Log::CloseFile() { S().file.reset(); }
void Log::SetConsoleDebug(bool on) { S().console_debug = on; }

void Log::BeginCapture() {
    S().capturing = true;
    S().captured.clear();
}

std::vector<std::string> Log::EndCapture() {
    State& s = S();
    s.capturing = false;
    std::vector<std::string> out;
    // Leaves the shared list empty, so Captured() has nothing after this.
    out.swap(s.captured);
    return out;
}

const std::vector<std::string>& Log::Captured() { return S().captured; }
bool Log::Capturing() { return S().capturing; }
