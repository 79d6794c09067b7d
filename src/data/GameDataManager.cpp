#include "data/GameDataManager.h"

#include <cerrno>
#include <cstring>

#include "data/Counter.h"
#include "data/Define.h"
#include "data/GameDataJson.h"
#include "data/GlobalAction.h"
#include "data/TimeUtil.h"
#include "platform/clock/Clock.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldSystem.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Storage.h"
#include "platform/window/Window.h"

REGISTER_COMPONENT(GameDataManager);

const char* const GameDataManager::kNoticeUnreadable = "存档无法读取，已备份并重新开始";
const char* const GameDataManager::kNoticeCannotOpen = "存档无法打开，本次进度不会保存";
const char* const GameDataManager::kNoticeSecondCopy = "游戏已在运行，本次进度不会保存";
const char* const GameDataManager::kNoticeDiskFull = "存档失败：磁盘空间不足…";
const char* const GameDataManager::kNoticeWriteFailed = "存档失败：无法写入存档…";

std::string GameDataManager::SalvagedNotice(size_t reset) {
    return "存档部分损坏，已重置" + std::to_string(reset) + "处，其余已保留";
}

namespace {
// Kept-aside names within one second get -2, -3 ...; past this many something else is wrong.
constexpr int kMaxKeptPerSecond = 100;
// Problems named in the one log line about a salvaged save.
constexpr size_t kProblemsLogged = 5;
}  // namespace

// Writes the changed record once at the end of every frame, after everything the frame did.
struct GameDataManager::FrameEnd : WorldSystem {
    explicit FrameEnd(GameDataManager& owner) : owner(owner) {}
    void EndFrame() override { owner.WriteIfChanged(false); }
    GameDataManager& owner;
};

GameDataManager::GameDataManager() = default;
GameDataManager::GameDataManager(const GameDataManager& other)
    : Behaviour(other), path(other.path), datas(other.datas) {}
GameDataManager::~GameDataManager() = default;

void GameDataManager::Awake() {
    instance = this;
    frame_end_ = std::make_unique<FrameEnd>(*this);
    gameObject()->world()->AddSystem(frame_end_.get());
    // Losing the focus is often the last the game hears before it is sent away or closed.
    if (Window* window = Window::Current())
        focus_listener_ = window->OnFocusChanged([this](bool focused) {
            if (!focused) Flush();
        });
}

void GameDataManager::OnDestroy() {
    // Quitting: whatever changed in the last frame goes to the file now.
    Flush();
    if (unsaved()) {
        quit_unsaved_ = true;
        Log::Error("quitting with unsaved changes: the save file " + path + " could not be written (" +
                   std::strerror(Storage::LastWriteError()) + ")");
    }
    if (frame_end_) gameObject()->world()->RemoveSystem(frame_end_.get());
    frame_end_.reset();
    if (focus_listener_)
        if (Window* window = Window::Current()) window->RemoveListener(focus_listener_);
    focus_listener_ = 0;
    lock_.reset();
    if (instance == this) instance = nullptr;
}

std::string GameDataManager::GetPath(const std::string& fileName) const {
    if (fileName.empty()) return {};
    const std::string folder = Storage::DataFolder() + "/";
    if (!Storage::DirectoryExists(folder)) {
        Log::Debug("create floder:" + folder);
        Storage::CreateDirectory(folder);
    }
    return folder + fileName;
}

void GameDataManager::Load() { StartRoutine(LoadRoutine()); }

bool GameDataManager::TakeLock() {
    if (lock_tried_) return lock_ != nullptr;
    lock_tried_ = true;
    std::string why;
    lock_ = FolderLock::TryTake(GetPath(lock_name), &why);
    if (!lock_) {
        Log::Warning("the save is not written in this run: " + why);
        StopSaving(kNoticeSecondCopy);
        return false;
    }
    // Only this copy writes here now: a temporary file beside the save is what a killed write left.
    if (path.empty()) path = GetPath(game_data_name);
    if (const int removed = Storage::RemoveLeftoverTemps(path))
        Log::Debug("removed " + std::to_string(removed) + " unfinished save file(s)");
    return true;
}

void GameDataManager::StopSaving(const char* notice) {
    saving_enabled_ = false;
    if (notice_.empty()) notice_ = notice;
}

void GameDataManager::NewRecord() {
    datas = std::make_shared<GameData>();
    datas->SetDefault();
}

std::string GameDataManager::KeepAside(const std::string& text) {
    const std::string base = path + ".bad-" + Clock::FileStamp(Clock::Now());
    for (int n = 1; n <= kMaxKeptPerSecond; ++n) {
        const std::string kept = n == 1 ? base : base + "-" + std::to_string(n);
        if (Storage::CreateExclusive(kept, text)) return kept;
        if (!Storage::FileExists(kept)) break;  // not a name clash: the folder refuses the write
    }
    return {};
}

