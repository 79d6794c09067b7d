#pragma once
// SceneReload starts the game's scene over inside the running process: at the end of the frame in
// which it was asked for (after every write and destruction of that frame), every object of the
// current World is destroyed as when the game quits, and the scene file last loaded is built again,
// so every manager and screen begins as at start-up. The settings screen uses it once the player's
// data has been deleted, so that nothing prepared from the old record lives on.

class SceneReload {
public:
    // For the current World; asking again before it happened changes nothing.
    static void Request();
    static bool Pending();
};
