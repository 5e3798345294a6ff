#include "server/currency/EconomyParticlesTemplates.h"

#include "core/economy/EconomyItem.h"
#include "core/theme/Palette.h"
#include "core/theme/ThemeSprites.h"
#include "market/currency/EconomyParticle.h"
#include "market/currency/EconomyParticlesPool.h"
#include "market/currency/UserEconomyBalanceChanged.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/Ui.h"
#include "ui/animation/ParticlesRandomizeSeed.h"

namespace ui = platform::gui::ui;
using platform::engine::Node;
using platform::engine::Template;

Template EconomyParticlesTemplates::Particle()
{
    ThemeSprites::RegisterMissing();
    Node sparkles = ui::Box(SPARKLES, ui::Stretch());
    sparkles.Add<platform::gui::ParticleSystem>([](platform::gui::ParticleSystem& p) {
        p.color = Palette::WHITE;
        p.size = 10;
        p.speed = 50;
    });
    sparkles.Add<ParticlesRandomizeSeed>();
    Node particle = ui::Picture(PARTICLE, ui::Size(PARTICLE_SIZE, PARTICLE_SIZE), ThemeSprites::HARD_COIN);
    particle.Child(std::move(sparkles));
    particle.Add<EconomyParticle>([](EconomyParticle& p) {
        p.pathTime = 1.0f;
        p.rotationTimeOnce = 0.6f;
    });
    return Template(std::move(particle));
}

Template EconomyParticlesTemplates::Layer()
{
    Node layer = ui::Screen(PARTICLES_LAYER, {}, PARTICLES_SORT_ORDER);
    layer.Add<EconomyParticlesPool>([](EconomyParticlesPool& pool) {
        pool.particleTemplate = Particle();
        pool.prepawnCount = EconomyParticlesPool::MAX_ALLOWED_PARTICLE_COUNT;
        pool.economySpritesList = {
            {EconomyItem::HARD_COIN, ThemeSprites::HARD_COIN, {}},
            {EconomyItem::SOFT_COIN, ThemeSprites::SOFT_COIN, {}},
            {EconomyItem::CONSUMIBLE_CONDITION, ThemeSprites::CONDITION, {}},
            {EconomyItem::CONSUMIBLE_MORALE, ThemeSprites::MORALE, {}},
            {EconomyItem::CONSUMIBLE_INJURY, ThemeSprites::INJURY, {}},
        };
    });
    return Template(std::move(layer));
}

void EconomyParticlesTemplates::BindCounters(
    platform::engine::GameObject& layer, const platform::engine::GameObject& topBar)
{
    const auto pool = layer.GetComponent<EconomyParticlesPool>();
    auto counters = topBar.GetComponentInChildren<UserEconomyBalanceChanged>(true);
    if (!pool || !counters) return;
    for (const EconomyItem item : {EconomyItem::HARD_COIN, EconomyItem::SOFT_COIN, EconomyItem::CONSUMIBLE_CONDITION,
             EconomyItem::CONSUMIBLE_MORALE, EconomyItem::CONSUMIBLE_INJURY}) {
        pool->SetDestination(item, counters->CounterOf(item));
    }
}
