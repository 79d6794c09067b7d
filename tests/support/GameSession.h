#pragma once
// GameSession drives the real game binary over the automation protocol one command at a time, so a
// test can look at an answer before it decides the next command (walk where the hero faces, answer
// a level-up when the run waits for one). The game runs with --automation plus the given arguments;
// its stdout carries the answers, its stderr goes to a file in the data folder the test chose.

#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonValue.h"

class GameSession {
public:
    explicit GameSession(const std::vector<std::string>& args);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool running() const { return pid_ > 0; }
    // Sends one command line and returns its answer line ("" when the game has gone).
    std::string SendLine(const std::string& line);
    // The answer parsed; null when it was not JSON (the test fails then).
    std::shared_ptr<JsonDocument> Send(const std::string& line);
    // Sends quit and waits for the exit code.
    int Quit();
    // Sends `signal` and waits: the exit code, or minus the signal that killed it.
    int EndBySignal(int signal);

private:
    int pid_ = -1;
    int to_game_ = -1;
    int from_game_ = -1;
    std::string buffered_;
};
