#pragma once
// HeroMagazine is the hero's magazine: the bullets left in it and the reload under way. HeroAction
// holds one, takes a bullet for each shot, starts and cancels reloads and runs them on each frame
// (raising the reload bar and the count itself); the HUD, the automation and the replay digest read
// its figures through the hero. The capacity and the reload's length are the hero's (its record and
// modifiers), handed in where they matter.

struct HeroMagazine {
    int count = 0;              // bullets left
    bool reloading = false;     // a reload is under way
    float reload_time = 0;      // seconds the reload under way takes, as last worked out
    float reload_elapsed = 0;   // seconds it has run (also cleared by every shot)

    // Adds `num` bullets unless the magazine is full already; a gift arrives whole, so it may pass
    // the capacity. True when they were added.
    bool Add(int num, int capacity) {
        if (count >= capacity) return false;
        count += num;
        return true;
    }

    // Runs the reload on by `dt` when it takes `seconds` now (the hero's speed-ups change that from
    // frame to frame); returns how far it has come, 1 for a reload of no length.
    float Advance(float dt, float seconds) {
        reload_elapsed += dt;
        reload_time = seconds;
        return reload_time > 0 ? reload_elapsed / reload_time : 1;
    }
    bool ReloadDone() const { return reload_elapsed >= reload_time; }
    // Ends the reload with the magazine full.
    void FinishReload(int capacity) {
        reload_elapsed = 0;
        reloading = false;
        count = capacity;
    }
};
