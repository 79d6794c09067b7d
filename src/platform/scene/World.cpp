#include "platform/scene/World.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/Behaviour.h"

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

World::World() : previous_(current_) {
    current_ = this;
    objects_.reserve(1024);
    behaviours_.reserve(1024);
    pending_start_.reserve(256);
    start_batch_.reserve(256);
    pending_destroy_.reserve(64);
    invokes_.reserve(64);
}

World::~World() {
    // Tear down root by root so OnDisable/OnDestroy run for everything, as when a scene unloads.
    while (!roots_.empty()) DestroyImmediate(roots_.back());
    prototypes_.Clear();
    routines_.StopEverything();
    // The current world is the newest one alive. One made before this one went (a test starting the
    // game again on a new world, then dropping the old) must not hand a destroyed world back later.
    if (current_ == this) {
        current_ = previous_;
    } else {
        for (World* w = current_; w; w = w->previous_)
            if (w->previous_ == this) {
                w->previous_ = previous_;
                break;
            }
    }
}

GameObject* World::CreateGameObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(this, std::move(name)));
    GameObject* g = owned.get();
    g->world_index_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        g->parent_ = parent;
        parent->children_.push_back(g);
        g->active_in_hierarchy_ = parent->active_in_hierarchy_;
        if (parent->building_) g->building_ = true;
    } else {
        roots_.push_back(g);
        g->active_in_hierarchy_ = true;
    }
    return g;
}

void World::RemoveRoot(GameObject* object) { std::erase(roots_, object); }

void World::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        for (GameObject* c : g->children_) stack.push_back(c);
    }
    pending_destroy_.push_back(object);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    // Deactivate first so OnDisable runs and routines end, then OnDestroy, children before parents' memory.
    if (object->active_in_hierarchy_ && !object->building_) {
        object->active_in_hierarchy_ = false;
        object->RunDeactivation();
        std::vector<GameObject*> stack(object->children_.begin(), object->children_.end());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (g->active_in_hierarchy_) {
                g->active_in_hierarchy_ = false;
                g->RunDeactivation();
            }
            for (GameObject* c : g->children_) stack.push_back(c);
        }
    }
    if (object->parent_) std::erase(object->parent_->children_, object);
    else RemoveRoot(object);
    object->parent_ = nullptr;
    FreeTree(object);
}

void World::FreeTree(GameObject* object) {
    // Copy: OnDestroy of a child must not see a half-freed list.
    std::vector<GameObject*> children = object->children_;
    for (auto& c : object->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_) b->OnDestroy();
    for (GameObject* child : children) {
        child->parent_ = nullptr;
        FreeTree(child);
    }
    object->children_.clear();
    for (auto& c : object->components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) std::erase(pending_start_, b);
    }
    // Free the object: swap it to the back of the owner list.
    size_t index = object->world_index_;
    assert(index < objects_.size() && objects_[index].get() == object);
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->world_index_ = index;
    }
    objects_.pop_back();
}

GameObject* World::Find(std::string_view name) const {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view root = name.substr(0, slash);
        for (GameObject* r : roots_)
            if (r->name_ == root && r->active_in_hierarchy_ && !r->destroying_) {
                GameObject* g = r->Find(name.substr(slash + 1));
                if (g && g->active_in_hierarchy_) return g;
            }
        return nullptr;
    }
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->active_in_hierarchy_ || g->destroying_) continue;
        if (g->name_ == name) return g;
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

void World::FinishBuild(GameObject* root) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->building_ = false;
        for (GameObject* c : g->children_) stack.push_back(c);
    }
    ActivateBuilt(root);
}

void World::ActivateBuilt(GameObject* object) {
    if (!object->active_in_hierarchy_) return;
    object->RunActivation();
    for (size_t i = 0; i < object->children_.size() && object->active_in_hierarchy_; ++i)
        ActivateBuilt(object->children_[i]);
}

void World::AddSystem(WorldSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(WorldSystem* system) { std::erase(systems_, system); }

void World::RegisterBehaviour(Behaviour* b) {
    b->update_index_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
    ++behaviour_count_;
}

void World::UnregisterBehaviour(Behaviour* b) {
    if (b->update_index_ >= 0 && b->update_index_ < static_cast<int>(behaviours_.size()) &&
        behaviours_[b->update_index_] == b) {
        behaviours_[b->update_index_] = nullptr;
        behaviours_dirty_ = true;
        --behaviour_count_;
    }
    b->update_index_ = -1;
    std::erase(pending_start_, b);
    std::erase(start_batch_, b);
}

void World::QueueStart(Behaviour* b) { pending_start_.push_back(b); }

void World::CompactBehaviours() {
    if (!behaviours_dirty_) return;
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b) continue;
        b->update_index_ = static_cast<int>(out);
        behaviours_[out++] = b;
    }
    behaviours_.resize(out);
    behaviours_dirty_ = false;
}

