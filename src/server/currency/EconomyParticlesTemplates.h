#pragma once

#include "platform/engine/Template.h"

namespace platform::engine {
class GameObject;
}

// The layer of flying currency particles over every screen but the toasts, and its particle.
class EconomyParticlesTemplates {
public:
    static constexpr int PARTICLES_SORT_ORDER = 250;
    static constexpr const char* PARTICLES_LAYER = "EconomyParticles";
    static constexpr const char* PARTICLE = "EconomyParticle";
    static constexpr float PARTICLE_SIZE = 56;

    static platform::engine::Template Particle();
    // Root "EconomyParticles" holding the pool, with a sprite per currency.
    static platform::engine::Template Layer();
    // Sends the pool's particles to the counters of the top bar.
    static void BindCounters(platform::engine::GameObject& layer, const platform::engine::GameObject& topBar);
};
