#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/math/Rect.h"

#include <map>
#include <string>
#include <vector>

enum class EconomyItem : int;
class CurrencyTopBarItemController;
class EconomyParticle;
namespace platform::engine {
class GameObject;
}

// The one pool of flying currency particles (registered in Core): throws a gain as a burst of
// particles from a screen rectangle to the matching top-bar counter. Particles are made in
// advance and on demand under the pool, never destroyed, and reused last in, first out.
class EconomyParticlesPool : public platform::engine::Component {
public:
    static constexpr float MAX_FLOAT_BASED_PARTICLE_AMOUNT = 0.15f;
    static constexpr int MAX_ALLOWED_PARTICLE_COUNT = 15;
    static constexpr float MIN_AMOUNT = 0.01f;

    struct EconomyPair {
        EconomyItem spriteType;
        std::string sprite;
        platform::engine::Ref<CurrencyTopBarItemController> destinationCounter;
    };

    // A picture with an EconomyParticle on its root; a plain picture when empty.
    platform::engine::Template particleTemplate;
    int prepawnCount = 15;
    std::vector<EconomyPair> economySpritesList;

    void ThrowParticles(EconomyItem particleType, const platform::math::Rect& origin, float totalCurrencyAmount);
    void ThrowParticles(
        EconomyItem particleType, int particleCount, const platform::math::Rect& origin, float totalCurrencyAmount);
    // Through the scene's pool, from the rectangle of `origin` on the screen; nothing without a pool.
    static void ThrowFrom(
        EconomyItem particleType, const platform::engine::GameObject& origin, float totalCurrencyAmount);
    // The destination of a kind, once the pool is created; empty for a kind without one.
    void SetDestination(EconomyItem item, platform::engine::Ref<CurrencyTopBarItemController> counter);

    // How many particles a gain is thrown as, and what each carries in throwing order.
    static int ParticleCount(EconomyItem particleType, float totalCurrencyAmount);
    static std::vector<float> Shares(EconomyItem particleType, int particleCount, float totalCurrencyAmount);

    std::size_t IdleCount() const { return pooledParticles.size(); }
    void Push(EconomyParticle& particle);

protected:
    void Awake() override;

private:
    void MakeParticle();

    std::vector<platform::engine::Ref<EconomyParticle>> pooledParticles;
    std::map<EconomyItem, EconomyPair> economySpritesDic;
};
