#pragma once
// QuitSignals turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into a request
// the frame loops see: the game then leaves its loop between two frames and ends the usual way, as
// when its window is closed, so the save is written, a recording gets its closing line and a
// replay's own folder is removed.
// GameApp installs it before anything else starts; the headless, windowed, automation and replay
// loops ask Received() once a frame (and a script's wait for its next line ends at once).

class QuitSignals {
public:
    // Installs the handlers (without restarting interrupted reads, so a blocked read returns).
    static void Install();
    // The signal that asked the game to end, 0 while none has.
    static int Received();
};
