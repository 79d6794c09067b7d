/*
 * Builds one SVG document as a string, in paint order, since later elements cover earlier ones.
 * Svg first settles the seconds scale and writes the background, legends and grids. One pass over
 * the figures then writes the bars, labels and crowd lines, while the survival line gathers in a
 * string of its own and goes on top afterwards, followed by its dots. The figures are drawn in the
 * order given, which decides both their slots and the chapter numbers.
 */
#include "BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// The interface's palette: the login's navy, slate panels, the orange of the primary buttons and the
// hero's blue.
constexpr const char* kBackground = "#141B2E";
constexpr const char* kGrid = "#3D4760";
constexpr const char* kText = "#FFFFFF";
constexpr const char* kMuted = "#A9B4C6";
constexpr const char* kBar = "#F0A040";
constexpr const char* kLine = "#2F8CFF";
// The crowd: monsters alive in the gems' green, those on the screen in white.
constexpr const char* kAlive = "#5BD06A";
constexpr const char* kScreen = "#F4F6FA";

// y grows downward. The plots are 960 - 70 - 80 = 810 wide; the upper one spans y 70 to 330 and
// the lower 390 to 570, which leaves room for the chapter names at 600 and the footer at 644.
constexpr double kWidth = 960, kHeight = 660;
constexpr double kLeft = 70, kRight = 80, kTop = 70;
constexpr double kPlotHeight = 260;   // win rate and survival
constexpr double kCrowdTop = 390;     // below the stage labels
constexpr double kCrowdHeight = 180;  // monsters per pace mark
constexpr double kCrowdMax = 301;     // the roster's cap

std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    std::string s = text;
    // Whole values lose their decimal: 12.04 prints as 12, while 12.5 stays. The cut looks for
    // exactly one zero, so it has to change along with the format's precision.
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

// Text as SVG character data: a title may hold '&' or '<'.
std::string Escaped(const std::string& text) {
    std::string out;
    // Each character is replaced once while it is copied, so the ampersand of a new entity is not
    // escaped again. Quotes pass unchanged, which suits element content but not attribute values.
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// Only the text is escaped; anchor and colour go into attributes as they are. y is the letters'
// baseline, not their top.
std::string Text(double x, double y, const std::string& text, const char* anchor = "middle", int size = 14,
                 const char* colour = kText) {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + anchor + "\" font-size=\"" +
           std::to_string(size) + "\" fill=\"" + colour + "\">" + Escaped(text) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const char* colour, double width = 1,
                 const char* dash = nullptr) {
    std::string s = "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) +
                    "\" stroke=\"" + colour + "\" stroke-width=\"" + Num(width) + "\"";
    if (dash) s += std::string(" stroke-dasharray=\"") + dash + "\"";
    return s + "/>\n";
}
}  // namespace

