/*
 * Checks how the Application drives the TweenManager: how far tweens move for a given time, and
 * when they stop. Each new Application brings a fresh manager, reached through
 * TweenManager::Current(), so an Application must exist before a tween is made. Every tween or
 * delayed call is tied to an owner, either a GameObject or a LifeToken, and ends with it. Values
 * are compared with a small tolerance because time is advanced in steps.
 */
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LifeToken.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::engine;
using platform::tween::Ease;
using platform::tween::TweenManager;

namespace {

// Moves the value to 1 at constant speed, so from 0 it equals elapsed time divided by seconds. The
// value is captured by reference and must outlive the tween.
std::shared_ptr<platform::tween::ValueTween<float>> Move(Owner owner, float& value, float seconds)
{
    auto tween = TweenManager::Current().To<float>(
        std::move(owner), [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, seconds);
    tween->SetEase(Ease::LINEAR);
    return tween;
}

} // namespace

TEST(TweenDriving, FramesAdvanceTweensOnScaledTimeAndTheirOwnScale)
{
    Application app;
    LifeToken owner;
    float value = 0.0f;
    Move(owner, value, 1.0f);
    app.Advance(0.5);
    EXPECT_NEAR(value, 0.5f, 1e-3f);

    app.GetTime().SetTimeScale(0.0f);
    app.Advance(1.0);
    EXPECT_NEAR(value, 0.5f, 1e-3f) << "a scaled tween stands still while the engine is paused";
    // Needed for the next part, as a tween made at scale 0 would not move whatever the manager's
    // own scale.
    app.GetTime().SetTimeScale(1.0f);

    // The start-up speeds every animation up tenfold through the library's own scale.
    TweenManager::Current().timeScale = 10.0f;
    float fast = 0.0f;
    Move(owner, fast, 1.0f);
    // 0.05 s at ten times the speed is half of the one-second tween.
    app.Advance(0.05);
    EXPECT_NEAR(fast, 0.5f, 1e-3f);
}

TEST(TweenDriving, ATweenDiesWithItsObjectAndTheApplicationKeepsItsOwnManager)
{
    float owned = 0.0f;
    float other = 0.0f;
    // Outlives the inner Application, so the second tween can only be ended by that Application
    // going away.
    LifeToken lasting;
    {
        Application app;
        Ref<GameObject> object = GameObject::Create("Animated");
        bool completed = false;
        auto tween = Move(object, owned, 1.0f);
        tween->OnComplete([&completed] { completed = true; });
        Move(lasting, other, 10.0f);
        TweenManager::Current().timeScale = 2.0f;
        // At double speed this is 0.25 s of tween time: owned reaches 0.25 and other, spread over
        // 10 s, 0.025.
        app.Advance(0.125);
        Object::Destroy(object);
        // Long enough to finish the first tween had it survived its object. The other one goes on
        // to 2.25 s of 10, about 0.225.
        app.Advance(1.0);
        EXPECT_NEAR(owned, 0.25f, 0.02f);
        EXPECT_FALSE(completed);
        EXPECT_FALSE(tween->IsActive());
    }
    Application next;
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u) << "tweens of an earlier application do not carry over";
    // The 2 set above belonged to the earlier manager.
    EXPECT_EQ(TweenManager::Current().timeScale, 1.0f);
    next.Advance(20.0);
    // Had its tween carried over, 20 s more would have taken it to 1.
    EXPECT_LT(other, 0.3f);
}

TEST(TweenDriving, ADelayedCallRunsOnceAndNeverAfterItsOwnerIsGone)
{
    Application app;
    std::vector<std::string> runs;
    Ref<GameObject> object = GameObject::Create("Waiting");
    // Held by pointer so that this owner can be ended in the middle of the test.
    auto plain = std::make_unique<LifeToken>();
    auto& tweens = TweenManager::Current();
    tweens.DelayedCall(object, 0.5f, [&runs] { runs.push_back("object"); });
    tweens.DelayedCall(*plain, 0.5f, [&runs] { runs.push_back("plain"); });
    tweens.DelayedCall(object, 0.25f, [&runs] { runs.push_back("early"); });
    // Past the 0.25 s call but short of the two at 0.5 s.
    app.Advance(0.3);
    EXPECT_EQ(runs, (std::vector<std::string>{"early"}));
    Object::Destroy(object);
    plain.reset();
    app.Advance(1.0);
    EXPECT_EQ(runs, (std::vector<std::string>{"early"}));
    // Calls whose owner is gone are removed, not merely kept from running.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A callback that ends the owner stops the movement under way: the steps after it never run.
TEST(TweenDriving, AnOwnerThatGoesDuringAMovementRunsNoLaterStep)
{
    Application app;
    Ref<GameObject> object = GameObject::Create("Sequenced");
    std::vector<std::string> steps;
    auto sequence = TweenManager::Current().CreateSequence(object);
    // The captured Ref does not keep the object alive, so the callback can destroy its own
    // sequence's owner.
    sequence->AppendCallback([&steps, object] {
        steps.push_back("first");
        Object::Destroy(object);
    });
    sequence->AppendInterval(0.1f).AppendCallback([&steps] { steps.push_back("second"); });
    sequence->OnComplete([&steps] { steps.push_back("complete"); });
    // One frame long enough for both callbacks and the 0.1 s pause between them, so the sequence
    // has to stop within a single advance and not just at the next frame.
    app.RunFrame(0.5f);
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    app.RunFrame(0.5f);
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(sequence->IsActive());
}
