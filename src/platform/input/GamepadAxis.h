#pragma once
// GamepadAxis names a game controller's analogue inputs. Sticks read -1..1 with up and right
// positive (the joystick's convention); triggers read 0 (released) to 1 (fully pulled).

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
