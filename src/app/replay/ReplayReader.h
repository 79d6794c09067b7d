#pragma once
// ReplayReader reads a recording (docs/replays.md) and checks every line of it before anything is
// played: a recording is outside input, so whatever is malformed, out of range or unknown refuses
// the whole file with a message naming the line, and nothing in it can reach past the game's own
// objects (widget paths name the scene's objects, the scene is a name under Scenes/, commands are
// the few the recording keeps in their canonical form, the save goes to the replay's own folder).

#include <optional>
#include <string>
#include <string_view>

#include "app/replay/Recording.h"

class ReplayReader {
public:
    // Recordings larger than this are refused unread.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // The recording in `file`, or nothing with the reason in `error`.
    static std::optional<Recording> ReadFile(const std::string& file, std::string* error);
    // The same from the file's text.
    static std::optional<Recording> Read(std::string_view text, std::string* error);
};
