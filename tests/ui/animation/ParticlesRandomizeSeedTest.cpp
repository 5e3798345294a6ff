/*
 * Checks that copies of one particle effect get different seeds once the randomiser is attached,
 * and that a given seed makes a simulation repeatable. Effect builds a parent system with a child
 * system, and the tests then read seeds or live particle counts from the copies.
 */
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/Ui.h"
#include "ui/animation/ParticlesRandomizeSeed.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::gui::ui;
using platform::engine::Ref;
using platform::gui::ParticleSystem;

using ParticlesRandomizeSeedTest = UiFixture;

// The randomiser goes on the parent alone. Callers get the parent's system and reach the child
// through its object, by the name Trail.
Ref<ParticleSystem> Effect(bool randomized)
{
    platform::engine::Node sparkles = ui::Box("Sparkles", ui::Size(50, 50));
    sparkles.Add<ParticleSystem>();
    if (randomized) sparkles.Add<ParticlesRandomizeSeed>();
    auto child = ui::Box("Trail", ui::Size(10, 10));
    child.Add<ParticleSystem>();
    sparkles.Child(std::move(child));
    return platform::engine::Instantiate(platform::engine::Template(ui::Screen("Effect", {sparkles})))
        ->Find("Sparkles")
        ->GetComponent<ParticleSystem>();
}

TEST_F(ParticlesRandomizeSeedTest, CopiesOfOneEffectGetSeedsOfTheirOwn)
{
    // Fixes the engine's random sequence, so that two seeds drawn from it cannot happen to be
    // equal on some runs only.
    platform::engine::Random::Seed(3);
    const auto plain = Effect(false);
    const auto first = Effect(true);
    const auto second = Effect(true);
    Frame();
    EXPECT_EQ(plain->RandomSeed(), 0u) << "without the randomiser every copy has the same seed";
    EXPECT_NE(first->RandomSeed(), second->RandomSeed());
    for (const auto& effect : {first, second}) EXPECT_LE(effect->RandomSeed(), 999u);
}

TEST_F(ParticlesRandomizeSeedTest, ASeedRepeatsItsSparklesAndARestartClearsThemWithItsChildren)
{
    const auto a = Effect(false);
    const auto b = Effect(false);
    Frame();
    for (const auto& effect : {a, b}) {
        effect->SetRandomSeed(42);
        effect->Simulate(0.4f, true, true);
    }
    // Two empty systems would also have equal counts, so there must be particles before the
    // comparison means anything.
    EXPECT_GT(a->AliveCount(), 0u);
    EXPECT_EQ(a->AliveCount(), b->AliveCount());

    a->Simulate(0.0f, true, true);
    EXPECT_EQ(a->AliveCount(), 0u);
    const auto trail = a->GetGameObject().Find("Trail")->GetComponent<ParticleSystem>();
    EXPECT_EQ(trail->AliveCount(), 0u);
}

} // namespace
