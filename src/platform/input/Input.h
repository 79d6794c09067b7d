#pragma once
// Input is what the player's devices did, readable by any code during a frame: keys (held, went
// down, went up this frame), the mouse, fingers on a touch screen and game controllers. The window
// feeds it: Input::BeginFrame() once at the start of each frame, then Input::HandleEvent() for each
// platform event polled, then the World's tick, in which behaviours read it. The window also tells
// it the screen size (SetScreenSize), in the same window units the mouse reports.
// Positions are window pixels from the top-left corner. Headless runs and tests feed it events
// made by hand.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input/GamepadAxis.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/scene/Math.h"

union SDL_Event;

class Input {
public:
    // --- fed by the window ------------------------------------------------------------------
    // Ends the previous frame: forgets what went down or up in it and lifted fingers.
    static void BeginFrame();
    // One platform event: keys, mouse, fingers, controllers (added/removed too), window resize and
    // focus loss (everything held is released, so the hero does not walk on in the background).
    static void HandleEvent(const SDL_Event& event);
    static void SetScreenSize(int width, int height);
    // Loads the controller mapping databases that exist: one shipped as a resource
    // ("Input/gamecontrollerdb.txt"), then the player's own "gamecontrollerdb.txt" in the data
    // folder (later lines win, so a player can mend a pad the built-in mappings get wrong). The
    // number of mappings added or changed, 0 when there is no file. Call after the platform's
    // controller support is started.
    static int LoadGamepadMappings(std::string_view resource_path = "Input/gamecontrollerdb");
    static constexpr const char* kUserMappingsFile = "gamecontrollerdb.txt";
    // Everything released and forgotten (start-up, tests).
    static void Reset();

    // --- read by the game -------------------------------------------------------------------
    static Vector2 screenSize();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // The back key went down this frame: Escape (the phone's back key arrives as Escape) or a pad's
    // B or Back button.
    static bool GetBackDown();

    // Buttons: 0 left, 1 right, 2 middle.
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Where the button last went down.
    static Vector2 mousePressPosition(int button);
    static Vector2 mouseScrollDelta();

    // Fingers down this frame (and those that lifted in it), in the order they touched down.
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    static const Touch* FindTouch(int64_t id);

    // Controllers: a button is held if it is held on any connected pad; an axis reads the pad
    // that pushes it furthest.
    // Pointers the interface took: a press that landed on a widget belongs to it, so the on-screen
    // controls ignore that finger (or the mouse) until it lifts. The event system claims them at the
    // start of the frame, before any behaviour's Update.
    static constexpr int64_t kMousePointer = -1;
    static void ClaimPointer(int64_t id);
    static bool IsPointerClaimed(int64_t id);

    static int gamepadCount();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);
    static float GetGamepadAxis(GamepadAxis axis);
    // Shakes every connected controller that can (low- and high-frequency motors, 0..1) for `ms`
    // milliseconds; the number asked so far is kept for tests, which have no controllers.
    static void RumbleGamepads(float low, float high, int ms);
    static int rumbleRequests();
};
