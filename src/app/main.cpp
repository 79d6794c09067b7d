// The game's entry point: read the command line and run the game.

#include <variant>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    auto parsed = CommandLine::Parse(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    GameApp app(std::get<AppOptions>(parsed));
    return app.Run(argv[0]);
}
