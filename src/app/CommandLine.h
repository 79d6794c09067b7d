#pragma once
// CommandLine turns argv into AppOptions (with --help for free). Parse returns the options, or an
// exit code when the program should end at once (help printed, or a bad option).

#include <variant>

#include "app/AppOptions.h"

class CommandLine {
public:
    static std::variant<AppOptions, int> Parse(int argc, char** argv);
};
