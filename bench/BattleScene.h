#pragma once
// BattleScene is the run at the cap that the battlefield benchmarks share: the real main scene (every
// manager, the hero, the interface laid out but not drawn) with a stage begun, 301 monsters crowding
// the hero, 200 bullets in flight, 500 gems on the ground, monsters burning, frozen and knocked back
// by the hits, damage numbers, sparks, embers and frost showing. It is warmed up once per program
// (18 s of play) so pools and routine frames are full; Tick() plays one more 0.02 s tick, feeding
// the bullets first.
//
// The bullets are fed the way the hero's gun fires them (from the pool, the same setters, Init):
// one in eight leaves the hero outward through the crowd and hits, the others cross the field at
// 30 to 45 units from the hero until they fly out of range. Every tenth bullet burns and every
// fifteenth freezes what it hits; every fourth is a critical. Monsters are given hit points enough
// never to die and the hero holds its ground, so the scene stays at the cap.

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "battle/GemManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/Define.h"
#include "data/PoolUtil.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/TweenSystem.h"
#include "platform/widgets/UiSystem.h"
#include "battle/BulletAction.h"
#include "run/GameMainManager.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"

namespace battle_scene {
constexpr float kTick = World::kFixedDeltaTime;
constexpr int kMonsters = 301;
constexpr int kBullets = 200;
constexpr int kGems = 500;
constexpr int kWarmUpTicks = 3000;  // 60 s: the crowd closes in, pools and routine frames fill up to their peak

inline std::filesystem::path ExeDir() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

// Resources, storage, log and layers, set before the world and its physics read them.
struct Services {
    Services() {
        Screen::SetSize(540, 960);
        const std::filesystem::path exe = ExeDir();
        Resources::SetRoots({(exe / "res").string(), (exe / "res_gen").string()});
        Log::SetConsoleDebug(false);
        Storage::SetDataFolder(
            (std::filesystem::temp_directory_path() / ("game_tick_bench_" + std::to_string(getpid()))).string());
        Random::Seed(5);
        Layers::Load();
    }
};

// The run: the main scene started, a stage begun, the crowd, the gems and the bullets.
struct Battle {
    Services services;
    World world;
    PhysicsWorld physics{world};
    ParticleSystem particles{world};
    UiSystem ui{world};
    EventSystem events{world, ui};
    TweenSystem tweens{world};
    GameObject* hero = nullptr;
    struct Shot {
        BulletAction* bullet = nullptr;
        bool inward = false;
    };
    std::vector<Shot> shots;
    std::mt19937 rng{20261224};
    long serial = 0;  // bullets fired so far
    std::string error;

    Battle() {
        if (!Templates::LoadScene("Scenes/main")) {
            error = "the main scene did not load";
            return;
        }
        for (int i = 0; i < 40; ++i) world.Tick(kTick);
        GameMainManager* run = GameMainManager::Instance();
        if (!run || !HeroManager::Instance()) {
            error = "no run controller or hero manager";
            return;
        }
        run->BeginGame();
        hero = HeroManager::Instance()->GetCurrentHero();
        if (!hero) {
            error = "no hero";
            return;
        }
        // A hero that outlives the crowd, and monsters that outlive the bullets: the scene stays put.
        hero->GetComponent<HeroAction>()->hero.hp = 1e9f;
        // The hero holds its ground (a player would walk; here the crowd must stay where it is).
        hero->GetComponent<Rigidbody>()->SetIsKinematic(true);
        Define::run.current_level = 50;
        Define::run.copy_hp = 100000000;
        MonsterManager* roster = MonsterManager::Instance();
        roster->Releax();  // the opening wave came at level 0, with no hit points
        while (roster->GetMonsterList().size() < kMonsters) roster->CreateNormalMonster("101;103;105;107;104;108", 1, 1);
        // Gems over the field the camera sees (so the far-gem sweep leaves them), none within the
        // hero's reach; nothing picks them up here.
        GemManager* gems = GemManager::Instance();
        gems->OpenPickScope(0.01f, true);
        for (int i = 0; i < 3; ++i) world.Tick(kTick);  // the camera settles behind the hero
        std::uniform_real_distribution<float> field(-30, 30);
        while (static_cast<int>(gems->gem_list.size()) < kGems) {
            const Vector3 p(field(rng), 0, field(rng));
            if (glm::length(Vector2(p.x, p.z)) > 4 && !GemManager::IsFarOffScreen(p)) gems->CreateGem(p, 1, "");
        }
        shots.resize(kBullets);
        for (int i = 0; i < kBullets; ++i) shots[i].inward = i % 8 == 0;
        for (int i = 0; i < kWarmUpTicks; ++i) Tick();
        if (Define::run.is_pause || Define::run.is_game_over) error = "the run stopped during the warm-up";
    }

    // Fires bullet `i` again once it has gone back to the pool, as the gun does.
    void Feed() {
        std::uniform_real_distribution<float> angle(0, 2 * Math::kPi), radius(30, 45);
        for (Shot& shot : shots) {
            if (shot.bullet && shot.bullet->gameObject()->activeSelf()) continue;
            GameObject* g = PoolUtil::Instance().GetObject("bullet2");
            if (!g) g = Templates::Instantiate("Bullet/bullet2");
            auto* b = g->GetComponent<BulletAction>();
            const float a = angle(rng);
            const Vector3 out(std::cos(a), 0, std::sin(a));
            if (shot.inward) {
                g->transform()->SetPosition(hero->transform()->position() + Vector3(0, 1, 0));
                g->transform()->SetRotation(Math::LookRotation(out));
            } else {
                // Across the field, tangent to a circle around the hero.
                g->transform()->SetPosition(hero->transform()->position() + out * radius(rng) + Vector3(0, 1, 0));
                g->transform()->SetRotation(Math::LookRotation(Vector3(-out.z, 0, out.x)));
            }
            ++serial;
            b->SetProperty(1, 1.5f, serial % 10 == 0 ? 100.0f : 0.0f, serial % 15 == 0 ? 100.0f : 0.0f, 0, 0, 0);
            b->SetRepel(0, 0);
            b->SetLastBullet(false, 0);
            b->SetLightning(0, 0);
            b->SetCriticalRota(serial % 4 == 0 ? 100.0f : 0.0f);
            b->Init(hero, hero->GetComponent<HeroAction>()->hero.critical_num);
            shot.bullet = b;
        }
    }

    void Tick() {
        Feed();
        world.Tick(kTick);
    }

    static Battle& Get() {
        static Battle battle;
        return battle;
    }
};
}  // namespace battle_scene
