#pragma once
// TimeScaleUtil is the game's pause switch: the global time scale is either max_scale (playing) or
// min_scale (a choice screen, a drop box, the pause screen or an advert holds the run), and
// Define::run.is_pause follows it. Screens and the run controller call it; frame-driven parts test
// Define::run.is_pause.

class TimeScaleUtil {
public:
    static constexpr int max_scale = 1;
    static constexpr int min_scale = 0;

    static void SetTimeScale(int value);
    static float GetTimeScale();
};
