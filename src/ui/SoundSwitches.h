#pragma once
// SoundSwitches are the music, sound-effect and vibration switches of the save record, shown alike
// by the pause screen (PausePanel, under its card) and the settings screen (SettingPanel): a flip
// clicks, writes the record to disk at once and applies it (the music starts or stops, the effects
// are heard or not; vibration is read where the game shakes). Each screen holds one, finds the
// switches in Init, shows the record's values on opening and attaches the handlers in SetListener.
// The switches are the children "music_toggle", "sound_toggle" and "shake_toggle" of one object.

#include <memory>

#include "data/GameData.h"
#include "platform/scene/Ref.h"

class ControlHooks;
class GameObject;
class Toggle;

class SoundSwitches {
public:
    // Finds the three switches below `holder`; a missing one is left empty.
    void Find(GameObject* holder);
    // Sets the switches to the record's values. Before Listen nothing runs; after it a switch that
    // changed elsewhere since (on the other screen) runs its handler, which saves and applies.
    void Show(const GameData& record) const;
    // Attaches the handlers. `record` is the screen's own, read at each flip: the screen may take a
    // newer record (after all data was deleted) without attaching again.
    void Listen(ControlHooks& hooks, const std::shared_ptr<GameData>& record);

    static void OnMusicValueChangeListener(GameData* record, bool is_on);
    static void OnSoundValueChangeListener(GameData* record, bool is_on);
    static void OnShakeValueChangeListener(GameData* record, bool is_on);

    Ref<Toggle> music_toggle, sound_toggle, shake_toggle;
};
