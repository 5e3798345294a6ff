/*
 * Builds small UI objects from templates, runs their animation widgets on the fixture's clock and
 * reads back what a player would see: opacity, scale, anchors, angle or material values. A test
 * starts a widget or lets it start itself, moves time on with Advance, and compares the state part
 * way or after the end. Several tests interrupt an animation to pin down where the next one begins
 * and which completion callback still runs. The values expected part way follow from the durations
 * set here, so the two must change together.
 */
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Material.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/tween/TweenManager.h"
#include "ui/animation/AppearFromBottomTween.h"
#include "ui/animation/ConcentricCircles.h"
#include "ui/animation/FadeAndScaleAnimation.h"
#include "ui/animation/MoveAnchorsAnimation.h"
#include "ui/animation/RadialLoadingView.h"
#include "ui/animation/SimpleTweenPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using platform::engine::GameObject;
using platform::engine::Instantiate;
using platform::engine::Node;
using platform::engine::Ref;
using platform::gui::CanvasGroup;
using platform::gui::RectTransform;
using platform::math::Vec2;
namespace ui = platform::gui::ui;

namespace {

using AnimationWidgetsTest = UiFixture;

// Advance(1.0) covers four of these, enough to finish a fade, while DURATION / 2 stops one in the
// middle.
constexpr float DURATION = 0.25f;

// The template needs both the CanvasGroup on the popup and the child named Window, because LooksOf
// looks them up by type and by name. Callers get the component, not the popup, and count on the
// object outliving the local Ref.
Ref<FadeAndScaleAnimation> MakeFadeAndScale()
{
    Ref<GameObject> popup = Instantiate(ui::Box("Popup", ui::Stretch(), {ui::Box("Window", ui::Centered(400, 300))})
                                            .Add<CanvasGroup>()
                                            .Add<FadeAndScaleAnimation>([](FadeAndScaleAnimation& animation) {
                                                animation.animationDuration = DURATION;
                                            }));
    return popup->GetComponent<FadeAndScaleAnimation>();
}

struct Looks {
    float alpha;
    float scale;
};

// Opacity comes from the popup itself and scale from its Window child, with x standing for both
// axes.
Looks LooksOf(const FadeAndScaleAnimation& animation)
{
    return {animation.GetComponent<CanvasGroup>()->alpha,
        ui::Part<RectTransform>(animation.GetGameObject(), "Window")->LocalScale().x};
}

TEST_F(AnimationWidgetsTest, FadeAndScaleEndsOnTheValuesOfTheLastAnimationStarted)
{
    std::vector<std::string> completed;
    // The name is copied into the returned callback, which runs after done has returned. The list
    // is held by reference, so callbacks append in the order they fire.
    auto done = [&completed](std::string name) { return [&completed, name] { completed.push_back(name); }; };
    struct Case {
        const char* label;
        std::function<void(FadeAndScaleAnimation&, std::function<void(double)>)> run;
        bool shown;
        // The completions expected, in order; the local vector of the same name holds those that
        // really came.
        std::vector<std::string> completed;
    };
    const Case cases[] = {
        {"show", [&](FadeAndScaleAnimation& a, auto) { a.StartShowAnimation(done("show")); }, true, {"show"}},
        {"hide after a show",
            [&](FadeAndScaleAnimation& a, auto advance) {
                a.StartShowAnimation(done("show"));
                advance(1.0);
                a.StartHideAnimation(done("hide"));
            },
            false, {"show", "hide"}},
        {"show again half way through a hide",
            [&](FadeAndScaleAnimation& a, auto advance) {
                a.StartShowAnimation(nullptr);
                advance(1.0);
                a.StartHideAnimation(done("hide"));
                // The hide is cut off at 0.125 s of its 0.25 s. Its callback must stay silent even
                // after the long wait that follows, so "hide" is missing from the expected list.
                advance(DURATION / 2);
                a.StartShowAnimation(done("show"));
            },
            true, {"show"}},
        {"hide in the frame of the show, before the show moved",
            [&](FadeAndScaleAnimation& a, auto) {
                a.StartShowAnimation(done("show"));
                // No time passes between the two calls, so the show is replaced before its first
                // step and its callback is dropped with it.
                a.StartHideAnimation(done("hide"));
            },
            false, {"hide"}},
        {"two shows: the last completion is the one called",
            [&](FadeAndScaleAnimation& a, auto advance) {
                a.StartShowAnimation(done("first"));
                advance(DURATION / 2);
                a.StartShowAnimation(done("second"));
            },
            true, {"second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        completed.clear();
        auto animation = MakeFadeAndScale();
        // Read before any animation starts: a new popup must already look hidden, at alpha 0 and
        // scale 1.1, or it would flash up in full before its first show.
        const Looks hidden = LooksOf(*animation);
        EXPECT_FLOAT_EQ(hidden.alpha, 0.0f);
        EXPECT_FLOAT_EQ(hidden.scale, 1.1f);
        c.run(*animation, [this](double seconds) { Advance(seconds); });
        // Lets whichever animation was started last run to its end, so the checks below see final
        // values and late callbacks.
        Advance(1.0);
        const Looks end = LooksOf(*animation);
        EXPECT_FLOAT_EQ(end.alpha, c.shown ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(end.scale, c.shown ? 1.0f : 1.1f);
        EXPECT_EQ(completed, c.completed);
    }
}

TEST_F(AnimationWidgetsTest, AShowStartedDuringAHideRestartsFromTheHiddenValues)
{
    auto animation = MakeFadeAndScale();
    animation->StartShowAnimation(nullptr);
    Advance(1.0);
    animation->StartHideAnimation(nullptr);
    Advance(DURATION / 2);
    // Makes sure the hide is still under way. Had it already reached 0, the checks after the
    // restart would pass without proving anything.
    ASSERT_GT(LooksOf(*animation).alpha, 0.0f);

    animation->StartShowAnimation(nullptr);
    // No Advance comes before these checks, so StartShowAnimation itself has to set the hidden
    // values rather than leave them to the first tween step.
    EXPECT_FLOAT_EQ(LooksOf(*animation).alpha, 0.0f);
    EXPECT_FLOAT_EQ(LooksOf(*animation).scale, 1.1f);
}

TEST_F(AnimationWidgetsTest, MoveAnchorsGoesFromTheCurrentAnchorsToTheNewOnesAndBack)
{
    Ref<GameObject> figure = Instantiate(ui::Box("Figure", ui::Stretch()).Add<MoveAnchorsAnimation>());
    auto rect = figure->GetComponent<RectTransform>();
    // The anchors are set after the widget was attached, so the place RewindMove returns to cannot
    // be one noted at creation.
    rect->SetAnchorMin({0.1f, 0.0f});
    rect->SetAnchorMax({0.3f, 0.2f});
    auto move = figure->GetComponent<MoveAnchorsAnimation>();
    move->SetFinalAnchors({0.5f, 0.6f}, {0.9f, 1.0f});

    move->StartMove();
    // No duration is set in this test, so the widget's default has to fit into this second.
    Advance(1.0);
    EXPECT_EQ(rect->AnchorMin(), (Vec2{0.5f, 0.6f}));
    EXPECT_EQ(rect->AnchorMax(), (Vec2{0.9f, 1.0f}));

    move->RewindMove();
    Advance(1.0);
    EXPECT_EQ(rect->AnchorMin(), (Vec2{0.1f, 0.0f}));
    EXPECT_EQ(rect->AnchorMax(), (Vec2{0.3f, 0.2f}));
}

TEST_F(AnimationWidgetsTest, SimpleTweenPlayerFadesOnceBackAndForthOrInLoops)
{
    struct Case {
        const char* label;
        bool loop;
        bool yoyo;
        // (seconds since the start, opacity then)
        std::vector<std::pair<double, float>> alphas;
    };
    // The fade is linear from 0.2 to 1.0 in one second, so half way gives 0.2 + 0.8 * 0.5 = 0.6.
    // Looping without yoyo jumps back to 0.2: at 2.75 s the third pass is three quarters through,
    // 0.2 + 0.8 * 0.75 = 0.8. With yoyo, 3.75 s is three quarters into a way back, 1.0 - 0.6 =
    // 0.4.
    const Case cases[] = {
        {"once", false, false, {{0.5, 0.6f}, {1.5, 1.0f}, {4.0, 1.0f}}},
        {"there and back once", false, true, {{0.5, 0.6f}, {1.5, 0.6f}, {2.5, 0.2f}, {4.0, 0.2f}}},
        {"looping", true, false, {{0.5, 0.6f}, {1.5, 0.6f}, {2.75, 0.8f}}},
        {"back and forth forever", true, true, {{0.5, 0.6f}, {1.25, 0.8f}, {2.25, 0.4f}, {3.75, 0.4f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<GameObject> object = Instantiate(ui::Box("Glow", ui::Stretch())
                                                 .Add<platform::gui::Image>()
                                                 .Add<SimpleTweenPlayer>([&c](SimpleTweenPlayer& p) {
                                                     p.tweenTime = 1.0f;
                                                     p.initialAlpha = 0.2f;
                                                     p.finalAlpha = 1.0f;
                                                     p.loop = c.loop;
                                                     p.yoyo = c.yoyo;
                                                     // Nothing in the test calls a play method; this flag
                                                     // alone has to start the fade.
                                                     p.playOnCreated = true;
                                                 }));
        auto image = object->GetComponent<platform::gui::Image>();
        double at = 0.0;
        for (const auto& [time, alpha] : c.alphas) {
            // The table holds times since the start but Advance takes a step, so 0.5, 1.5 and 4.0
            // become steps of 0.5, 1.0 and 2.5.
            Advance(time - at);
            at = time;
            // The colour channel runs from 0 to 255, so the tolerance of 0.02 is about five of its
            // steps.
            EXPECT_NEAR(image->color.a / 255.0f, alpha, 0.02f) << "at " << time << " s";
        }
        // The looping cases never end by themselves, so the object goes, and a frame passes,
        // before the next case builds its own.
        GameObject::Destroy(object);
        Frame();
    }
}

TEST_F(AnimationWidgetsTest, SimpleTweenPlayerPausesWhileDisabled)
{
    Ref<GameObject> object = Instantiate(
        ui::Box("Glow", ui::Stretch()).Add<platform::gui::Image>().Add<SimpleTweenPlayer>([](SimpleTweenPlayer& p) {
            p.tweenTime = 1.0f;
            p.playOnCreated = true;
        }));
    auto image = object->GetComponent<platform::gui::Image>();
    Advance(0.5);
    auto player = object->GetComponent<SimpleTweenPlayer>();
    player->SetEnabled(false);
    // Longer than the whole fade: a tween that kept running while disabled would be at full
    // opacity by now.
    Advance(2.0);
    EXPECT_NEAR(image->color.a / 255.0f, 0.5f, 0.02f);
    player->SetEnabled(true);
    Advance(0.25);
    // Half a second before the pause and a quarter after it make 0.75. A fade restarted on
    // enabling would show 0.25 instead.
    EXPECT_NEAR(image->color.a / 255.0f, 0.75f, 0.02f);
}

TEST_F(AnimationWidgetsTest, TheSpinnerTurnsOnceWhateverTheCallsAndStopsWhereItIs)
{
    Ref<GameObject> object = Instantiate(ui::Box("Spinner", ui::Centered(80, 80)).Add<RadialLoadingView>());
    auto spinner = object->GetComponent<RadialLoadingView>();
    auto rect = object->GetComponent<RectTransform>();
    // Counted after creation but before either Play, so a Play that added a tween of its own would
    // raise the number.
    const auto tweens = platform::tween::TweenManager::Current().ActiveCount();
    spinner->Play();
    spinner->Play();
    EXPECT_EQ(platform::tween::TweenManager::Current().ActiveCount(), tweens);

    Advance(0.25);
    // A quarter of a second gives a quarter turn, so a full turn takes one second, in the negative
    // direction.
    EXPECT_NEAR(rect->LocalRotation(), -90.0f, 1.0f);
    // A turn later it is at the same angle, still spinning.
    Advance(1.0);
    // The angle must read -90 again, not -450, so it stays within one turn however long the
    // spinner runs.
    EXPECT_NEAR(rect->LocalRotation(), -90.0f, 1.0f);
    EXPECT_TRUE(spinner->IsSpinning());

    spinner->Stop();
    const float stopped = rect->LocalRotation();
    Advance(0.5);
    EXPECT_FLOAT_EQ(rect->LocalRotation(), stopped);

    // Disabled, it refuses to play; enabled again, it spins.
    spinner->SetEnabled(false);
    spinner->Play();
    EXPECT_FALSE(spinner->IsSpinning());
    spinner->SetEnabled(true);
    // No Play follows the enabling, so enabling alone has to set it turning, although Stop was
    // called earlier.
    EXPECT_TRUE(spinner->IsSpinning());
}

TEST_F(AnimationWidgetsTest, TheRingEffectShowsItsPictureOnlyWhileItSpreads)
{
    auto shared = std::make_shared<platform::gui::Material>(std::string(platform::gui::Material::CONCENTRIC_CIRCLES));
    // Set before the object is created, so that the widget's copy has a value to take over.
    shared->SetFloat("_Thickness", 0.3f);
    Ref<GameObject> object
        = Instantiate(ui::Box("Boost", ui::Centered(200, 200))
                          .Add<platform::gui::Image>([shared](platform::gui::Image& i) { i.material = shared; })
                          .Add<ConcentricCircles>([](ConcentricCircles& c) { c.animationDuration = 1.0f; }));
    auto image = object->GetComponent<platform::gui::Image>();
    auto rings = object->GetComponent<ConcentricCircles>();
    // A copy of its own, with every property.
    EXPECT_NE(image->material, shared);
    EXPECT_EQ(image->material, rings->GetMaterial());
    EXPECT_FLOAT_EQ(image->material->GetFloat("_Thickness"), 0.3f);
    EXPECT_FALSE(image->Enabled());

    // The second round shows that the effect can be replayed after it has ended and hidden its
    // picture.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        rings->StartAnimation();
        Advance(0.5);
        EXPECT_TRUE(image->Enabled());
        // More than half the step is done at half the time, so the rings spread faster at first
        // than a linear run would.
        EXPECT_GT(image->material->GetFloat("_AnimationStep"), 0.5f);
        Advance(1.0);
        EXPECT_FALSE(image->Enabled());
        EXPECT_FLOAT_EQ(image->material->GetFloat("_AnimationStep"), 1.0f);
    }
    // The step is written to the copy alone; otherwise other pictures drawn with the shared
    // material would animate too.
    EXPECT_FALSE(shared->HasFloat("_AnimationStep"));
}

TEST_F(AnimationWidgetsTest, TheScrollInRevealsAndHidesThroughThePicturesOwnMaterial)
{
    auto shared = std::make_shared<platform::gui::Material>(std::string(platform::gui::Material::SCROLL_REVEAL));
    Ref<GameObject> object
        = Instantiate(ui::Box("Banner", ui::Centered(600, 200))
                          .Add<platform::gui::Image>([shared](platform::gui::Image& i) { i.material = shared; })
                          .Add<AppearFromBottomTween>([](AppearFromBottomTween& a) { a.animationDuration = 0.5f; }));
    auto scroll = object->GetComponent<AppearFromBottomTween>();
    // Unlike the rings, this widget animates the very material it was given, so the test can read
    // the progress from shared. A _ScrollY of 1 is hidden and 0 fully revealed.
    EXPECT_EQ(scroll->ScrollMaterial(), shared);
    EXPECT_FLOAT_EQ(shared->GetFloat("_ScrollY"), 1.0f);

    scroll->PlayAppearTween();
    Advance(0.25);
    EXPECT_NEAR(shared->GetFloat("_ScrollY"), 0.5f, 0.04f);
    // Turned back half way, it goes down from where it is.
    scroll->PlayDisappearTween();
    Advance(0.1);
    // The way back starts near 0.5 and climbs towards 1. A jump to the revealed end first would
    // leave the value well below 0.5 after this tenth of a second.
    EXPECT_GT(shared->GetFloat("_ScrollY"), 0.5f);
    Advance(1.0);
    EXPECT_FLOAT_EQ(shared->GetFloat("_ScrollY"), 1.0f);
    scroll->PlayAppearTween();
    Advance(1.0);
    EXPECT_FLOAT_EQ(shared->GetFloat("_ScrollY"), 0.0f);
}

} // namespace
