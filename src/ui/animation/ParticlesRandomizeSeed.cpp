/*
 * Seeds the particle system once, on Awake, then restarts it at time zero, children included, so
 * that it plays from the new seed.
 */
#include "ui/animation/ParticlesRandomizeSeed.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/gui/ParticleSystem.h"

void ParticlesRandomizeSeed::Awake()
{
    if (!particles) particles = GetComponent<platform::gui::ParticleSystem>();
    if (!particles) return;
    // The upper bound is exclusive; adding 1 lets 999 be drawn.
    particles->SetRandomSeed(static_cast<std::uint32_t>(platform::engine::Random::Range(0, MAX_SEED + 1)));
    particles->Simulate(0.0f, true, true);
}
