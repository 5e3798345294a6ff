#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

#include <gtest/gtest.h>

using namespace platform::engine;
using platform::tween::Ease;
using platform::tween::TweenManager;

namespace {

std::shared_ptr<platform::tween::ValueTween<float>> Move(float& value, float seconds)
{
    auto tween = TweenManager::Default().To<float>(
        [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, seconds);
    tween->SetEase(Ease::LINEAR);
    return tween;
}

} // namespace

TEST(TweenDriving, FramesAdvanceTweensOnScaledTimeAndTheirOwnScale)
{
    Application app;
    float value = 0.0f;
    Move(value, 1.0f);
    app.Advance(0.5);
    EXPECT_NEAR(value, 0.5f, 1e-3f);

    app.GetTime().SetTimeScale(0.0f);
    app.Advance(1.0);
    EXPECT_NEAR(value, 0.5f, 1e-3f) << "a scaled tween stands still while the engine is paused";
    app.GetTime().SetTimeScale(1.0f);

    // The start-up speeds every animation up tenfold through the library's own scale.
    TweenManager::Default().timeScale = 10.0f;
    float fast = 0.0f;
    Move(fast, 1.0f);
    app.Advance(0.05);
    EXPECT_NEAR(fast, 0.5f, 1e-3f);
    TweenManager::Default().timeScale = 1.0f;
}

TEST(TweenDriving, LinkedTweenDiesWithItsObjectAndAppEndKillsTheRest)
{
    float linked = 0.0f;
    float loose = 0.0f;
    {
        Application app;
        Ref<GameObject> object = GameObject::Create("Animated");
        bool completed = false;
        auto tween = Move(linked, 1.0f);
        tween->OnComplete([&completed] { completed = true; });
        tween->SetLink(object);
        Move(loose, 10.0f);
        app.Advance(0.25);
        Object::Destroy(object);
        app.Advance(1.0);
        EXPECT_NEAR(linked, 0.25f, 0.02f);
        EXPECT_FALSE(completed);
    }
    Application next;
    next.Advance(20.0);
    EXPECT_LT(loose, 0.2f) << "tweens of an earlier application run do not carry over";
}