void GameDataManager::ReadRecord() {
    const bool writer = TakeLock();
    const Storage::FileRead file = Storage::ReadFile(path);
    if (file.status == Storage::ReadStatus::Failed) {
        // Perhaps only for now (storage not ready, a permission to mend): keep the file as it is
        // for the next start, and never write over it.
        Log::Warning("the save " + path + " exists but cannot be read (" + file.error +
                     "); it is left as it is and nothing is saved in this run");
        StopSaving(kNoticeCannotOpen);
        NewRecord();
        return;
    }
    if (file.status == Storage::ReadStatus::Ok) Log::Debug("--->load game date json<---");
    if (file.text.empty()) {
        Log::Debug("not game data,new");
        NewRecord();
        return;
    }
    auto read = ReadGameDataSalvaging(file.text);
    if (read && read.value().skipped.empty()) {
        datas = std::make_shared<GameData>(std::move(read.value().value));
        return;
    }
    if (!writer) {
        // Another copy owns the folder: use what reads, touch nothing.
        Log::Warning("the save is damaged; another copy of the game holds it, so it is left as it is");
        if (read)
            datas = std::make_shared<GameData>(std::move(read.value().value));
        else
            NewRecord();
        return;
    }
    const std::string kept = KeepAside(file.text);
    const std::string where = kept.empty() ? std::string("could not be kept aside") : "kept as " + kept;
    if (!read) {
        Log::Warning("unreadable save (" + read.error() + "), " + where + "; starting a new one");
        NewRecord();
        if (kept.empty()) {
            // Without a copy the original is the only one: never write over it.
            StopSaving(kNoticeCannotOpen);
            return;
        }
        Storage::Delete(path);
        notice_ = kNoticeUnreadable;
        return;
    }
    const auto& skipped = read.value().skipped;
    std::string problems;
    for (size_t i = 0; i < skipped.size() && i < kProblemsLogged; ++i) problems += (i ? "; " : "") + skipped[i];
    if (skipped.size() > kProblemsLogged) problems += "; ...";
    Log::Warning("damaged save: " + std::to_string(skipped.size()) + " value(s) did not read and were reset (" +
                 problems + "), the rest is kept; the original " + where);
    datas = std::make_shared<GameData>(std::move(read.value().value));
    notice_ = SalvagedNotice(skipped.size());
    if (kept.empty()) {
        StopSaving(kNoticeCannotOpen);
        return;
    }
    // The salvaged record replaces the damaged one at once, so the next start reads it cleanly.
    dirty_ = true;
    Flush();
}

Routine GameDataManager::LoadRoutine() {
    path = GetPath(game_data_name);
    ReadRecord();
    co_await WaitForSeconds(0.5);
    InitParam();
    GlobalAction::DataPrepareAction.Raise(datas);
    // What changes from here on is written. (The daily refresh and what the managers prepare from
    // the record at start-up wait for the next change.)
    if (datas && !dirty_) written_ = *datas;
}

void GameDataManager::InitParam() {
    if (!datas) return;
    const LocalDateTime now = Clock::Now();
    if (!datas->last_time || datas->last_time->empty()) {
        datas->lottery_count = 1;
    } else {
        const auto last = Clock::Parse(*datas->last_time);
        if (last && TimeUtil::IsOneDay(*last, now)) {
            SetDefine();
            return;
        }
        // A time that cannot be read back counts as another day, so the refresh writes a good one.
        if (!last) Log::Warning("last_time \"" + *datas->last_time + "\" is not a date; treated as another day");
        datas->lottery_count = Counter::Add(datas->lottery_count, 1);
    }
    datas->last_time = Clock::ToText(now);
    SetDefine();
}

void GameDataManager::SetDefine() {
    if (datas) Define::run.current_level = datas->level;
}

void GameDataManager::Save() {
    if (datas) dirty_ = true;
}

void GameDataManager::Flush() { WriteIfChanged(true); }

bool GameDataManager::unsaved() const { return write_failed_ && dirty_; }

void GameDataManager::WriteIfChanged(bool now) {
    if (!datas) return;
    if (!dirty_ && (!written_ || *written_ == *datas)) return;
    dirty_ = true;
    if (!saving_enabled_ || !TakeLock()) {
        dirty_ = false;
        return;
    }
    // The frames' own clock: a failed write costs the same few tries a second however fast frames run.
    const World* world = gameObject() ? gameObject()->world() : nullptr;
    const double clock = world ? world->realtimeSinceStartup() : 0;
    if (write_failed_ && !now && clock < next_try_) return;
    if (path.empty()) path = GetPath(game_data_name);
    const std::string text = WriteGameData(*datas);
    if (Storage::WriteTextAtomic(path, text)) {
        dirty_ = false;
        written_ = *datas;
        if (write_failed_) Log::Warning("the save file " + path + " is written again");
        write_failed_ = false;
        return;
    }
    // Still changed: tried again a little later (a full disk may have room by then); one log line
    // and one notice a streak.
    next_try_ = clock + kRetrySeconds;
    if (write_failed_) return;
    write_failed_ = true;
    const int error = Storage::LastWriteError();
    Log::Error("could not write the save file " + path + " (" + std::strerror(error) + "); trying again every " +
               std::to_string(static_cast<int>(kRetrySeconds)) + " s");
    SaveFailedAction.Raise(error == ENOSPC || error == EDQUOT ? kNoticeDiskFull : kNoticeWriteFailed);
}

void GameDataManager::Delete() {
    NewRecord();
    written_ = *datas;
    dirty_ = false;
    if (!saving_enabled_ || !TakeLock()) return;
    if (path.empty()) path = GetPath(game_data_name);
    Storage::Delete(path);
}
