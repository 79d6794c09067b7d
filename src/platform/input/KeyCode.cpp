/*
 * Finds a key by its written name, searching a table whose index is the KeyCode value. The match
 * is exact, including upper and lower case.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <string>

namespace {
const std::array<const char*, static_cast<size_t>(KeyCode::Count)>& Names() {
    // The order must follow the enum. A name too many does not compile, but one too few leaves a
    // null pointer at the end, which the comparison would read.
    static const std::array<const char*, static_cast<size_t>(KeyCode::Count)> names = {
        "None",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
        "V", "W", "X", "Y", "Z",
        "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
        "Escape", "Space", "Return", "Backspace", "Tab",
        "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    };
    return names;
}
}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    const auto& names = Names();
    // Starts past "None", which reaches the same result through the final return.
    for (size_t i = 1; i < names.size(); ++i)
        if (name == names[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}
