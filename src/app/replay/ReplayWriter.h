#pragma once
// ReplayWriter writes the lines of a recording (docs/replays.md): the header, one line per frame in
// which something happened, the closing line. Numbers that a replay feeds back to the game (frame
// times, the joystick, pointer positions) are written so that they read back to the very same bits.

#include <string>

#include "app/replay/Recording.h"

class JsonWriter;

class ReplayWriter {
public:
    static std::string HeaderLine(const Recording::Header& header);
    static std::string FrameLine(const ReplayFrame& frame);
    static std::string EndLine(const Recording& recording);

    // The shortest text that reads back as exactly `value`; a float is written as the double it is
    // exactly, so that reading it as a double and narrowing it gives it back.
    static std::string Number(double value);
    static std::string Number(float value) { return Number(static_cast<double>(value)); }

private:
    static void Events(JsonWriter& w, const char* key, const std::vector<ReplayEvent>& events);
    static void Digest(JsonWriter& w, const RunDigest& digest);
};
