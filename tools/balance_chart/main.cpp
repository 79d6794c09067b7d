// balance_chart: reads the run lines of `game --simulate` (files, or standard input when none are
// given) and writes the balance chart as SVG: win rate and median survival per stage, and the crowd
// (monsters alive and on the screen) through the run.
//
//   game --simulate 100 --stage 52001 --seed 1 > 52001.txt   (one file per stage, or all in one)
//   balance_chart --out docs/balance.svg --title "..." 52001.txt 52002.txt ...
//
// With --table it also prints the figures as Markdown tables for docs/content.md: stage, runs, win
// rate, median seconds, median level; then the pace: per stage the median crowd alive and on the
// screen at each mark, the first level-ups and the stretches of an empty screen.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "BalanceChart.h"
#include "StageFigures.h"

int main(int argc, char** argv) {
    std::string out_path, title = "Win rate, median survival and the crowd per stage";
    bool table = false;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out_path = argv[++i];
        else if (a == "--title" && i + 1 < argc) title = argv[++i];
        else if (a == "--table") table = true;
        else if (a == "--help" || a == "-h") {
            std::cout << "balance_chart [--out FILE.svg] [--title TEXT] [--table] [LINES...]\n";
            return 0;
        } else inputs.push_back(a);
    }
    StageFigures figures;
    if (inputs.empty()) figures.Read(std::cin);
    for (const std::string& path : inputs) {
        std::ifstream in(path);
        if (!in) {
            std::cerr << "balance_chart: cannot read " << path << "\n";
            return 1;
        }
        figures.Read(in);
    }
    if (figures.lines() == 0) {
        std::cerr << "balance_chart: no run lines (game --simulate writes them)\n";
        return 1;
    }
    const std::vector<StageFigure> list = figures.Figures();
    if (!out_path.empty()) {
        std::ofstream out(out_path);
        out << BalanceChart::Svg(list, title);
        if (!out) {
            std::cerr << "balance_chart: cannot write " << out_path << "\n";
            return 1;
        }
    }
    if (table) {
        std::cout << "| Stage | Runs | Win rate | Median survival (s) | Median level |\n";
        std::cout << "|---|---|---|---|---|\n";
        for (const StageFigure& f : list) {
            char line[160];
            std::snprintf(line, sizeof line, "| %d | %d | %.0f %% | %g | %g |\n", f.stage, f.runs, 100 * f.WinRate(),
                          f.median_seconds, f.median_level);
            std::cout << line;
        }
        auto joined = [](const std::vector<double>& values) {
            std::string out;
            char number[32];
            for (double v : values) {
                std::snprintf(number, sizeof number, "%g", v);
                out += (out.empty() ? "" : " / ") + std::string(number);
            }
            return out.empty() ? std::string("–") : out;
        };
        std::cout << "\n| Stage | Alive at 0:10, 1:00 … 4:00 | On the screen | First level-ups (s) | Empty screen (s), median / longest |\n";
        std::cout << "|---|---|---|---|---|\n";
        for (const StageFigure& f : list) {
            char empty[64];
            std::snprintf(empty, sizeof empty, "%g / %d", f.median_empty, f.longest_empty);
            std::cout << "| " << f.stage << " | " << joined(f.alive) << " | " << joined(f.screen) << " | "
                      << joined(f.levels_at) << " | " << empty << " |\n";
        }
    }
    return 0;
}
