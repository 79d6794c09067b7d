/*
 * Writes a run as one line of key=value fields, reads such a line back and sums up a list of runs.
 * ToLine and Parse must agree: a new field needs its place in both, and the count Parse checks at
 * its end has to grow with it. Parse takes the fields in any order but refuses unknown keys and
 * bad values.
 */
#include "app/sim/RunRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {
// True only if the entire text is a number that fits T, so "", "12x" and an overflowing value all
// fail.
template <class T>
bool Number(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The median of whole numbers, halves kept (an even count averages the middle two).
double Median(std::vector<int> values) {
    if (values.empty()) return 0;
    // Sorts its own copy, so the caller's list keeps its order.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // 3, 5, 8 and 10 give 6.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::string Decimal(double v) {
    char text[32];
    // A median ends in .0 or .5, so one decimal is enough: 247 prints as "247", 6.5 as "6.5".
    std::snprintf(text, sizeof text, v == static_cast<long>(v) ? "%.0f" : "%.1f", v);
    return text;
}
}  // namespace

std::string RunRecord::ToLine() const {
    // The outcome goes in as it is, so it must not be empty or hold a space, or Parse will not
    // read the line back.
    return "run=" + std::to_string(run) + " seed=" + std::to_string(seed) + " stage=" + std::to_string(stage) +
           " outcome=" + outcome + " seconds=" + std::to_string(seconds) + " level=" + std::to_string(level) +
           " kills=" + std::to_string(kills) + " boxes=" + std::to_string(boxes) + " hearts=" + std::to_string(hearts);
}

std::optional<RunRecord> RunRecord::Parse(std::string_view line) {
    RunRecord r;
    int fields = 0;
    while (!line.empty()) {
        const size_t space = line.find(' ');
        const std::string_view field = line.substr(0, space);
        line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        // Doubled or leading spaces make empty fields, which do not count.
        if (field.empty()) continue;
        const size_t eq = field.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view key = field.substr(0, eq), value = field.substr(eq + 1);
        bool ok = true;
        if (key == "run") ok = Number(value, r.run);
        else if (key == "seed") ok = Number(value, r.seed);
        else if (key == "stage") ok = Number(value, r.stage);
        else if (key == "outcome") r.outcome = std::string(value), ok = !value.empty();
        else if (key == "seconds") ok = Number(value, r.seconds);
        else if (key == "level") ok = Number(value, r.level);
        else if (key == "kills") ok = Number(value, r.kills);
        else if (key == "boxes") ok = Number(value, r.boxes);
        else if (key == "hearts") ok = Number(value, r.hearts);
        else return std::nullopt;
        if (!ok) return std::nullopt;
        ++fields;
    }
    // A line cut short after a whole field still parses cleanly up to here; the count catches it.
    if (fields != 9) return std::nullopt;
    return r;
}

std::string RunRecord::Summary(const std::vector<RunRecord>& runs) {
    int wins = 0;
    std::vector<int> seconds, levels;
    for (const RunRecord& r : runs) {
        wins += r.won();
        seconds.push_back(r.seconds);
        levels.push_back(r.level);
    }
    // An empty list gives 0.0% instead of dividing by zero; 2 wins in 3 runs give 66.7%.
    const double rate = runs.empty() ? 0 : 100.0 * wins / static_cast<double>(runs.size());
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.1f%%", rate);
    return "summary runs=" + std::to_string(runs.size()) + " wins=" + std::to_string(wins) + " win_rate=" + percent +
           " median_seconds=" + Decimal(Median(seconds)) + " median_level=" + Decimal(Median(levels));
}
