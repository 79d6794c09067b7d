#include "platform/res/SceneReload.h"

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/res/Templates.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldSystem.h"

namespace {
// The request lives on an object of its own World, so it goes with that World; its end-of-frame hook
// is registered after the systems already there (the save's end-of-frame write among them).
class ReloadRequest : public Behaviour {
public:
    void Awake() override {
        hook_.owner = this;
        gameObject()->world()->AddSystem(&hook_);
    }
    void OnDestroy() override { gameObject()->world()->RemoveSystem(&hook_); }
    bool done() const { return done_; }

private:
    struct Hook : WorldSystem {
        ReloadRequest* owner = nullptr;
        void EndFrame() override { owner->Run(); }
    };
    void Run() {
        if (done_) return;
        done_ = true;
        World* world = gameObject()->world();
        GameObject* self = gameObject();
        const std::string scene = Templates::LoadedScene();
        std::vector<GameObject*> roots;
        for (GameObject* root : world->roots())
            if (root != self) roots.push_back(root);
        for (GameObject* root : roots) world->DestroyImmediate(root);
        Log::Debug("scene " + scene + " started again");
        if (!scene.empty()) Templates::LoadScene(scene);
        // This object goes with the next frame's destruction, which comes before its hook runs again.
        world->Destroy(self);
    }
    Hook hook_;
    bool done_ = false;
};

Ref<GameObject> pending;
}  // namespace

void SceneReload::Request() {
    if (Pending()) return;
    World* world = World::Current();
    if (!world) return;
    GameObject* request = world->CreateGameObject("SceneReload");
    request->AddComponent<ReloadRequest>();
    pending = request;
}

bool SceneReload::Pending() {
    GameObject* g = pending.Get();
    ReloadRequest* r = g ? g->GetComponent<ReloadRequest>() : nullptr;
    return r && !r->done();
}
