/*
 * Start collects the root objects named "Crowd" into monsters_ and fills the number pool; Update
 * then runs the fight frame by frame. Hit and the freeze step only start timers on a monster,
 * Update counts them down, and Paint works out the colours from whatever is still running. Every
 * random draw made here uses the Visual stream. Neither vector grows after Start, so the
 * references handed to Hit and Paint stay valid.
 */
#include "app/sandbox/SandboxBattle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/sandbox/SandboxChaser.h"
#include "platform/json/JsonValue.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Particles.h"
#include "platform/render/WorldSprite.h"
#include "platform/render/WorldText.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

REGISTER_COMPONENT(SandboxBattle);

namespace {
// These four are in seconds.
constexpr float kFlash = 0.08f;
constexpr float kNumberLife = 0.7f;
constexpr float kDeadFor = 1.2f;
constexpr float kFrozenFor = 3.0f;
const Color kBurnTint(1.0f, 0.55f, 0.15f, 1);
const Color kIceTint(0.78f, 0.93f, 1.0f, 1);

float Visual(float a, float b) { return Random::Range(a, b, Random::Stream::Visual); }

// Blends from a (t = 0) to b (t = 1) and keeps the alpha of a.
Color Mix(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a);
}
}  // namespace

void SandboxBattle::Load(const JsonValue& f) {
    player = f.Get("player").AsString(player);
    hits_per_second = f.Get("hits_per_second").AsFloat(hits_per_second);
    critical_chance = f.Get("critical_chance").AsFloat(critical_chance);
    // At least 1, because Hit takes a remainder by it and zero would be a division by zero.
    kill_every = std::max(1, f.Get("kill_every").AsInt(kill_every));
    burning = f.Get("burning").AsInt(burning);
    // At least 1, because ShowNumber indexes the pool and wraps by its size.
    numbers = std::max(1, f.Get("numbers").AsInt(numbers));
    range = f.Get("range").AsFloat(range);
}

void SandboxBattle::Start() {
    World* world = gameObject()->world();
    player_ = world->Find(player);
    for (GameObject* root : world->roots()) {
        if (root->name() != "Crowd") continue;
        Monster m;
        m.root = root;
        GameObject* model = root->Find("model");
        m.model = model;
        m.chaser = root->GetComponent<SandboxChaser>();
        // Remembered because freezing sets the chaser's speed to 0 and thawing has to put it back.
        m.speed = m.chaser ? m.chaser->speed : 0;
        // Every part of the model, to tint them together.
        std::vector<GameObject*> open{model ? model : root};
        // Walks the whole subtree with a stack; parts and colours are filled in step, so the same
        // index means the same renderer in both.
        while (!open.empty()) {
            GameObject* g = open.back();
            open.pop_back();
            if (auto* r = g->GetComponent<MeshRenderer>()) {
                m.parts.push_back(r);
                m.colours.push_back(r->color());
            }
            for (GameObject* c : g->children()) open.push_back(c);
        }
        GameObject* gem = world->CreateGameObject("Gem", gameObject());
        m.gem = gem->AddComponent<WorldSprite>();
        // The monster is not in the list yet, so the first gets gem_1, the fourth gem_4 and the
        // fifth gem_1 again.
        m.gem->SetSprite("Texture/items", "gem_" + std::to_string(monsters_.size() % 4 + 1) + ".png");
        m.gem->SetSize(Vector2(0, 0.9f));
        m.gem->SetEnabled(false);
        if (static_cast<int>(monsters_.size()) < burning) {
            m.burning = true;
            auto* embers = (model ? model : root)->AddComponent<ParticleEmitter>();
            embers->SetPreset("burning_embers");
            embers->SetOffset(Vector3(0, 0.3f, 0));
        }
        monsters_.push_back(std::move(m));
    }
    for (int i = 0; i < numbers; ++i) {
        GameObject* g = world->CreateGameObject("Number", gameObject());
        auto* text = g->AddComponent<WorldText>();
        text->SetEnabled(false);
        // An age beyond kNumberLife marks the slot as idle, so Update passes over it until
        // ShowNumber sets it to 0.
        numbers_.push_back({text, Vector3(0), 1e9f, 1});
    }
    spark_ = Particles::Find("hit_spark");
    burst_ = Particles::Find("death_burst");
    flash_ = Particles::Find("muzzle_flash");
    frost_ = Particles::Find("frost");
}

