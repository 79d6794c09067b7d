#pragma once
// GamepadButton names a game controller's buttons by position, the way SDL's controller database
// maps every pad (A is the bottom face button). Input reports them; the shoot button and the
// virtual joystick's d-pad read them.

enum class GamepadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};
