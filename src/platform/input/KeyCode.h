#pragma once
// KeyCode names the keyboard keys the game reads (escape as the phone's back key, space, the
// letters, arrows...). Keys are physical positions, so WASD stays under the left hand on any
// layout. Input maps the platform's key events to these; game code never sees the platform's codes.

#include <string_view>

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Space, Return, Backspace, Tab,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// "A", "Space", "Escape", "UpArrow", "Alpha1", "F5"... as written in template files; None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
