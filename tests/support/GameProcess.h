#pragma once
// Runs the real game binary with arguments and collects what it printed and its exit code, for the
// end-to-end tests. Arguments are passed straight to the program (no shell), stdout and stderr are
// captured together, and stdin is empty unless a text is given.

#include <string>
#include <vector>

struct GameProcessResult {
    int exit_code = -1;
    std::string output;  // stdout and stderr, interleaved as written
};

GameProcessResult RunGame(const std::vector<std::string>& args, const std::string& input = {});