void SandboxBattle::Update() {
    const float dt = Time::deltaTime();
    GameObject* body = player_.Get();
    // Without the player nothing below runs, so the timers stand still as well.
    if (!body) return;
    const Vector3 hero = body->transform()->position();

    // Fractions of a hit carry over: 12 hits a second at 60 frames add 0.2 a frame, about one shot
    // every fifth frame, and a long frame pays out several.
    owed_ += hits_per_second * dt;
    while (owed_ >= 1) {
        // Paid before the search, so a hit that finds no monster is dropped and the loop still
        // ends.
        owed_ -= 1;
        // A random monster in range, alive and visible: a few tries, then give up this hit.
        for (int tries = 0; tries < 8 && !monsters_.empty(); ++tries) {
            Monster& m = monsters_[static_cast<size_t>(Random::Range(0, static_cast<int>(monsters_.size()),
                                                                     Random::Stream::Visual))];
            GameObject* root = m.root.Get();
            if (!root || m.dead > 0) continue;
            Vector3 to = root->transform()->position() - hero;
            // Distance on the ground plane; height does not count.
            if (glm::length(Vector2(to.x, to.z)) > range) continue;
            Hit(m);
            break;
        }
    }

    // One monster at a time turns to ice for a while.
    freeze_timer_ -= dt;
    if (freeze_timer_ <= 0 && !monsters_.empty()) {
        // Three seconds of ice and one of pause, so the last monster has thawed before the next is
        // picked. The timer restarts even if the pick turns out to be dead, and that turn passes
        // without ice.
        freeze_timer_ = kFrozenFor + 1;
        Monster& m = monsters_[static_cast<size_t>(
            Random::Range(burning, std::max(burning + 1, static_cast<int>(monsters_.size())), Random::Stream::Visual))];
        if (m.dead <= 0 && m.frozen <= 0) {
            m.frozen = kFrozenFor;
            if (m.chaser) m.chaser->speed = 0;
            if (GameObject* root = m.root.Get())
                Particles::Burst(frost_, root->transform()->position() + Vector3(0, 0.6f, 0));
        }
    }

    const float t = static_cast<float>(Time::time());
    for (Monster& m : monsters_) {
        if (m.flash > 0) m.flash -= dt;
        if (m.dead > 0) {
            m.dead -= dt;
            // The gem bobs where the monster fell until it comes back.
            m.gem->transform()->SetLocalPosition(m.fell + Vector3(0, 0.7f + 0.15f * std::sin(t * 5), 0));
            if (m.dead <= 0) {
                m.gem->SetEnabled(false);
                if (GameObject* model = m.model.Get()) model->SetActive(true);
            }
        }
        if (m.frozen > 0) {
            m.frozen -= dt;
            // The chance of dt * 6 per frame gives about six puffs a second at any usual frame
            // rate.
            GameObject* root = m.root.Get();
            // Frost keeps settling on it while it stands.
            if (root && Random::Value(Random::Stream::Visual) < dt * 6)
                Particles::Emit(frost_, root->transform()->position() + Vector3(0, 0.8f, 0), Vector3(0, 1, 0), 1);
            // Reached once, in the frame the ice runs out.
            if (m.frozen <= 0 && m.chaser) m.chaser->speed = m.speed;
        }
        // Painted after the countdowns, so an effect that ended in this frame no longer shows.
        Paint(m, t);
    }

    for (Number& n : numbers_) {
        if (n.age > kNumberLife) continue;
        n.age += dt;
        if (n.age > kNumberLife) {
            n.text->SetEnabled(false);
            continue;
        }
        // Pops to 1.6 times and back in a quarter of a second, rises a unit, fades over its last 0.3 s.
        const float pop = n.age < 0.25f ? 1 + 0.6f * std::sin(n.age / 0.25f * Math::kPi) : 1;
        n.text->transform()->SetLocalScale(Vector3(pop));
        // Fast at first, then slowing: halfway through its life, at 0.35 s, the number has already
        // risen 0.75 of the unit.
        const float rise = 1 - (1 - n.age / kNumberLife) * (1 - n.age / kNumberLife);
        n.text->transform()->SetLocalPosition(n.start + Vector3(0, rise, 0));
        // Stays at full alpha until 0.4 s; at 0.55 s it is 0.15 / 0.3, or half.
        n.text->SetAlpha(std::min(1.0f, (kNumberLife - n.age) / 0.3f));
    }
}

