/*
 * Builds the templates for currency particles in flight and ties them to the top bar. One table of
 * looks feeds both the drawn sprites and the pool's sprite list, so a currency's picture and its
 * pool entry share a name. Layer builds the particle template itself, and that step registers the
 * sprites first. BindCounters comes last, once the layer and the top bar exist as objects.
 */
#include "server/currency/EconomyParticlesTemplates.h"

#include "core/economy/EconomyItem.h"
#include "core/theme/Palette.h"
#include "market/currency/EconomyParticle.h"
#include "market/currency/EconomyParticlesPool.h"
#include "market/currency/UserEconomyBalanceChanged.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/Ui.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "ui/animation/ParticlesRandomizeSeed.h"

#include <cmath>
#include <numbers>

namespace ui = platform::gui::ui;
using platform::engine::Node;
using platform::engine::Template;
using platform::render::Color;

namespace {

// One row per currency. A new row gets its sprite and its pool entry from the loops below, but its
// destination must also be added to the list in BindCounters.
struct ParticleLook {
    EconomyItem kind;
    const char* sprite;
    Color fill;
    Color rim;
};

// A flying coin is a two-tone octagon of its currency's colours.
constexpr ParticleLook LOOKS[] = {
    {EconomyItem::HARD_COIN, "particle_hardcoin", Palette::HARD_COIN, Palette::HARD_COIN_RIM},
    {EconomyItem::SOFT_COIN, "particle_softcoin", Palette::SOFT_COIN, Palette::SOFT_COIN_RIM},
    {EconomyItem::CONSUMIBLE_CONDITION, "particle_condition", Palette::CONDITION, Palette::CONDITION_RIM},
    {EconomyItem::CONSUMIBLE_MORALE, "particle_morale", Palette::MORALE, Palette::MORALE_RIM},
    {EconomyItem::CONSUMIBLE_INJURY, "particle_injury", Palette::INJURY, Palette::INJURY_RIM},
};

// Draws around the centre of a unit square, so a radius of 0.5 reaches its edge at most.
void Octagon(platform::render::ShapePainter& painter, float radius, Color color)
{
    // Corners stand 45 degrees apart, starting at 22.5, which leaves flat edges at the top, bottom
    // and sides. With radius 0.5, corner 0 lies at about (0.96, 0.69).
    auto at = [radius](int i) {
        const float angle = std::numbers::pi_v<float> * (0.125f + 0.25f * float(i));
        return platform::math::Vec2{0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)};
    };
    painter.Polygon({at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)}, color);
}

constexpr const char* SPARKLE = "particle_sparkle";

// Runs for each particle template built, so names already registered are passed over.
void RegisterParticleSprites()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    if (!sprites.Contains(SPARKLE)) {
        sprites.RegisterPictured(SPARKLE, [](platform::render::ShapePainter& p) {
            p.Polygon({{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}}, Palette::WHITE);
        });
    }
    for (const ParticleLook& look : LOOKS) {
        if (sprites.Contains(look.sprite)) continue;
        // A burst draws hundreds at once: from pictures.
        sprites.RegisterPictured(look.sprite, [fill = look.fill, rim = look.rim](platform::render::ShapePainter& p) {
            // The rim goes first and the smaller fill covers its middle. At the particle size of
            // 56 the radii are 28 and about 20, leaving a rim some 8 units wide.
            Octagon(p, 0.5f, rim);
            Octagon(p, 0.36f, fill);
        });
    }
}

} // namespace

Template EconomyParticlesTemplates::Particle()
{
    // The picture and the sparkles below refer to sprites by name, so the names are registered
    // first.
    RegisterParticleSprites();
    // The sparkles circle the coin on its own object: a burst walks one object per coin.
    Node particle = ui::Picture(PARTICLE, ui::Size(PARTICLE_SIZE, PARTICLE_SIZE), LOOKS[0].sprite);
    particle.Add<platform::gui::ParticleSystem>([](platform::gui::ParticleSystem& p) {
        p.color = Palette::WHITE;
        p.size = 10;
        p.speed = 50;
        p.maxParticles = 4;
        p.emissionRate = 8;
        p.sprite = SPARKLE;
    });
    particle.Add<ParticlesRandomizeSeed>();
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
        // Asks for as many particles up front as the pool's own limit allows.
        pool.prepawnCount = EconomyParticlesPool::MAX_ALLOWED_PARTICLE_COUNT;
        for (const ParticleLook& look : LOOKS) pool.economySpritesList.push_back({look.kind, look.sprite, {}});
    });
    return Template(std::move(layer));
}

void EconomyParticlesTemplates::BindCounters(
    platform::engine::GameObject& layer, const platform::engine::GameObject& topBar)
{
    const auto pool = layer.GetComponent<EconomyParticlesPool>();
    auto counters = topBar.GetComponentInChildren<UserEconomyBalanceChanged>(true);
    // If the pool or the counters are missing, no destination is set for any currency.
    if (!pool || !counters) return;
    // These are the same five currencies as the table's; each is sent to its own counter.
    for (const EconomyItem item : {EconomyItem::HARD_COIN, EconomyItem::SOFT_COIN, EconomyItem::CONSUMIBLE_CONDITION,
             EconomyItem::CONSUMIBLE_MORALE, EconomyItem::CONSUMIBLE_INJURY}) {
        pool->SetDestination(item, counters->CounterOf(item));
    }
}
