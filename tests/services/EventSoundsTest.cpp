// What the player hears in a real run on the shipped scene: each event of a run plays its own
// sound, a crowd's hits thin out and never add up past full scale, gems climb a note per pickup
// within a streak, and with effects switched off none of it plays.

#include <functional>
#include <set>

#include "../ui/RunScreenFixture.h"

#include "battle/BoxQueue.h"
#include "battle/CopyTimeManager.h"
#include "battle/GemManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/GlobalAction.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/Collider.h"
#include "services/SoundManager.h"

namespace {
using Kind = NullAudioBackend::Event::Kind;

class EventSoundsTest : public RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        backend_ = Audio::UseNullBackend();
        world_->AddSystem(Audio::FrameSystem());
        WriteSave();
        BeginRun();
        CloseAdvert();
        ASSERT_NE(SoundManager::Instance(), nullptr);
        ASSERT_TRUE(SoundManager::Instance()->is_play_sound) << "a new save has effects on";
    }
    void TearDown() override {
        world_->RemoveSystem(Audio::FrameSystem());
        RunScreenFixture::TearDown();
    }
    // The clips started since the record was last cleared, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& e : backend_->events())
            if (e.kind == Kind::Play && e.clip != "Sound/bgm") out.emplace_back(e.clip);
        return out;
    }
    int PlayedStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : Played()) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    // What sounds now, the loudest samples at their volumes, summed.
    float Summed() const {
        float sum = 0;
        for (const auto& v : backend_->voices()) sum += v.clip->peak() * v.volume;
        return sum;
    }
    MonsterAction* Monster(Vector3 at) {
        GameObject* m = MonsterManager::Instance()->Create(101, "");
        if (!m) return nullptr;
        m->transform()->SetPosition(at);
        auto* action = m->GetComponent<MonsterAction>();
        action->current_speed = 0;
        return action;
    }
    void Gem() {
        GemManager* gems = GemManager::Instance();
        gems->CollectGemCallBack(0.001f, gems->CreateGem(Vector3(40, 0, 40), 0.001f, ""));
    }

    NullAudioBackend* backend_ = nullptr;
};
}  // namespace

TEST_F(EventSoundsTest, EachEventOfARunPlaysItsOwnSound) {
    struct Case {
        const char* event;
        std::function<void()> happen;
        const char* clip;  // a prefix: variants end in their number
    };
    const Case cases[] = {
        {"a monster takes a hit", [this] { Monster(Vector3(30, 0, 30))->BeAttacked(1, 0, 0); }, "Sound/monster_hit_"},
        {"a monster dies", [this] { Monster(Vector3(30, 0, 30))->SetHp(1e9f, 0); }, "Sound/monster_death"},
        {"a gem reaches the hero", [this] { Gem(); }, "Sound/gem_1"},
        {"a level is gained",
         [] {
             GemManager* gems = GemManager::Instance();
             gems->CollectGemCallBack(1e6f, gems->CreateGem(Vector3(40, 0, 40), 1e6f, ""));
         },
         "Sound/level_up"},
        {"a box opens", [] { BoxQueue::Open({2025}, 1); }, "Sound/box_open"},
        {"the run ends in death",
         [] {
             Define::run.is_game_over = true;
             Define::run.is_success = false;
             UIMainManager::Instance()->GameOver();
         },
         "Sound/defeat"},
        {"the run ends in an escape",
         [] {
             // The death's result screen is shown once per run end: gone before this run's end.
             UIMainManager::Instance()->ClosePanel(Define::PanelName::ResultPanel);
             Define::run.is_game_over = true;
             Define::run.is_success = true;
             UIMainManager::Instance()->GameOver();
         },
         "Sound/escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        TickSeconds(1.1);  // whatever sounded before has ended
        backend_->ClearEvents();
        c.happen();
        Tick();
        EXPECT_EQ(PlayedStartingWith(c.clip), 1) << "played: " << ::testing::PrintToString(Played());
    }
}

TEST_F(EventSoundsTest, AHurtHeroGroansItsHeartbeatStartsAtTheLastHeartAndDeathIsItsOwnSound) {
    HeroAction* hero = Hero();
    ASSERT_NE(hero, nullptr);
    struct Heard {
        int hurt, heartbeat, death;
        bool operator==(const Heard&) const = default;
    };
    auto print = [](const std::vector<Heard>& v) {
        std::string out;
        for (const Heard& h : v) out += "(" + std::to_string(h.hurt) + std::to_string(h.heartbeat) + std::to_string(h.death) + ")";
        return out;
    };
    std::vector<Heard> heard;
    for (float hp : {3.0f, 2.0f, 1.0f}) {
        TickSeconds(0.4);  // the last groan has ended
        hero->is_ineffective = false;
        hero->hero.hp = hp;
        backend_->ClearEvents();
        GameObject* monster = MonsterManager::Instance()->Create(101, "");
        ASSERT_NE(monster, nullptr);
        hero->OnCollisionEnter(monster->GetComponent<Collider>());
        Tick();
        heard.push_back({PlayedStartingWith("Sound/hero_hurt"), PlayedStartingWith("Sound/low_health"),
                         PlayedStartingWith("Sound/death")});
    }
    // From three hearts to two: hurt; from two to the last: hurt and heartbeat; the last lost: death.
    EXPECT_TRUE((heard == std::vector<Heard>{{1, 0, 0}, {1, 1, 0}, {0, 0, 1}})) << print(heard);
}

TEST_F(EventSoundsTest, AFirstBossGroupAnnouncesItselfAtTheMinute) {
    CopyTimeManager* schedule = CopyTimeManager::Instance();
    ASSERT_NE(schedule, nullptr);
    int announced = -1;
    auto token = GlobalAction::BossArrivalAction.Subscribe([&announced](int s) { announced = s; });
    // Stage 52001 brings its first boss group at minute one. The test is about the boss, not the crowd.
    Hero()->hero.hp = 1000;
    for (int s = 0; s < 70 && schedule->add_second_time < 59; ++s) TickSeconds(1);
    ASSERT_EQ(schedule->add_second_time, 59);
    backend_->ClearEvents();
    TickSeconds(2);
    GlobalAction::BossArrivalAction.Unsubscribe(token);
    EXPECT_EQ(PlayedStartingWith("Sound/boss_arrival"), 1);
    EXPECT_EQ(announced, 60);
}

TEST_F(EventSoundsTest, ACrowdsHitsThinOutAndNeverSumPastFullScale) {
    std::vector<MonsterAction*> crowd;
    for (int i = 0; i < 40; ++i) crowd.push_back(Monster(Vector3(30 + i, 0, 30)));
    backend_->ClearEvents();
    float loudest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        for (MonsterAction* m : crowd) m->BeAttacked(0.001f, 0, 0);
        loudest = std::max(loudest, Summed());
        Tick();
    }
    const int hits = PlayedStartingWith("Sound/monster_hit_");
    // 2400 hits in a second: the gap between starts lets at most one a few frames through.
    EXPECT_GE(hits, 10);
    EXPECT_LE(hits, 26);
    EXPECT_LE(loudest, SoundManager::kCeiling + 1e-4f);
    EXPECT_LE(SoundManager::Instance()->Level(), SoundManager::kCeiling + 1e-4f);
    // More than one pitch is heard.
    std::set<std::string> pitches;
    for (const std::string& c : Played()) pitches.insert(c);
    EXPECT_GE(pitches.size(), 2u);
}