// The caller must have checked that the monster's root and the player exist, as Update does;
// neither is tested here.
void SandboxBattle::Hit(Monster& m) {
    GameObject* root = m.root.Get();
    GameObject* body = player_.Get();
    const Vector3 at = root->transform()->position();
    const Vector3 from = body->transform()->position();
    Vector3 away = at - from;
    away.y = 0;
    // When both stand on the same spot there is no direction to normalize, so +z stands in.
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vector3(0, 0, 1);
    Particles::Burst(flash_, from + away * 0.7f + Vector3(0, 0.3f, 0), away);
    Particles::Burst(spark_, at + Vector3(0, 0.5f, 0) - away * 0.5f, -away + Vector3(0, 0.6f, 0));
    m.flash = kFlash;
    const bool critical = Random::Value(Random::Stream::Visual) < critical_chance;
    // Cut down to one decimal, so 12.37 becomes 12.3, and a critical makes that 24.6.
    float amount = std::floor(Visual(8, 40) * 10) / 10;
    if (critical) amount *= 2;
    // A little to either side, so numbers of quick hits on one monster do not stack exactly.
    ShowNumber(at + Vector3(Visual(-0.6f, 0.6f), 2.2f, 0), amount, critical);
    // Monsters have no hit points: the count runs over the whole crowd, and with kill_every at 7
    // the 7th, 14th and 21st hits kill whichever monster they land on.
    if (++hits_ % kill_every == 0) {
        Particles::Burst(burst_, at + Vector3(0, 0.5f, 0));
        m.dead = kDeadFor;
        m.flash = 0;
        // Only the model is hidden, and the root's chaser is not stopped, so the monster comes
        // back wherever its root has got to while the gem stays here.
        m.fell = at;
        m.gem->SetEnabled(true);
        if (GameObject* model = m.model.Get()) model->SetActive(false);
    }
}

// Starts from the stored colours each time, so tints never pile up. The order decides what wins:
// ice goes over fire, and a flash replaces both.
void SandboxBattle::Paint(Monster& m, float t) {
    for (size_t i = 0; i < m.parts.size(); ++i) {
        MeshRenderer* r = m.parts[i];
        Color c = m.colours[i];
        float emission = 0;
        if (m.burning) {
            // Burning flickers orange.
            float flicker = 0.45f + 0.25f * std::sin(t * 23 + static_cast<float>(i)) * std::sin(t * 7.3f);
            // The flicker lies between 0.2 and 0.7, and the part's index shifts its phase so the
            // parts do not pulse together.
            c = Mix(c, kBurnTint, flicker);
            emission = 0.25f;
        }
        if (m.frozen > 0) {
            c = Mix(c, kIceTint, 0.75f);
            emission = 0.2f;
        }
        if (m.flash > 0) {
            c = Color::White();
            emission = 1;
        }
        r->SetColor(c);
        r->material().SetEmission(emission);
    }
}

void SandboxBattle::ShowNumber(const Vector3& where, float amount, bool critical) {
    Number& n = numbers_[next_number_];
    // The pool is a ring that takes its oldest slot next. At 12 hits a second and 0.7 s of life
    // only about nine numbers show at once, far fewer than the default 100.
    next_number_ = (next_number_ + 1) % numbers_.size();
    char text[16];
    // "%g" drops a trailing zero, so 24.0 reads "24".
    std::snprintf(text, sizeof text, "%g", amount);
    n.text->SetText(text);
    n.text->SetEnabled(true);
    n.text->SetColor(critical ? Color(1, 0.18f, 0.15f, 1) : Color::White());
    // Every number is ringed dark so it reads over bright monsters; criticals are red and larger.
    n.text->SetOutline(true);
    n.text->SetSize(critical ? 1.35f : 0.95f);
    n.text->SetAlpha(1);
    n.start = where;
    n.age = 0;
    n.text->transform()->SetLocalPosition(where);
}
