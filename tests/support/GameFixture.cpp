/*
 * Builds a headless game around each test and takes it down again. SetUp resets the process-wide
 * state, lets a suite add its files through PrepareResources, and makes the World last; TearDown
 * drops the World first and then resets that state again, so one test does not leak into the next.
 * Between the two, tests write resources, step frames and read the captured log.
 */
#include "support/GameFixture.h"

#include <filesystem>
#include <fstream>

#include "battle/BoxQueue.h"
#include "data/Define.h"
#include "data/GameDataManager.h"
#include "data/Needed.h"
#include "data/PoolUtil.h"
#include "data/TimeScaleUtil.h"
#include "platform/audio/Audio.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/storage/Storage.h"

void GameFixture::SetUp() {
    std::filesystem::create_directories(res_.path() / "Json");
    Resources::SetRoots(ResourceRoots());
    Resources::ClearCache();
    Layers::Load();
    Storage::SetDataFolder((data_.path() / "save").string());
    Clock::Set({2026, 12, 23, 10, 30, 0});
    Random::Seed(seed_);
    ResetRunState();
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
    Input::Reset();
    PoolUtil::Instance().Clear();
    BoxQueue::Clear();
    BridgeTransport::Install(nullptr);  // a fresh desktop stand-in: nothing sent yet
    sound_ = Audio::UseNullBackend();
    Needed::Forget();
    Log::BeginCapture();
    Log::SetConsoleDebug(false);
    // Runs with the folders set and the log already captured, so a suite's files are in place
    // before the World exists and lines logged meanwhile count.
    PrepareResources();
    world_ = std::make_unique<World>();
}

void GameFixture::TearDown() {
    DropWorld();
    Audio::UseNullBackend();
    sound_ = nullptr;
    BridgeTransport::Install(nullptr);
    PoolUtil::Instance().Clear();
    BoxQueue::Clear();
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
    ResetRunState();
    Log::EndCapture();
    Log::SetConsoleDebug(true);
    Clock::Reset();
    Resources::ClearCache();
}

std::vector<std::string> GameFixture::ResourceRoots() { return {res_.str(), GAME_SOURCE_RES, GeneratedArt()}; }

std::string GameFixture::GeneratedArt() {
    return (std::filesystem::path(GAME_BINARY).parent_path() / "res_gen").string();
}

void GameFixture::ResetRunState() {
    Define::run = RunState{};
    Define::hero_layer = Define::monster_layer = Define::bullet_layer = Define::gem_layer = 0;
    Define::lock_layer = Define::map_layer = Define::box_layer = 0;
}

void GameFixture::AddPhysics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*world_);
}

// PhysicsWorld was built on a reference to the World, so it must go first.
void GameFixture::DropWorld() {
    physics_.reset();
    world_.reset();
}

void GameFixture::WriteTable(const std::string& name, const std::string& text) {
    WriteResource("Json/" + name + ".json", text);
}

// Missing folders on the way are made. The temporary stream closes at the end of its statement, so
// the file is complete before the cache is cleared, and a rewrite in mid-test is read afresh.
void GameFixture::WriteResource(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((res_.path() / relative).parent_path());
    std::ofstream(res_.path() / relative) << text;
    Resources::ClearCache();
}

// A failed ASSERT returns from this helper alone; the calling test runs on unless it checks for
// the failure.
void GameFixture::LoadMainScene() { ASSERT_TRUE(Templates::LoadScene("Scenes/main")); }

void GameFixture::Tick(int frames) {
    for (int i = 0; i < frames; ++i) world_->Tick(kFrame);
}

// Rounds to the nearest frame: 0.3 s gives 18 frames, 0.02 s (1.2 frames) gives 1, and less than
// half a frame gives none.
void GameFixture::TickSeconds(double seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5)); }

std::string GameFixture::SavePath() const { return (data_.path() / "save" / "GameData.json").string(); }

void GameFixture::FlushSave() {
    if (GameDataManager* save = GameDataManager::Instance()) save->Flush();
}

bool GameFixture::Logged(const std::string& line) { return CountLogged(line) > 0; }

// Matches whole lines, not parts of them.
int GameFixture::CountLogged(const std::string& line) {
    int n = 0;
    for (const auto& l : Log::Captured()) n += l == line;
    return n;
}

std::vector<std::string> GameFixture::LinesAmong(const std::vector<std::string>& wanted) {
    std::vector<std::string> seen;
    for (const auto& line : Log::Captured())
        for (const auto& w : wanted)
            if (line == w) seen.push_back(line);
    return seen;
}