TEST_F(EventSoundsTest, ACrowdsHitsDeathsAndGemsAlwaysLeaveRoomForTheGun) {
    std::vector<MonsterAction*> crowd;
    for (int i = 0; i < 40; ++i) crowd.push_back(Monster(Vector3(30 + i, 0, 30)));
    SoundManager* sound = SoundManager::Instance();
    const SoundManager::Mix* shot = sound->mix_list.Find(static_cast<int>(Define::SoundIndex::shotgun));
    ASSERT_NE(shot, nullptr);
    for (int frame = 0; frame < 30; ++frame) {
        for (MonsterAction* m : crowd) m->BeAttacked(0.001f, 0, 0);
        Gem();
        crowd[frame]->SetHp(1e9f, 0);
        Tick();
    }
    backend_->ClearEvents();
    sound->PlaySceneSound(Define::SoundIndex::shotgun);
    ASSERT_EQ(backend_->CountPlays("Sound/shotgun"), 1);
    EXPECT_FLOAT_EQ(backend_->events().back().volume, shot->volume) << "the shot sounds at its own volume";
    EXPECT_LE(Summed(), SoundManager::kCeiling + 1e-4f);
    // And while the shot sounds, the crowd is still heard.
    Tick(4);
    backend_->ClearEvents();
    crowd[35]->BeAttacked(0.001f, 0, 0);
    ASSERT_EQ(PlayedStartingWith("Sound/monster_hit_"), 1);
    EXPECT_GT(backend_->events().back().volume, 0.1f);
    EXPECT_LE(Summed(), SoundManager::kCeiling + 1e-4f);
}

TEST_F(EventSoundsTest, EverythingAtOnceIsHeldBelowFullScale) {
    // The worst moment: every effect of the game asked for in one frame, over the music.
    SoundManager* sound = SoundManager::Instance();
    for (int round = 0; round < 3; ++round)
        for (int index = 1; index <= static_cast<int>(Define::SoundIndex::defeat); ++index) sound->PlaySceneSound(index);
    EXPECT_LE(Summed(), SoundManager::kCeiling + 1e-4f);
    EXPECT_GT(Summed(), 0.5f) << "the room is used, not left empty";
}

TEST_F(EventSoundsTest, GemsClimbANotePerPickupWithinAStreakAndStartLowAfterAPause) {
    std::vector<std::string> heard;
    for (int gem = 0; gem < 10; ++gem) {
        backend_->ClearEvents();
        Gem();
        Tick(4);  // a gem every four frames: past the gap between starts, within the streak
        for (const std::string& c : Played()) heard.push_back(c);
    }
    TickSeconds(1);
    backend_->ClearEvents();
    Gem();
    for (const std::string& c : Played()) heard.push_back(c);
    EXPECT_EQ(heard, (std::vector<std::string>{"Sound/gem_1", "Sound/gem_2", "Sound/gem_3", "Sound/gem_4", "Sound/gem_5",
                                               "Sound/gem_6", "Sound/gem_7", "Sound/gem_8", "Sound/gem_8", "Sound/gem_8",
                                               "Sound/gem_1"}));
}

TEST_F(EventSoundsTest, WithEffectsOffNoEventSounds) {
    SoundManager::Instance()->is_play_sound = false;
    backend_->ClearEvents();
    Monster(Vector3(30, 0, 30))->SetHp(1e9f, 0);
    Gem();
    BoxQueue::Open({2025}, 1);
    Tick();
    EXPECT_EQ(Played(), std::vector<std::string>{});
}
