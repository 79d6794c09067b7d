/*
 * Turns run records into lines of key=value fields, reads such lines back strictly, and boils a
 * list of records down to one summary line. ToLine and Parse must agree on keys and list format,
 * since Parse refuses a key it does not know. Summary gathers each figure across the runs and
 * reduces it with Median or, for the per-mark lists, MedianAt.
 */
#include "app/sim/RunRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {
template <class T>
bool Number(std::string_view text, T& out) {
    // The number must fill the whole text: "12x" stops at the x and is refused, and so is an empty
    // text.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// "3,14,15" (or nothing) into numbers.
bool List(std::string_view text, std::vector<int>& out) {
    out.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        int v = 0;
        if (!Number(text.substr(0, comma), v)) return false;
        out.push_back(v);
        if (comma == std::string_view::npos) break;
        text = text.substr(comma + 1);
        // Without this check "3," would leave an empty rest, end the loop and pass as the list 3.
        if (text.empty()) return false;  // a trailing comma
    }
    return true;
}

std::string Decimal(double v) {
    char text[32];
    // Whole values print without a fraction: 52 gives "52" and 52.5 gives "52.5". A median of
    // integers ends in .0 or .5, so one decimal loses nothing.
    std::snprintf(text, sizeof text, v == static_cast<long>(v) ? "%.0f" : "%.1f", v);
    return text;
}

template <class T, class Format>
std::string Joined(const std::vector<T>& values, Format format) {
    std::string out;
    for (const T& v : values) out += (out.empty() ? "" : ",") + format(v);
    return out;
}

// Per entry, the median over the lists long enough to have it, as far as any list goes.
std::string Medians(const std::vector<const std::vector<int>*>& lists) {
    std::vector<double> medians;
    for (size_t i = 0;; ++i) {
        // The end shows as a negative median, so the entries themselves must not be negative. With
        // lists of 5 and 3 entries, the last two medians rest on the longer list alone.
        const double m = RunRecord::MedianAt(lists, i);
        if (m < 0) break;
        medians.push_back(m);
    }
    return Joined(medians, Decimal);
}
}  // namespace

double RunRecord::Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count averages the middle pair, and dividing by 2.0 keeps the half: 10 and 13 give
    // 11.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double RunRecord::MedianAt(const std::vector<const std::vector<int>*>& lists, size_t i) {
    std::vector<int> values;
    for (const std::vector<int>* list : lists)
        if (i < list->size()) values.push_back((*list)[i]);
    // The -1 keeps "no list reaches this far" apart from a true median of 0, such as an empty
    // screen.
    return values.empty() ? -1 : Median(std::move(values));
}

std::string RunRecord::ToLine() const {
    // std::to_string is overloaded, so its bare name could not be passed to the Joined template;
    // the lambda settles on int.
    auto text = [](int v) { return std::to_string(v); };
    return "run=" + std::to_string(run) + " seed=" + std::to_string(seed) + " stage=" + std::to_string(stage) +
           " outcome=" + outcome + " seconds=" + std::to_string(seconds) + " level=" + std::to_string(level) +
           " kills=" + std::to_string(kills) + " boxes=" + std::to_string(boxes) + " hearts=" + std::to_string(hearts) +
           " alive=" + Joined(alive, text) + " screen=" + Joined(screen, text) + " levels_at=" + Joined(levels_at, text) +
           " empty=" + std::to_string(empty);
}

std::optional<RunRecord> RunRecord::Parse(std::string_view line) {
    static constexpr std::string_view kKeys[] = {"run",   "seed",  "stage",  "outcome", "seconds",   "level", "kills",
                                                 "boxes", "hearts", "alive", "screen",  "levels_at", "empty"};
    // Bits follow the order of kKeys: the first nine keys make the core (mask 511) and all
    // thirteen make 8191. A new key therefore needs its place in the array and these counts
    // changed together.
    constexpr unsigned kCore = (1u << 9) - 1, kAll = (1u << 13) - 1;
    RunRecord r;
    unsigned seen = 0;
    while (!line.empty()) {
        const size_t space = line.find(' ');
        const std::string_view field = line.substr(0, space);
        line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        if (field.empty()) continue;
        const size_t eq = field.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view key = field.substr(0, eq), value = field.substr(eq + 1);
        const auto known = std::find(std::begin(kKeys), std::end(kKeys), key);
        if (known == std::end(kKeys)) return std::nullopt;
        const unsigned bit = 1u << (known - std::begin(kKeys));
        // A key given twice refuses the line instead of letting the later value win.
        if (seen & bit) return std::nullopt;
        seen |= bit;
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
        else if (key == "alive") ok = List(value, r.alive);
        else if (key == "screen") ok = List(value, r.screen);
        else if (key == "levels_at") ok = List(value, r.levels_at);
        else ok = Number(value, r.empty);
        if (!ok) return std::nullopt;
    }
    // The pace comes whole or not at all.
    if (seen != kCore && seen != kAll) return std::nullopt;
    return r;
}

std::string RunRecord::Summary(const std::vector<RunRecord>& runs) {
    int wins = 0, longest_empty = 0;
    std::vector<int> seconds, levels, empties;
    std::vector<const std::vector<int>*> alive, screen, levels_at;
    for (const RunRecord& r : runs) {
        wins += r.won();
        seconds.push_back(r.seconds);
        levels.push_back(r.level);
        empties.push_back(r.empty);
        longest_empty = std::max(longest_empty, r.empty);
        // Pointers into `runs` avoid copying the lists; they hold because `runs` stays unchanged
        // until the summary is built.
        alive.push_back(&r.alive);
        screen.push_back(&r.screen);
        levels_at.push_back(&r.levels_at);
    }
    // An empty list gives a rate of 0 instead of dividing by zero; 3 wins in 8 runs give 37.5%.
    const double rate = runs.empty() ? 0 : 100.0 * wins / static_cast<double>(runs.size());
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.1f%%", rate);
    return "summary runs=" + std::to_string(runs.size()) + " wins=" + std::to_string(wins) + " win_rate=" + percent +
           " median_seconds=" + Decimal(Median(seconds)) + " median_level=" + Decimal(Median(levels)) +
           " alive=" + Medians(alive) + " screen=" + Medians(screen) + " levels_at=" + Medians(levels_at) +
           " median_empty=" + Decimal(Median(empties)) + " longest_empty=" + std::to_string(longest_empty);
}
