/*
 * Forwards each effect request to the ParticleSystem of the World that is current at that moment;
 * nothing is kept between calls, and without a system the count is 0.
 */
#include "platform/render/Particles.h"

#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"

int Particles::Find(std::string_view preset) { return ParticlePresets::Find(preset); }

int Particles::Burst(std::string_view preset, const Vector3& position, const Vector3& direction) {
    ParticleSystem* system = ParticleSystem::For(World::Current());
    // The name is resolved only when a system exists; an unknown one is passed on as -1.
    return system ? system->Burst(ParticlePresets::Find(preset), position, direction) : 0;
}

int Particles::Burst(int preset, const Vector3& position, const Vector3& direction) {
    ParticleSystem* system = ParticleSystem::For(World::Current());
    return system ? system->Burst(preset, position, direction) : 0;
}

int Particles::Emit(int preset, const Vector3& position, const Vector3& direction, int count) {
    ParticleSystem* system = ParticleSystem::For(World::Current());
    return system ? system->Emit(preset, position, direction, count) : 0;
}
