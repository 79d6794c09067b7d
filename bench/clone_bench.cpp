// Cloning what a fight spawns, µs per clone: a monster-like template (a body, an animator and a
// behaviour on the root, a model of five parts below it), a bullet, and a sound-effect player.
// BM_Clone copies the template's prepared prototype (Templates::Instantiate of the path);
// BM_BuildFromJson builds the same object from its parsed file each time, as every clone did before
// prototypes (Templates::Build of the cached document). BM_CloneLive copies a live object, as the
// sound manager copies its "play_one_shot" child. Each iteration also frees the clone, in all three,
// so the World stays the same size, and every 8th runs an empty frame, as the game would between
// spawns (Box2D forgets a freed body's pending broad-phase move only when it steps). The figure
// that matters is BM_Clone beside BM_BuildFromJson.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"

namespace {
// Game behaviours as the templates will carry them: a handful of fields read from the file.
class BenchMonster : public Behaviour {
public:
    int id = 0, hp = 0, xp = 0;
    float speed = 0, repel = 0, model = 1;
    std::string drop;
    void Load(const JsonValue& f) override {
        id = f.Get("id").AsInt();
        hp = f.Get("hp").AsInt();
        xp = f.Get("xp").AsInt();
        speed = f.Get("speed").AsFloat();
        repel = f.Get("repel").AsFloat();
        model = f.Get("model").AsFloat(1);
        drop = f.Get("drop").AsString();
    }
};
class BenchBullet : public Behaviour {
public:
    float attack = 0, current_speed = 0, burn_rota = 0, frozen_rota = 0;
    int penetrate = 0;
    void Load(const JsonValue& f) override {
        attack = f.Get("attack").AsFloat();
        current_speed = f.Get("current_speed").AsFloat();
        burn_rota = f.Get("burn_rota").AsFloat();
        frozen_rota = f.Get("frozen_rota").AsFloat();
        penetrate = f.Get("penetrate").AsInt();
    }
};
}  // namespace
REGISTER_COMPONENT(BenchMonster)
REGISTER_COMPONENT(BenchBullet)

namespace {
const char* const kMonster = R"({"name":"1001","layer":10,"components":[
    {"type":"Rigidbody","freezeRotation":true,"mass":1},
    {"type":"SphereCollider","radius":0.6},
    {"type":"BenchMonster","id":1001,"hp":30,"xp":2,"speed":2.5,"repel":1,"model":1.2,"drop":"box1"},
    {"type":"Animator","parameters":{"play":1},"states":[
      {"name":"walk","when":{"play":1},"clips":[{"preset":"walk","target":"model","amount":[0,0.2,0]}]},
      {"name":"dead","when":{"play":0},"clips":[{"preset":"fall","target":"model"}]}]}],
  "children":[{"name":"model","position":[0,0,0],"children":[
    {"name":"body","position":[0,1,0],"scale":[1,1.2,1],"components":[{"type":"MeshRenderer","mesh":"capsule","color":[0.5,0.7,0.3,1]}]},
    {"name":"head","position":[0,2.1,0],"scale":[0.7,0.7,0.7],"components":[{"type":"MeshRenderer","mesh":"sphere","color":[0.6,0.8,0.4,1]}]},
    {"name":"arm_l","position":[-0.6,1.2,0],"scale":[0.2,0.8,0.2],"components":[{"type":"MeshRenderer","mesh":"box"}]},
    {"name":"arm_r","position":[0.6,1.2,0],"scale":[0.2,0.8,0.2],"components":[{"type":"MeshRenderer","mesh":"box"}]},
    {"name":"eye","position":[0,2.2,0.3],"scale":[0.2,0.2,0.2],"components":[{"type":"MeshRenderer","mesh":"sphere","color":[1,0,0,1]}]}]}]})";

const char* const kBullet = R"({"name":"bullet2","layer":8,"scale":[0.3,0.3,0.3],"components":[
    {"type":"Rigidbody","isKinematic":true},
    {"type":"SphereCollider","radius":0.5,"isTrigger":true},
    {"type":"MeshRenderer","mesh":"sphere","color":[1,0.9,0.3,1]},
    {"type":"BenchBullet","attack":10,"current_speed":30,"penetrate":1}]})";

const char* const kPlayer = R"({"name":"play_one_shot","components":[{"type":"AudioSource","volume":0.8}]})";

const char* const kPaths[] = {"Bench/monster", "Bench/bullet", "Bench/play_one_shot"};

// The templates live in a folder of their own for the run.
struct Files {
    std::filesystem::path dir;
    Files() {
        dir = std::filesystem::temp_directory_path() / ("clone_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Bench");
        std::ofstream(dir / "Bench/monster.json") << kMonster;
        std::ofstream(dir / "Bench/bullet.json") << kBullet;
        std::ofstream(dir / "Bench/play_one_shot.json") << kPlayer;
        Resources::SetRoots({dir.string()});
        Audio::UseNullBackend();
    }
    ~Files() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
Files& TheFiles() {
    static Files files;
    return files;
}

void SetLabel(benchmark::State& state) { state.SetLabel(kPaths[state.range(0)]); }

void Settle(World& world, long& n) {
    if (++n % 8 == 0) world.Tick(World::kFixedDeltaTime);
}

void BM_Clone(benchmark::State& state) {
    TheFiles();
    World world;
    PhysicsWorld physics(world, CollisionMatrix::All());
    const char* path = kPaths[state.range(0)];
    world.DestroyImmediate(Templates::Instantiate(path));  // the prototype is made here
    long n = 0;
    for (auto _ : state) {
        GameObject* go = Templates::Instantiate(path);
        benchmark::DoNotOptimize(go);
        world.DestroyImmediate(go);
        Settle(world, n);
    }
    SetLabel(state);
}
BENCHMARK(BM_Clone)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_BuildFromJson(benchmark::State& state) {
    TheFiles();
    World world;
    PhysicsWorld physics(world, CollisionMatrix::All());
    auto doc = Resources::LoadJson(kPaths[state.range(0)]);
    if (!doc) std::abort();
    long n = 0;
    for (auto _ : state) {
        GameObject* go = Templates::Build(doc, doc->Root(), nullptr, "bench");
        benchmark::DoNotOptimize(go);
        world.DestroyImmediate(go);
        Settle(world, n);
    }
    SetLabel(state);
}
BENCHMARK(BM_BuildFromJson)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_CloneLive(benchmark::State& state) {
    TheFiles();
    World world;
    PhysicsWorld physics(world, CollisionMatrix::All());
    GameObject* original = Templates::Instantiate(kPaths[state.range(0)]);
    long n = 0;
    for (auto _ : state) {
        GameObject* go = Templates::Instantiate(original);
        benchmark::DoNotOptimize(go);
        world.DestroyImmediate(go);
        Settle(world, n);
    }
    SetLabel(state);
}
BENCHMARK(BM_CloneLive)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
