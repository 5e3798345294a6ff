#pragma once

#include "platform/gui/Graphic.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "platform/render/Quad.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace platform::gui {

// A small emitter of sparkles drawn as diamonds around its rectangle's middle, or as `sprite` in
// each diamond's square when one is named: each is born with a random direction, speed and life,
// drifts and fades out. Its own random source, seeded by
// `randomSeed`, makes two copies with the same seed move alike. Moves on the engine's scaled time.
class ParticleSystem : public Graphic {
public:
    int maxParticles = 12;
    float emissionRate = 20.0f; // per second
    float lifetime = 0.5f;
    float speed = 60.0f; // units per second, the fastest
    float size = 8.0f;
    bool playOnAwake = true;
    std::string sprite;

    std::uint32_t RandomSeed() const { return randomSeed; }
    void SetRandomSeed(std::uint32_t seed);
    // From a fresh start when `restart`, runs `seconds` of emission and movement at once; with
    // `withChildren` the systems below it do the same.
    void Simulate(float seconds, bool withChildren, bool restart);
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    std::size_t AliveCount() const { return particles.size(); }

    void Draw(DrawContext& context) override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Particle {
        math::Vec2 position;
        math::Vec2 velocity;
        float age = 0;
        float life = 0;
    };
    void Step(float seconds);
    void Restart();

    std::uint32_t randomSeed = 0;
    std::mt19937 random;
    std::vector<Particle> particles;
    // The squares and tints of the sprites drawn this frame, kept to save their allocation.
    std::vector<render::Quad> squares;
    std::vector<render::Color> tints;
    float emissionDebt = 0;
    bool playing = false;
};

} // namespace platform::gui
