/*
 * Runs a small particle emitter and draws what is alive. Update passes the frame's time to Step,
 * which ages, moves, drops and then emits particles; Simulate drives the same Step by hand. Draw
 * only reads the particles, in coordinates relative to the rectangle's middle.
 */
#include "platform/gui/ParticleSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/DrawContext.h"
#include "platform/gui/RectTransform.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform::gui {

void ParticleSystem::Awake()
{
    raycastTarget = false;
    Restart();
    if (playOnAwake) playing = true;
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed)
{
    randomSeed = seed;
    Restart();
}

void ParticleSystem::Restart()
{
    // Reseeding makes the same sequence of steps repeat exactly. Whether the system is playing is
    // left as it was.
    random.seed(randomSeed);
    particles.clear();
    emissionDebt = 0;
}

void ParticleSystem::Play()
{
    playing = true;
}

void ParticleSystem::Stop()
{
    // Only emission ends; particles already alive keep moving and fading through Step.
    playing = false;
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart)
{
    if (restart) Restart();
    Step(seconds);
    if (!withChildren) return;
    for (const auto& child : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        // The search can return this system too, which has already been stepped. Children get Step
        // rather than a nested Simulate, so none is advanced again through its own children.
        if (child && child.Get() != this) {
            if (restart) child->Restart();
            child->Step(seconds);
        }
    }
}

void ParticleSystem::Update()
{
    Step(engine::Time::Current().DeltaTime());
}

void ParticleSystem::Step(float seconds)
{
    if (seconds <= 0) return;
    for (Particle& p : particles) {
        p.age += seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
    if (!playing) return;
    // Carries fractions of a particle between steps: at 20 per second, steps of 0.016 add 0.32, so
    // the fourth reaches 1.28, emits one and keeps 0.28.
    emissionDebt += emissionRate * seconds;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    while (emissionDebt >= 1.0f) {
        emissionDebt -= 1.0f;
        // The debt is spent even at the limit, so no burst follows when room appears.
        if (int(particles.size()) >= maxParticles) continue;
        const float angle = unit(random) * 2.0f * std::numbers::pi_v<float>;
        // Speed 60 gives 18 to 60, and lifetime 0.5 below gives 0.3 to 0.5. The draws go angle,
        // pace, life; reordering them changes the pattern of a given seed.
        const float pace = speed * (0.3f + 0.7f * unit(random));
        particles.push_back(
            {{}, {std::cos(angle) * pace, std::sin(angle) * pace}, 0.0f, lifetime * (0.6f + 0.4f * unit(random))});
    }
}

void ParticleSystem::Draw(DrawContext& context)
{
    const RectTransform* rect = Rect();
    if (!rect || particles.empty()) return;
    const render::Affine& toWorld = rect->LocalToWorld();
    const math::Vec2 middle = rect->GetRect().Center();
    // A unit step along each of the rectangle's axes, in pixels: a sprite's square from its middle.
    const math::Vec2 origin = context.ToPixels(toWorld.Apply(middle));
    const math::Vec2 alongX = context.ToPixels(toWorld.Apply(middle + math::Vec2{1, 0})) - origin;
    const math::Vec2 alongY = context.ToPixels(toWorld.Apply(middle + math::Vec2{0, 1})) - origin;
    squares.clear();
    tints.clear();
    for (const Particle& p : particles) {
        const float fade = 1.0f - p.age / p.life;
        // Shrinks to half while fading: size 8 goes from a half-width of 4 towards 2.
        const float half = size * 0.5f * (0.5f + 0.5f * fade);
        const math::Vec2 at = middle + p.position;
        const render::Color tint = color.Faded(fade * context.alpha);
        if (!sprite.empty()) {
            const math::Vec2 centre = context.ToPixels(toWorld.Apply(at));
            const math::Vec2 x = alongX * half;
            const math::Vec2 y = alongY * half;
            // Corners run around the square from its low corner. Each square needs its tint at the
            // same index, as all sprites are drawn in one call after the loop.
            squares.push_back({{centre - x - y, centre + x - y, centre + x + y, centre - x + y}});
            tints.push_back(tint);
            continue;
        }
        const std::array<math::Vec2, 4> corners{
            context.ToPixels(toWorld.Apply(at + math::Vec2{0, half})),
            context.ToPixels(toWorld.Apply(at + math::Vec2{half, 0})),
            context.ToPixels(toWorld.Apply(at + math::Vec2{0, -half})),
            context.ToPixels(toWorld.Apply(at + math::Vec2{-half, 0})),
        };
        context.renderer.FillPolygon(corners, tint);
    }
    if (!squares.empty()) render::SpriteRegistry::Shared().Draw(sprite, context.renderer, squares, tints);
}

} // namespace platform::gui