std::string BalanceChart::Svg(const std::vector<StageFigure>& figures, const std::string& title) {
    const double plot_w = kWidth - kLeft - kRight, plot_h = kPlotHeight;
    const double bottom = kTop + plot_h;
    const double crowd_bottom = kCrowdTop + kCrowdHeight;
    // The right axis reaches at least 300 s, else the next full minute: a longest median of 301
    // gives 360. Whole minutes keep the quarter labels whole too, here 90, 180, 270 and 360.
    double max_seconds = 300;
    for (const StageFigure& f : figures) max_seconds = std::max(max_seconds, f.median_seconds);
    max_seconds = std::ceil(max_seconds / 60) * 60;

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) + "\" height=\"" +
                      Num(kHeight) + "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(kHeight) +
                      "\" font-family=\"sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + std::string(kBackground) + "\"/>\n";
    svg += Text(kLeft, 32, title, "start", 18);
    // Legends.
    svg += "<rect x=\"" + Num(kWidth - 340) + "\" y=\"44\" width=\"14\" height=\"14\" fill=\"" + kBar + "\"/>\n";
    svg += Text(kWidth - 320, 56, "win rate", "start", 13, kMuted);
    svg += Line(kWidth - 230, 51, kWidth - 210, 51, kLine, 3);
    svg += Text(kWidth - 204, 56, "median survival (s)", "start", 13, kMuted);
    svg += Text(kLeft, kCrowdTop - 14, "Monsters per stage at 0:10, 1:00, 2:00, 3:00 and 4:00 (median of the runs still going)",
                "start", 13, kMuted);
    svg += Line(kWidth - 230, kCrowdTop - 19, kWidth - 210, kCrowdTop - 19, kAlive, 2.5);
    svg += Text(kWidth - 204, kCrowdTop - 14, "alive", "start", 13, kMuted);
    svg += Line(kWidth - 160, kCrowdTop - 19, kWidth - 140, kCrowdTop - 19, kScreen, 2.5);
    svg += Text(kWidth - 134, kCrowdTop - 14, "on the screen", "start", 13, kMuted);

    // Grids and the axes' labels: win rate on the left, seconds on the right; monsters below.
    for (int i = 0; i <= 4; ++i) {
        // For i = 2 the line lies at 330 - 130 = 200 and reads 50% on the left and, on a 300 s
        // axis, 150 on the right. Only the zero line is solid.
        const double y = bottom - plot_h * i / 4;
        svg += Line(kLeft, y, kLeft + plot_w, y, kGrid, 1, i ? "4 4" : nullptr);
        svg += Text(kLeft - 10, y + 5, std::to_string(25 * i) + "%", "end", 13, kMuted);
        svg += Text(kLeft + plot_w + 10, y + 5, Num(max_seconds * i / 4), "start", 13, kMuted);
    }
    for (int count : {0, 100, 200, 300}) {
        const double y = crowd_bottom - kCrowdHeight * count / kCrowdMax;
        svg += Line(kLeft, y, kLeft + plot_w, y, kGrid, 1, count ? "4 4" : nullptr);
        svg += Text(kLeft - 10, y + 5, std::to_string(count), "end", 13, kMuted);
    }

    const size_t n = figures.size();
    // With no stages the picture ends at its empty axes; the division by n and figures.front()
    // below both need at least one.
    if (n == 0) return svg + "</svg>\n";
    const double slot = plot_w / static_cast<double>(n);
    // Chapters: stages whose ids share all but the last digit.
    int chapter = 0, group = -1;
    size_t group_start = 0;
    // Names the group running from group_start up to, not including, end, and draws a divider on
    // its right unless it is the last. It reads chapter and group_start by reference, so it must
    // run before they move on. While group is -1 there is nothing to close.
    auto close_group = [&](size_t end) {
        if (group < 0) return;
        const double x0 = kLeft + slot * static_cast<double>(group_start), x1 = kLeft + slot * static_cast<double>(end);
        svg += Text((x0 + x1) / 2, crowd_bottom + 30, "chapter " + std::to_string(chapter), "middle", 14, kMuted);
        if (end < n) svg += Line(x1, kTop, x1, crowd_bottom + 12, kGrid, 1, "2 4");
    };
    // A stage's crowd: one point per mark across the middle of its slot.
    auto crowd = [&](const std::vector<double>& counts, size_t i, const char* kind, const char* colour) {
        if (counts.empty()) return;
        // Five marks spread from 0.15 to 0.85 of the slot. With ten stages a slot is 81 wide and
        // the marks stand about 14.2 apart; a sixth would land in the next stage's slot.
        const double x0 = kLeft + slot * (static_cast<double>(i) + 0.15), step = slot * 0.7 / 4;
        std::string d;
        for (size_t m = 0; m < counts.size(); ++m) {
            // A count above the cap is drawn at the plot's top edge, y 390, instead of running
            // into the legend.
            const double y = crowd_bottom - kCrowdHeight * std::min(counts[m], kCrowdMax) / kCrowdMax;
            d += (d.empty() ? "M" : " L") + Num(x0 + step * static_cast<double>(m)) + "," + Num(y);
        }
        if (counts.size() == 1) d += " h 0.1";  // a run that ended within a minute: a dot (round caps)
        svg += "<path class=\"" + std::string(kind) + "\" d=\"" + d + "\" fill=\"none\" stroke=\"" + colour +
               "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
    };
    std::string path;  // the survival line, as a path (some SVG renderers close a polyline)
    for (size_t i = 0; i < n; ++i) {
        const StageFigure& f = figures[i];
        // Stages 12 and 19 share group 1, and 20 opens group 2. The chapter is a running count, so
        // ids starting at 31 still read as chapter 1. A group's stages must be adjacent, as one
        // met again later would count as a new chapter.
        if (f.stage / 10 != group) {
            close_group(i);
            group = f.stage / 10;
            group_start = i;
            ++chapter;
        }
        const double cx = kLeft + slot * (static_cast<double>(i) + 0.5);
        // A win rate of 0.25 gives a bar 65 high with its top at 265.
        const double bar_h = plot_h * f.WinRate();
        const double bar_w = slot * 0.56;
        svg += "<rect x=\"" + Num(cx - bar_w / 2) + "\" y=\"" + Num(bottom - bar_h) + "\" width=\"" + Num(bar_w) +
               "\" height=\"" + Num(bar_h) + "\" fill=\"" + kBar + "\" rx=\"2\"/>\n";
        // Rounded before printing, so two wins in three show as 67 with no decimal.
        svg += Text(cx, bottom - bar_h - 6, Num(std::round(100 * f.WinRate())), "middle", 11, kText);
        svg += Text(cx, bottom + 20, std::to_string(chapter) + "-" + std::to_string(f.stage % 10), "middle", 12, kMuted);
        const double sy = bottom - plot_h * f.median_seconds / max_seconds;
        path += (path.empty() ? "M" : " L") + Num(cx) + "," + Num(sy);
        crowd(f.alive, i, "alive", kAlive);
        crowd(f.screen, i, "screen", kScreen);
    }
    // The loop closes a group only when the next one starts, so the last is still open here.
    close_group(n);
    svg += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + kLine + "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
    // A second pass, because dots written in the first would lie under the line.
    for (size_t i = 0; i < n; ++i) {
        const double cx = kLeft + slot * (static_cast<double>(i) + 0.5);
        const double sy = bottom - plot_h * figures[i].median_seconds / max_seconds;
        svg += "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(sy) + "\" r=\"4\" fill=\"" + kLine + "\"/>\n";
    }
    // The footer can name one number only if every stage has as many runs as the first.
    int runs = figures.front().runs;
    bool same = true;
    for (const StageFigure& f : figures) same = same && f.runs == runs;
    svg += Text(kLeft, kHeight - 16,
                same ? std::to_string(runs) + " runs of the autopilot per stage" : "runs per stage vary (see the table)",
                "start", 12, kMuted);
    return svg + "</svg>\n";
}
