// engine_alone is linked from the engine library only: it proves the engine builds and links
// without any game source, registers its own components (whole-archive linking keeps their static
// registrations) and none of the game's, and runs frames of an empty world of its own.

#include <cstdio>

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

int main() {
    int faults = 0;
    auto expect = [&faults](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "engine alone: %s\n", what);
            ++faults;
        }
    };
    for (const char* engine : {"Camera", "Text", "SphereCollider", "Rigidbody", "AudioSource"})
        expect(ComponentRegistry::Has(engine), "an engine component is not registered");
    for (const char* game : {"SoundManager", "AdManager", "HeroAction", "UIMainManager"})
        expect(!ComponentRegistry::Has(game), "a game component is registered in the engine");

    World world;
    GameObject* object = world.CreateGameObject("probe");
    expect(object->AddComponent(ComponentRegistry::Create("Camera")) != nullptr,
           "the registry made no camera");
    for (int frame = 0; frame < 3; ++frame) world.Tick(1.0 / 60.0);
    return faults == 0 ? 0 : 1;
}
