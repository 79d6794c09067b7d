// Start-up's own work, on the shipped tables: reading all fourteen tables into their rows and the
// managers preparing from them, beside a baseline of only reading the fourteen files' text. The
// figure that matters is the whole (tables + preparation) staying well below 50 ms.

#include <benchmark/benchmark.h>

#include "data/GameData.h"
#include "data/JsonNames.h"
#include "data/LoadDataManager.h"
#include "data/SettingManager.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"
#include "platform/scene/World.h"
#include "progress/AchievementManager.h"
#include "progress/LevelManager.h"
#include "progress/TalentManager.h"

namespace {
void UseShippedResources() {
    Log::SetConsoleDebug(false);
    Resources::SetRoots({GAME_SOURCE_RES});
}
}  // namespace

static void BM_Baseline_ReadTableFiles(benchmark::State& state) {
    UseShippedResources();
    for (auto _ : state) {
        size_t bytes = 0;
        for (JsonNames name : kAllJsonNames)
            bytes += Resources::LoadText("Json/" + std::string(JsonNamesToString(name))).value_or("").size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Baseline_ReadTableFiles)->Unit(benchmark::kMillisecond);

static void BM_LoadAllTables(benchmark::State& state) {
    UseShippedResources();
    World world;
    auto* loader = world.CreateGameObject("loader")->AddComponent<LoadDataManager>();
    for (auto _ : state) {
        std::string error;
        if (!loader->LoadAll(&error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

static void BM_LoadAndPrepare(benchmark::State& state) {
    UseShippedResources();
    World world;
    auto* loader = world.CreateGameObject("loader")->AddComponent<LoadDataManager>();
    auto* settings = world.CreateGameObject("settings")->AddComponent<SettingManager>();
    auto* talents = world.CreateGameObject("talents")->AddComponent<TalentManager>();
    auto* achievements = world.CreateGameObject("achievements")->AddComponent<AchievementManager>();
    auto* levels = world.CreateGameObject("levels")->AddComponent<LevelManager>();
    for (auto _ : state) {
        std::string error;
        if (!loader->LoadAll(&error)) state.SkipWithError(error.c_str());
        auto data = std::make_shared<GameData>();
        data->SetDefault();
        settings->DataPrepare();
        talents->DataPrepare(data);
        achievements->DataPrepare(data);
        levels->DataPrepare(data);
        benchmark::DoNotOptimize(data->achievement_local_data_list.Size());
    }
}
BENCHMARK(BM_LoadAndPrepare)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
