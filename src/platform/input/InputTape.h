#pragma once
// InputTape is where a recording or a replay of a session meets the places input enters the game:
// the keys (Input), the on-screen joystick and shoot button as they read their devices each frame,
// the pointer events the event system delivers to widgets, typed text, the SDK's incoming messages
// and the local clock. Nothing here knows what a recording looks like: the replay recorder (the app's
// --record) listens, and the replay player (--replay) stands in for the devices.
//
// While a Listener is set, each of those places tells it what arrived, as it arrives. While a Source
// is set, the live devices are shut out: the controls read their values from it, the event system
// takes its pointer events from it, the bridge delivers its messages instead of the SDK's. Keys,
// text and the clock need no source: the player feeds Input, the fields and the clock itself.

#include <cstdint>
#include <string>

#include "platform/scene/Math.h"

class Component;
class EventSystem;
struct LocalDateTime;

class InputTape {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // A key went down or up (repeats and keys the game does not read are not told); `name` is
        // the platform's name for it ("Space", "Escape", "A").
        virtual void Key(const char* name, bool down) = 0;
        // The window lost the focus: Input let go of everything held.
        virtual void ReleaseAll() = 0;
        // What the joystick and the shoot button read in this frame's update.
        virtual void Joystick(bool held, Vector2 axis) = 0;
        virtual void Shoot(bool pressed) = 0;
        // A pointer went down on `target` (the widget that takes the press, or else the one that
        // takes its drags) at `pixels`; moved so that a drag went on; came up.
        virtual void Press(int64_t pointer, const Component* target, Vector2 pixels) = 0;
        virtual void Move(int64_t pointer, Vector2 pixels) = 0;
        virtual void Release(int64_t pointer, Vector2 pixels) = 0;
        virtual void Scroll(const Component* target, Vector2 pixels, Vector2 wheel) = 0;
        // A press on no widget ended the typing in the focused field.
        virtual void Unfocus() = 0;
        // Text typed into a field (the keyboard's, or a script's).
        virtual void Text(const Component* field, const std::string& utf8) = 0;
        // A message from the SDK, as it is handed to the game.
        virtual void Message(const std::string& text) = 0;
        // The local time as the game read it.
        virtual void ClockRead(const LocalDateTime& now) = 0;
    };

    class Source {
    public:
        virtual ~Source() = default;
        // The joystick's value in this frame; false while it is let go.
        virtual bool Joystick(Vector2& axis) = 0;
        virtual bool Shoot() = 0;
        // This frame's pointer events, delivered where the event system would poll its devices.
        virtual void FeedPointers(EventSystem& events) = 0;
        // This frame's next message from the SDK; false when there is none left.
        virtual bool NextMessage(std::string& text) = 0;
    };

    static void SetListener(Listener* listener) { listener_ = listener; }
    static Listener* listener() { return listener_; }
    static void SetSource(Source* source) { source_ = source; }
    static Source* source() { return source_; }

private:
    static inline Listener* listener_ = nullptr;
    static inline Source* source_ = nullptr;
};
