#pragma once
// Clock is the local date and time as the game reads it (the daily lottery refresh compares days).
// Tests and tools set it; otherwise it follows the system clock in the machine's local time zone.
// The text form ("2026-12-23 14:05:09") is what the save file stores and reads back.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
public:
    static LocalDateTime Now();
    // Pins the clock to a fixed local time (tests, --clock); Reset returns to the system clock.
    static void Set(const LocalDateTime& now);
    static void Reset();

    static std::string ToText(const LocalDateTime& t);
    // Reads the form ToText writes; nothing for any other text or an impossible date.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    static std::string FileStamp(const LocalDateTime& t);  // "20261223-140509", for file names
};
