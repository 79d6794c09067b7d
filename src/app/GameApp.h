#pragma once
// GameApp is one run of the program: it sets up the services from the options (storage folder, log
// file, resource folders, random seed, layers), builds the main scene and drives the World's frame
// loop until the game quits or the --seconds/--frames limit is reached. Its exit code is the World's
// (0, or 2 when the game data could not be loaded).

#include "app/AppOptions.h"

class GameApp {
public:
    explicit GameApp(AppOptions options) : options_(std::move(options)) {}
    int Run(const char* argv0);

private:
    void SetUpServices(const char* argv0);
    int CheckData(const char* argv0);
    AppOptions options_;
};
