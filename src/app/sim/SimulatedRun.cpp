#include "app/sim/SimulatedRun.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <variant>
#include <vector>

#include "app/bot/AutoPilot.h"
#include "app/sim/RunPace.h"
#include "app/StageEntry.h"
#include "battle/BoxQueue.h"
#include "battle/CopyTimeManager.h"
#include "data/Define.h"
#include "data/PoolUtil.h"
#include "platform/system/QuitSignals.h"
#include "platform/bridge/BridgeDelivery.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/bridge/DesktopSdk.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/TweenSystem.h"
#include "platform/widgets/UiSystem.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"

namespace {
constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kScreenWidth = 540, kScreenHeight = 960;
// The login, the hub and the chapter screen take a few seconds of taps; a run begins well within this.
constexpr long kBeginFrames = 60 * 60;

using Value = std::variant<bool, int, float>;

// Define's fields in Visit order, as they were before the first run.
std::vector<Value>& StartValues() {
    static std::vector<Value> values = [] {
        std::vector<Value> v;
        auto take = [&v](const char*, auto& field) { v.emplace_back(field); };
        Define::Visit(take);
        return v;
    }();
    return values;
}
}  // namespace

void SimulatedRun::RestoreRunState() {
    const std::vector<Value>& values = StartValues();
    size_t i = 0;
    auto put = [&](const char*, auto& field) {
        field = std::get<std::decay_t<decltype(field)>>(values[i++]);
    };
    Define::Visit(put);
    BoxQueue::Clear();
    // The pool is the process's: entries left by the last run's scene would be used up (as
    // destroyed objects) where a fresh game takes from an empty pool.
    PoolUtil::Instance().Clear();
}

RunRecord SimulatedRun::Play(const Setup& setup) {
    RestoreRunState();
    Storage::SetDataFolder(setup.data_folder);
    if (!Storage::DirectoryExists(setup.data_folder)) Storage::CreateDirectory(setup.data_folder);
    Clock::Set(setup.clock);
    Random::Seed(setup.seed);
    Screen::SetSize(kScreenWidth, kScreenHeight);
    Input::Reset();
    Input::SetScreenSize(kScreenWidth, kScreenHeight);
    // No adverts: a simulated player is never shown one, so no run waits on a stand-in video.
    BridgeTransport::Install(std::make_unique<DesktopSdk>(true));

    RunRecord record;
    record.run = setup.run;
    record.seed = setup.seed;
    record.stage = setup.stage;
    {
        World world;
        PhysicsWorld physics(world);
        UiSystem ui(world);
        EventSystem events(world, ui);
        TweenSystem tweens(world);
        BridgeDelivery bridge(world);
        if (!Templates::LoadScene("Scenes/main")) {
            record.outcome = "error";
            return record;
        }
        // A stage is begun as --stage begins it, once the data are ready (so the run is the one
        // `game --headless --no-ads --autopilot --stage ID --seed K` plays); a campaign goes
        // through the login and the chapter screen as a player does.
        if (setup.stage > 0) world.CreateGameObject("StageEntry")->AddComponent<StageEntry>()->stage = setup.stage;
        GameObject* bot = world.CreateGameObject("AutoPilot");
        AutoPilot* pilot = bot->AddComponent<AutoPilot>();
        pilot->settings.stage = setup.stage;
        pilot->settings.stop_at_result = true;
        pilot->settings.manage_hub = setup.manage_hub;
        pilot->settings.seed = setup.seed;

        const long limit = static_cast<long>(std::lround(kLimitSeconds / kFrameTime));
        long played = 0, frames = 0;
        RunPace pace;
        // The menus and choices pause the game but not the frames: a bot stuck on a screen ends too.
        while (!pilot->finished() && !world.quitRequested() && !QuitSignals::Received() && ++frames <= 3 * limit) {
            world.Tick(kFrameTime);
            if (pilot->runsBegun() == 0 && frames >= kBeginFrames) {
                std::cerr << "run " << setup.run << ": no run began within " << kBeginFrames / 60
                          << " seconds (is the stage a row of the chapter table?)\n";
                record.outcome = "error";
                return record;
            }
            if (pilot->runsBegun() > 0) pace.Observe();
            // Only game time counts towards the limit: choices and the menus before the run do not.
            if (pilot->runsBegun() > 0 && world.timeScale() > 0 && ++played >= limit) break;
        }
        const CopyTimeManager* schedule = CopyTimeManager::Instance();
        record.stage = Define::run.current_copy_id;
        record.seconds = schedule ? schedule->add_second_time : 0;
        record.level = Define::run.current_level;
        record.kills = Define::run.kill_monster_count;
        record.boxes = pilot->tally().boxes;
        const HeroManager* heroes = HeroManager::Instance();
        const HeroAction* hero = heroes ? heroes->GetCurrentHeroAction() : nullptr;
        record.hearts = hero ? std::max(0, static_cast<int>(hero->hero.hp)) : 0;
        pace.Fill(record);
        if (!pilot->finished()) record.outcome = world.quitRequested() ? "error" : "timeout";
        else if (Define::run.is_success) record.outcome = "win";
        else record.outcome = pilot->tally().gave_up ? "quit" : "death";
    }
    return record;
}
