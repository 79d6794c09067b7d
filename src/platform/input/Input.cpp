/*
 * Turns SDL events into input state that the static queries read: what is held, what went down or
 * up this frame, touches, game controllers and pointer claims. All of it but the rumble count
 * lives in one State behind S(). Each frame BeginFrame has to clear the last frame's changes
 * before HandleEvent feeds in the new events; called after them, it would wipe presses nobody has
 * read yet. Key changes and the loss of focus are also passed to the InputTape listener when there
 * is one.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "platform/input/InputTape.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"
#include "platform/storage/Storage.h"

namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
constexpr size_t kPadButtons = static_cast<size_t>(GamepadButton::Count);
constexpr size_t kPadAxes = static_cast<size_t>(GamepadAxis::Count);
constexpr int kMouseButtons = 3;

// held and axes last until an event changes them; down and up hold only the current frame's
// changes. Keeping them apart lets a press and release within one frame both be seen.
struct Pad {
    SDL_GameController* controller = nullptr;  // null for a pad known only from its events
    std::bitset<kPadButtons> held, down, up;
    std::array<float, kPadAxes> axes{};
};

struct State {
    Vector2 screen{720, 1280};
    std::bitset<kKeys> held, down, up;
    Vector2 mouse{0, 0};
    std::array<bool, kMouseButtons> mouse_held{}, mouse_down{}, mouse_up{};
    // Where each button last went down; the value stays after the release.
    std::array<Vector2, kMouseButtons> mouse_press{};
    Vector2 scroll{0, 0};
    // A touch that has ended stays in the list until the next BeginFrame, so its end can be read
    // for a frame.
    std::vector<Touch> touches;
    std::set<int64_t> claimed;
    std::map<SDL_JoystickID, Pad> pads;
    // Buttons of pads that were unplugged this frame still report going up.
    std::bitset<kPadButtons> removed_up;
};
State& S() {
    static State s;
    return s;
}

// The three ranges are mapped by offset, which needs KeyCode to list the same keys consecutively
// in SDL's order: SDL_SCANCODE_C is 2 past SDL_SCANCODE_A, so it becomes KeyCode::A + 2. None
// marks a key the game does not read.
KeyCode FromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL places 0 after 9, outside the run from 1 to 9 handled above.
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        // The phone's back key arrives as AC Back; the game treats it as escape.
        case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// When ok comes back false the returned A is only a filler, so the caller must test ok first.
GamepadButton FromSdlButton(int b, bool& ok) {
    ok = true;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
        default: ok = false; return GamepadButton::A;
    }
}

float AxisValue(int sdl_axis, int16_t raw) {
    // The raw range reaches -32768, which divides to just under -1; the clamp keeps the result
    // within -1..1.
    float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    switch (sdl_axis) {
        // SDL's sticks read down as positive; the game reads up as positive.
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTY: return -v;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return std::max(0.0f, v);
        default: return v;
    }
}

// Gives the index into the mouse arrays, or -1 for further buttons, which are ignored.
int MouseIndex(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

void KeyEvent(const SDL_KeyboardEvent& e, bool pressed) {
    KeyCode key = FromScancode(e.keysym.scancode);
    if (key == KeyCode::None) return;
    auto i = static_cast<size_t>(key);
    // A recording hears the changes the game can read, under the platform's name for the key.
    const bool changes = pressed != S().held[i];
    if (changes)
        if (InputTape::Listener* tape = InputTape::listener()) tape->Key(SDL_GetScancodeName(e.keysym.scancode), pressed);
    if (pressed) {
        if (!S().held[i]) S().down[i] = true;  // auto-repeat is not a new press
        S().held[i] = true;
    } else if (S().held[i]) {
        // A key that ReleaseAll has already let go is no longer held, so its late release event
        // does not report a second up.
        S().held[i] = false;
        S().up[i] = true;
    }
}

void MouseButtonEvent(const SDL_MouseButtonEvent& e, bool pressed) {
    int b = MouseIndex(e.button);
    if (b < 0) return;
    State& s = S();
    s.mouse = {static_cast<float>(e.x), static_cast<float>(e.y)};
    if (pressed) {
        if (!s.mouse_held[b]) s.mouse_down[b] = true;
        s.mouse_held[b] = true;
        s.mouse_press[b] = s.mouse;
    } else if (s.mouse_held[b]) {
        s.mouse_held[b] = false;
        s.mouse_up[b] = true;
    }
}

// SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 720 x 1280 screen is
// pixel (360, 320).
Vector2 FingerPixels(const SDL_TouchFingerEvent& e) { return {e.x * S().screen.x, e.y * S().screen.y}; }

void FingerEvent(const SDL_TouchFingerEvent& e) {
    auto& touches = S().touches;
    // Finished touches are passed over because a finger id can be used again: a new contact in the
    // same frame then gets an entry of its own instead of reviving the ended one.
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == e.fingerId && !t.finished(); });
    Vector2 pos = FingerPixels(e);
    if (e.type == SDL_FINGERDOWN) {
        if (it != touches.end()) return;
        Touch t;
        t.id = e.fingerId;
        t.position = t.startPosition = pos;
        t.phase = Touch::Phase::Began;
        t.began = true;
        touches.push_back(t);
        return;
    }
    // No live touch has this id, for instance after ReleaseAll cancelled it; the finger is ignored
    // until it comes down again.
    if (it == touches.end()) return;
    // Adds up over the events of one frame, since BeginFrame zeroes it: moves of 10 and 5 pixels
    // read as 15.
    it->deltaPosition += pos - it->position;
    it->position = pos;
    // Lifting replaces even Began, but the began flag stays set, so a tap that starts and ends
    // within one frame still shows its start. Mere movement leaves Began in place until the next
    // frame.
    if (e.type == SDL_FINGERUP) {
        it->phase = Touch::Phase::Ended;
    } else if (it->phase != Touch::Phase::Began) {
        it->phase = Touch::Phase::Moved;
    }
}

// Runs on loss of focus, when the release events may go elsewhere and keys would otherwise stay
// held. Whatever was held reports going up, while touches are Canceled rather than Ended so that a
// reader can tell this from a finger being lifted.
void ReleaseAll() {
    State& s = S();
    // Merged rather than assigned, to keep the releases already noted this frame.
    s.up |= s.held;
    s.held.reset();
    for (int b = 0; b < kMouseButtons; ++b) {
        if (s.mouse_held[b]) s.mouse_up[b] = true;
        s.mouse_held[b] = false;
    }
    for (Touch& t : s.touches)
        if (!t.finished()) t.phase = Touch::Phase::Canceled;
    for (auto& [id, pad] : s.pads) {
        pad.up |= pad.held;
        pad.held.reset();
        pad.axes.fill(0);
    }
}

// SDL's added event carries a device index, while the later events carry an instance id, so the
// pad is filed under the instance id.
void PadAdded(int device_index) {
    SDL_GameController* gc = SDL_GameControllerOpen(device_index);
    if (!gc) {
        Log::Warning(std::string("game controller not opened: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    // Finds the existing entry if events of this pad came first, and so keeps the buttons it
    // already holds.
    Pad& pad = S().pads[id];
    if (pad.controller && pad.controller != gc) SDL_GameControllerClose(pad.controller);
    pad.controller = gc;
    Log::Debug(std::string("game controller: ") + (SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?"));
}

void PadRemoved(SDL_JoystickID id) {
    auto it = S().pads.find(id);
    if (it == S().pads.end()) return;
    // Has to happen before the erase below, which discards the pad's own state; otherwise a held
    // button would vanish without ever going up.
    S().removed_up |= it->second.held;
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    S().pads.erase(it);
}

void PadButton(const SDL_ControllerButtonEvent& e, bool pressed) {
    bool ok;
    GamepadButton b = FromSdlButton(e.button, ok);
    if (!ok) return;
    // An unknown id gets a new Pad without a controller, so events alone are enough for its
    // buttons to be read.
    Pad& pad = S().pads[e.which];
    auto i = static_cast<size_t>(b);
    if (pressed) {
        if (!pad.held[i]) pad.down[i] = true;
        pad.held[i] = true;
    } else if (pad.held[i]) {
        pad.held[i] = false;
        pad.up[i] = true;
    }
}

void PadAxis(const SDL_ControllerAxisEvent& e) {
    // An axis beyond those in GamepadAxis would write past the array.
    if (e.axis >= kPadAxes) return;
    // SDL's axis order is the same as ours.
    S().pads[e.which].axes[static_cast<size_t>(e.axis)] = AxisValue(e.axis, e.value);
}
}  // namespace

// Clears only what belongs to a single frame; held keys and buttons, stick positions and the mouse
// position carry over.
void Input::BeginFrame() {
    State& s = S();
    s.down.reset();
    s.up.reset();
    s.mouse_down.fill(false);
    s.mouse_up.fill(false);
    s.scroll = {0, 0};
    // Goes before the sweep of claims, which looks for each claimed id in this list: a touch that
    // ended last frame thereby loses its claim now.
    std::erase_if(s.touches, [](const Touch& t) { return t.finished(); });
    // A claim lasts while its pointer is down.
    std::erase_if(s.claimed, [&s](int64_t id) {
        if (id == Input::kMousePointer) return !s.mouse_held[0];
        return std::none_of(s.touches.begin(), s.touches.end(), [id](const Touch& t) { return t.id == id; });
    });
    // The touches left are still down and count as unmoved until a motion event says otherwise.
    for (Touch& t : s.touches) {
        t.phase = Touch::Phase::Stationary;
        t.began = false;
        t.deltaPosition = {0, 0};
    }
    for (auto& [id, pad] : s.pads) {
        pad.down.reset();
        pad.up.reset();
    }
    s.removed_up.reset();
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: KeyEvent(e.key, e.type == SDL_KEYDOWN); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch screen also reports fingers as a mouse; the fingers are handled as fingers.
            if (e.button.which != SDL_TOUCH_MOUSEID) MouseButtonEvent(e.button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) S().mouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) S().scroll += Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // ...and the mouse may be reported as a finger; it is handled as the mouse.
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) FingerEvent(e.tfinger);
            break;
        case SDL_CONTROLLERDEVICEADDED: PadAdded(e.cdevice.which); break;
        // Here `which` is the instance id, unlike in the added event above.
        case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: PadButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN); break;
        case SDL_CONTROLLERAXISMOTION: PadAxis(e.caxis); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // ReleaseAll changes the state without going through KeyEvent, so the tape has to
                // be told separately.
                if (InputTape::Listener* tape = InputTape::listener()) tape->ReleaseAll();
                ReleaseAll();
            }
            break;
        default: break;
    }
}

// Sizes that are not positive are ignored and the last good one stays; with a zero size
// FingerPixels would put every finger at 0.
void Input::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) S().screen = {static_cast<float>(width), static_cast<float>(height)};
}

// Loads the game's mappings first and the user's second, so that for the same controller the
// user's mapping replaces the supplied one. Either file may be absent.
int Input::LoadGamepadMappings(std::string_view resource_path) {
    auto load = [](const std::string& file) {
        int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
        if (added < 0) {
            Log::Warning("controller mappings not loaded: " + file + ": " + SDL_GetError());
            // Returns 0 instead of SDL's -1, so a failed file does not lower the total.
            return 0;
        }
        Log::Debug("controller mappings: " + std::to_string(added) + " from " + file);
        return added;
    };
    int added = 0;
    if (auto file = Resources::Locate(resource_path)) added += load(*file);
    const std::string user = Storage::DataFolder() + "/" + kUserMappingsFile;
    if (Storage::FileExists(user)) added += load(user);
    return added;
}

// The controllers are closed first because the new State drops the only pointers to them. The
// screen size is kept, as the window has not changed.
void Input::Reset() {
    for (auto& [id, pad] : S().pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    Vector2 screen = S().screen;
    S() = State{};
    S().screen = screen;
}

Vector2 Input::screenSize() { return S().screen; }

namespace {
// Kept outside State, so Reset does not set it back.
int rumble_requests = 0;
}

// Each request is counted even with no controller to shake. Strengths are clamped to 0..1 and
// scaled to SDL's 16 bits, so 0.5 becomes 32767; a negative duration becomes 0.
void Input::RumbleGamepads(float low, float high, int ms) {
    ++rumble_requests;
    auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    for (auto& [id, pad] : S().pads)
        if (pad.controller) SDL_GameControllerRumble(pad.controller, motor(low), motor(high), static_cast<Uint32>(std::max(ms, 0)));
}

int Input::rumbleRequests() { return rumble_requests; }

// Claiming twice is harmless, as the claims are a set. BeginFrame ends the claim once the pointer
// is up.
void Input::ClaimPointer(int64_t id) { S().claimed.insert(id); }
bool Input::IsPointerClaimed(int64_t id) { return S().claimed.count(id) > 0; }

// None and Count name no key, and Count would index past the end of the bitset. After a press and
// release within one frame, GetKeyDown and GetKeyUp are both true while GetKey is false.
bool Input::GetKey(KeyCode key) { return key != KeyCode::None && key != KeyCode::Count && S().held[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && key != KeyCode::Count && S().down[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && key != KeyCode::Count && S().up[static_cast<size_t>(key)]; }
bool Input::anyKeyDown() { return S().down.any(); }
// Covers the phone's back key too, since FromScancode turns it into Escape.
bool Input::GetBackDown() {
    return GetKeyDown(KeyCode::Escape) || GetGamepadButtonDown(GamepadButton::B) || GetGamepadButtonDown(GamepadButton::Back);
}

Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && S().mouse_held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && S().mouse_down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && S().mouse_up[b]; }
// An unknown button gives (0, 0), which is also a valid position, so check the button's state
// first.
Vector2 Input::mousePressPosition(int b) { return b >= 0 && b < kMouseButtons ? S().mouse_press[b] : Vector2(0, 0); }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

const std::vector<Touch>& Input::touches() { return S().touches; }
// The pointer leads into the touch list, so use it at once: a later event or BeginFrame may move
// or remove the entry.
const Touch* Input::FindTouch(int64_t id) {
    for (const Touch& t : S().touches)
        if (t.id == id) return &t;
    return nullptr;
}

// Includes pads known only from their events.
int Input::gamepadCount() { return static_cast<int>(S().pads.size()); }

// True when at least one pad holds the button. Count must not be passed, as the bitset index is
// unchecked.
bool Input::GetGamepadButton(GamepadButton b) {
    for (const auto& [id, pad] : S().pads)
        if (pad.held[static_cast<size_t>(b)]) return true;
    return false;
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
    for (const auto& [id, pad] : S().pads)
        if (pad.down[static_cast<size_t>(b)]) return true;
    return false;
}
bool Input::GetGamepadButtonUp(GamepadButton b) {
    // Asked first because an unplugged pad is no longer among the pads searched below.
    if (S().removed_up[static_cast<size_t>(b)]) return true;
    for (const auto& [id, pad] : S().pads)
        if (pad.up[static_cast<size_t>(b)]) return true;
    return false;
}
float Input::GetGamepadAxis(GamepadAxis a) {
    float best = 0;
    for (const auto& [id, pad] : S().pads) {
        float v = pad.axes[static_cast<size_t>(a)];
        if (std::abs(v) > std::abs(best)) best = v;
    }
    return best;
}
