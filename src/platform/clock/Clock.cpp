/*
 * Answers the time from one optional pinned value shared by the whole process, or from the
 * system's local clock when nothing is pinned. Either way the listener set on InputTape is told
 * the value handed out. ToText and Parse are a pair for the readable form, and Parse also refuses
 * days the calendar does not have.
 */
#include "platform/clock/Clock.h"

#include <cstdio>

#include "platform/input/InputTape.h"

namespace {
std::optional<LocalDateTime>& Pinned() {
    static std::optional<LocalDateTime> pinned;
    return pinned;
}
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12 because it indexes the table; Parse tests the month before calling.
    // February 2000 gives 29, February 1900 gives 28.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}
}  // namespace

LocalDateTime Clock::Now() {
    LocalDateTime now;
    if (Pinned()) {
        now = *Pinned();
    } else {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        now = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    }
    // The date the game reads is input too: a recording keeps it.
    if (InputTape::Listener* tape = InputTape::listener()) tape->ClockRead(now);
    return now;
}

void Clock::Set(const LocalDateTime& now) { Pinned() = now; }
void Clock::Reset() { Pinned().reset(); }

std::string Clock::ToText(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

std::string Clock::FileStamp(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

std::optional<LocalDateTime> Clock::Parse(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    LocalDateTime t;
    char tail;
    std::string s(text);
    // The trailing %c would be a seventh conversion, so a result of six means nothing followed the
    // seconds.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                    &tail) != 6)
        return std::nullopt;
    // Widths in sscanf are maximums: "2026-1-23  14:05:09", with two spaces, also has 19
    // characters and six numbers, but fails here because s[7] is '2'.
    if (s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    return t;
}
