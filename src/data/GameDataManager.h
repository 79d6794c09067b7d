#pragma once
// GameDataManager owns the one save record, GameData, and its file "GameData.json" in the game's
// data folder. At start-up (asked by the table loader) it reads the record or makes a new one, waits
// half a second, applies the daily refresh and raises DataPrepareAction; afterwards every manager
// changes the record in place and calls Save right after each change.
//
// Save only marks the record changed: it is written whole at most once per frame, at the end of the
// frame, and at once when the game quits (the manager is destroyed, or a signal ends it), when the
// window loses the focus and when the app goes to the background; Flush writes it now. The frame's
// end also writes a record that differs from what was last written, so a change is never lost for
// want of a Save. Each write is crash-safe (see Storage), so a kill loses at most the changes of the
// frame it fell in. When a write fails (a full disk) the notice bar says so once, the game tries again
// every kRetrySeconds and saving resumes when there is room; quitting with changes unwritten is
// logged as an error.
//
// One copy of the game per data folder: the manager locks the folder ("GameData.lock") before it
// reads. A second copy reads the save but never writes it. What the player is told about the save
// (salvaged, unreadable, not saved this time) is `notice()`, which the first screen shows once:
//   - a save with values that do not read is salvaged (see GameDataJson), the original kept beside it
//     ("GameData.json.bad-<date>-<time>", never replacing an earlier one) and the salvaged record
//     written at once;
//   - a save that is not JSON at all is kept beside it the same way and the player starts afresh;
//   - a save that exists but cannot be read (no permission, an I/O error, a folder in its place) is
//     left exactly as it is and nothing is saved this time, so it is there again at the next start.

#include <memory>
#include <optional>
#include <string>

#include "data/Action.h"
#include "data/GameData.h"
#include "platform/scene/Behaviour.h"

class FolderLock;

class GameDataManager : public Behaviour {
public:
    static GameDataManager* Instance() { return instance; }

    static constexpr const char* game_data_name = "GameData.json";
    static constexpr const char* lock_name = "GameData.lock";

    // Starts the loading routine. (The scene fields' Load stays reachable beside it.)
    using Behaviour::Load;
    void Load();
    // The record changed: it is written at the end of this frame; nothing when there is no record yet.
    void Save();
    // The one way to change a record in place: `change` runs on `record` and, when that is this
    // game's record, it is written at the end of the frame. (The frame's end also compares the record
    // with what it last wrote, so a change made without Save or Change is written all the same.)
    template <class F>
    static void Change(GameData* record, F&& change) {
        if (!record) return;
        change(*record);
        if (instance && instance->datas.get() == record) instance->Save();
    }
    // Writes the record now if it changed since it was last written (a failed write is tried again
    // at once here, at the end of a frame only every kRetrySeconds).
    void Flush();
    // Changes that could not be written yet (the disk is full, the folder refuses writes).
    bool unsaved() const;
    // Whether a manager of this run ended (the game quit) with changes it could not write.
    static bool QuitUnsaved() { return quit_unsaved_; }
    // A write failed while the disk was full or the folder refused it: the game keeps trying, this
    // often at most, and says so once a streak.
    static constexpr double kRetrySeconds = 1;
    // Raised with the notice when a streak of failed writes begins; the notice bar shows it.
    static inline Action<std::string> SaveFailedAction;
    // A new default record in memory, and the file deleted.
    void Delete();
    const std::shared_ptr<GameData>& GetGameData() const { return datas; }
    // The file's full path in the data folder (created, with a log line, if missing); "" for "".
    std::string GetPath(const std::string& fileName) const;
    // The daily refresh: one more lottery draw on the first start of a new day.
    void InitParam();
    // Copies the saved hero level into the run state.
    void SetDefine();

    // Whether changes reach the file in this run of the game.
    bool savingEnabled() const { return saving_enabled_; }
    // A changed record not written yet.
    bool dirty() const { return dirty_; }
    // What the first screen tells the player about the save, in the interface's words; empty when
    // all is well.
    const std::string& notice() const { return notice_; }

    std::string path;
    std::shared_ptr<GameData> datas;

    GameDataManager();
    // A copy (a clone's) is a manager of the same folder and record that has not started: it holds
    // no lock of the folder, has nothing waiting to be written and listens to no window until its
    // own Awake.
    GameDataManager(const GameDataManager& other);
    ~GameDataManager() override;
    void Awake() override;
    void OnDestroy() override;

    // The notices.
    static std::string SalvagedNotice(size_t values_reset);
    static const char* const kNoticeUnreadable;
    static const char* const kNoticeCannotOpen;
    static const char* const kNoticeSecondCopy;
    static const char* const kNoticeDiskFull;
    static const char* const kNoticeWriteFailed;

private:
    struct FrameEnd;

    Routine LoadRoutine();
    // Reads or creates the record from the file at `path`.
    void ReadRecord();
    // Takes the data folder's lock once; false (and saving off, with the notice) when another
    // copy of the game holds it.
    bool TakeLock();
    void StopSaving(const char* notice);
    // Keeps `text` (the save as read) beside the save under a name no earlier kept file has; the
    // name, or "" when it could not be written.
    std::string KeepAside(const std::string& text);
    void NewRecord();

    // Writes the record if it changed; `now` ignores the retry pause after a failed write.
    void WriteIfChanged(bool now);

    // The record as the file holds it since the last read or write.
    std::optional<GameData> written_;
    double next_try_ = 0;  // the World's real time of the next try after a failed write
    std::unique_ptr<FolderLock> lock_;
    bool lock_tried_ = false;
    bool saving_enabled_ = true;
    bool dirty_ = false;
    bool write_failed_ = false;
    std::string notice_;
    std::unique_ptr<FrameEnd> frame_end_;
    int focus_listener_ = 0;

    static inline GameDataManager* instance = nullptr;
    static inline bool quit_unsaved_ = false;
};