void World::RunStarts() {
    // Starts may activate further objects; keep going until none is left for this frame.
    while (!pending_start_.empty()) {
        start_batch_.swap(pending_start_);
        pending_start_.clear();
        for (size_t i = 0; i < start_batch_.size(); ++i) {
            Behaviour* b = start_batch_[i];
            if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            b->Start();
        }
        start_batch_.clear();
    }
}

void World::AddInvoke(Behaviour* owner, const std::string& name, std::function<void()> fn, float delay,
                      float repeat) {
    invokes_.push_back(InvokeEntry{owner, name, std::move(fn), time_ + std::max(0.0f, delay), repeat, frame_, false});
    ++owner->live_invokes_;
}

void World::CancelInvokes(const Behaviour* owner, const std::string* name) {
    // Most behaviours never delay a call: deactivating them need not look through everyone's.
    if (owner->live_invokes_ == 0) return;
    for (InvokeEntry& e : invokes_)
        if (e.owner == owner && !e.cancelled && (!name || e.name == *name)) {
            e.cancelled = true;
            --e.owner->live_invokes_;
        }
}

bool World::IsInvoking(const Behaviour* owner, const std::string& name) const {
    if (owner->live_invokes_ == 0) return false;
    for (const InvokeEntry& e : invokes_)
        if (e.owner == owner && !e.cancelled && e.name == name) return true;
    return false;
}

void World::RunInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || invokes_[i].frame >= frame_ || time_ + kTimeEpsilon < invokes_[i].wake) continue;
        Behaviour* owner = invokes_[i].owner;
        if (!owner->isActiveAndEnabled()) continue;
        if (invokes_[i].repeat > 0) {
            invokes_[i].wake += invokes_[i].repeat;
        } else {
            invokes_[i].cancelled = true;
            --owner->live_invokes_;
        }
        // Taken out for the call (moving allocates nothing): the call may add invokes and move the
        // vector. Entries are only erased below, so index i still names this one afterwards.
        std::function<void()> fn = std::move(invokes_[i].fn);
        fn();
        if (invokes_[i].repeat > 0) invokes_[i].fn = std::move(fn);
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void World::DestroyPending() {
    // Destroying may destroy more (OnDestroy); loop until settled.
    while (!pending_destroy_.empty()) {
        std::vector<ObjectHandle> batch;
        batch.reserve(pending_destroy_.size());
        for (GameObject* g : pending_destroy_) batch.push_back(g->handle());
        std::vector<GameObject*> objects;
        objects.swap(pending_destroy_);
        for (size_t i = 0; i < objects.size(); ++i) {
            // A queued child of a parent freed earlier in the batch is already gone.
            if (ObjectTable::IsAlive(batch[i].slot, batch[i].generation)) DestroyImmediate(objects[i]);
        }
    }
}

void World::Tick(double real_dt) {
    assert(!ticking_);
    if (tick_listener_) tick_listener_->BeforeTick(real_dt);
    ticking_ = true;
    ++frame_;
    if (real_dt < 0) real_dt = 0;
    real_time_ += real_dt;
    unscaled_delta_time_ = static_cast<float>(std::min<double>(real_dt, kMaxDeltaTime));
    // A slow frame slows the game: no more scaled time than kMaxFixedSteps steps cover. The
    // accumulator stays below one step, so this alone bounds the steps below.
    // The cap is counted in double so that it covers exactly kMaxFixedSteps steps.
    constexpr double kCap = kMaxFixedSteps * static_cast<double>(kFixedDeltaTime);
    double scaled_dt = unscaled_delta_time_ * time_scale_;
    if (scaled_dt > kCap) scaled_dt = kCap;
    delta_time_ = static_cast<float>(scaled_dt);
    time_ += scaled_dt;
    routines_.SetClock(frame_, time_, real_time_);

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame(unscaled_delta_time_);
    RunStarts();

    fixed_accumulator_ += scaled_dt;
    for (int step = 0; fixed_accumulator_ + kTimeEpsilon >= kFixedDeltaTime; ++step) {
        if (step == kMaxFixedSteps) {
            // Rounding left more than the cap covers: drop it rather than carry a debt.
            fixed_accumulator_ = 0;
            break;
        }
        fixed_accumulator_ -= kFixedDeltaTime;
        in_fixed_step_ = true;
        // A started behaviour is ticked while its OnEnable has run and its OnDisable has not, which
        // is exactly while it is enabled on an active object; the flag sits on the behaviour itself,
        // so the tick does not visit every object.
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enable_called_) b->FixedUpdate();
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(kFixedDeltaTime);
        routines_.RunFixedStep();
        in_fixed_step_ = false;
    }
    if (fixed_accumulator_ < 0) fixed_accumulator_ = 0;

    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enable_called_) b->Update();
    }
    routines_.RunFrame();
    RunInvokes();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(delta_time_, unscaled_delta_time_);
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enable_called_) b->LateUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate(delta_time_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
    routines_.RunEndOfFrame();
    DestroyPending();
    CompactBehaviours();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
    ticking_ = false;
    if (tick_listener_) tick_listener_->AfterTick();
}
