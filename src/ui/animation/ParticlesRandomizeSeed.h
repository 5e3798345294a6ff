#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class ParticleSystem;
}

// Gives its particle system a seed of its own when created, so copies of one effect differ.
class ParticlesRandomizeSeed : public platform::engine::Component {
public:
    static constexpr int MAX_SEED = 999;

    // The system on the same object when empty.
    platform::engine::Ref<platform::gui::ParticleSystem> particles;

protected:
    void Awake() override;
};
