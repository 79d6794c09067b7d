// Writing and reading a well-filled save record (a full package, seven dressed items, fragments,
// talents, achievements, skills and chapters), beside RapidJSON parsing and writing the same text as a
// plain document: the baseline shows what the mapping itself adds. BM_SaveToDisk is the whole write
// the game does at the end of a frame with a change (the text, a temporary file, two fsyncs, the
// rename), beside BM_WriteGameData, the text alone: the gap is what the disk costs, and why a
// frame's many changes are written once.

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <unistd.h>

#include <filesystem>

#include "data/GameDataJson.h"
#include "platform/storage/Storage.h"

namespace {
GameData FullRecord() {
    GameData d;
    d.SetDefault();
    d.player_name = "勇者小明";
    d.last_time = "2026-12-23 10:30:00";
    d.coin_num = 123456;
    for (int i = 0; i < 60; ++i) d.equit_local_data_list.Add(3000 + i, EquitLocalData{3000 + i});
    for (int part = 1; part <= 7; ++part) {
        EquitData e;
        e.id = 2000 + part;
        e.name = "精良装备";
        e.src = "攻击提升，生命提升";
        e.icon = "equip_" + std::to_string(part);
        e.part = part;
        e.quality = 5;
        e.att = "120";
        e.hp = "2";
        e.skill = "30001;30002";
        d.equited_data_list.Add(e.id, e);
    }
    for (int i = 0; i < 100; ++i) d.equit_com_local_data_list.Add(6000 + i, EquitComLocalData{6000 + i, i});
    for (int i = 0; i < 18; ++i) d.talent_local_data_list.Add(40001 + i, TalentLocalData{40001 + i, 3, 1, 1, false, true});
    for (int i = 0; i < 30; ++i) d.achievement_local_data_list.Add(70001 + i, AchievementLocalData{70001 + i, i, true, false});
    for (int i = 0; i < 20; ++i) d.skill_local_data_list.Add(30001 + i, SkillLocalData{30001 + i, true, 2});
    for (int i = 1; i <= 4; ++i) d.level_local_data_list.Add(i, LevelLocalData{i, 1, 180, 3});
    return d;
}

const GameData& Record() {
    static const GameData record = FullRecord();
    return record;
}
const std::string& Text() {
    static const std::string text = WriteGameData(Record());
    return text;
}
}  // namespace

static void BM_WriteGameData(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(WriteGameData(Record()));
    state.counters["bytes"] = static_cast<double>(Text().size());
}
BENCHMARK(BM_WriteGameData)->Unit(benchmark::kMicrosecond);

static void BM_SaveToDisk(benchmark::State& state) {
    // Beside the build, on the disk the game's tests use, not in a memory-backed /tmp.
    const std::filesystem::path folder =
        std::filesystem::current_path() / ("save_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "GameData.json").string();
    for (auto _ : state) {
        if (!Storage::WriteTextAtomic(path, WriteGameData(Record()))) state.SkipWithError("write failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

static void BM_ReadGameData(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadGameData(Text()));
}
BENCHMARK(BM_ReadGameData)->Unit(benchmark::kMicrosecond);

// Baselines: the same text through RapidJSON alone.
static void BM_Baseline_RapidJsonWrite(benchmark::State& state) {
    rapidjson::Document doc;
    doc.Parse(Text().c_str());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>> writer(buffer);
        doc.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
}
BENCHMARK(BM_Baseline_RapidJsonWrite)->Unit(benchmark::kMicrosecond);

static void BM_Baseline_RapidJsonParse(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(Text().c_str());
        benchmark::DoNotOptimize(doc.IsObject());
    }
}
BENCHMARK(BM_Baseline_RapidJsonParse)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
