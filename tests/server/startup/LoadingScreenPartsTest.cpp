/*
 * Checks the three parts of the loading screen: the percent text, the progress bar and the
 * changing tips. The percent is a plain function call, whereas the bar and the tips are built as
 * nodes, instantiated through Make and driven by simulated time. A first Frame runs before a
 * component is examined, and Advance then moves the clock to chosen points of an animation.
 */
#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Label.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Ui.h"
#include "server/startup/LoadingPercent.h"
#include "server/startup/LoadingSliderController.h"
#include "server/startup/LoadingTipsCarousel.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

namespace ui = platform::gui::ui;
using platform::engine::Node;
using platform::engine::Ref;
using platform::engine::Template;

namespace {

TEST(LoadingPercentTest, ShowsAWholePercentCutTowardZero)
{
    // 0.899 makes 89.9 and must show 89, where rounding would give 90. 0.7f is stored slightly
    // below 0.7, so cutting a hundred times its exact value would give 69, yet 70 is required.
    const struct {
        float value;
        const char* shown;
    } cases[] = {
        {0.0f, "0%"},
        {0.2f, "20%"},
        {0.7f, "70%"},
        {0.75f, "75%"},
        {0.899f, "89%"},
        {0.99f, "99%"},
        {1.0f, "100%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadingPercent::Format(c.value), c.shown) << c.value;
    }
}

class LoadingScreenPartsTest : public UiFixture {
protected:
    Ref<platform::engine::GameObject> Make(Node node) { return platform::engine::Instantiate(Template(node)); }
};

TEST_F(LoadingScreenPartsTest, TheBarEasesTowardTheReportedProgressAndJumpsToItWhenFull)
{
    Node bar = ui::SliderNode("Bar", ui::Centered(800, 40));
    bar.Add<LoadingSliderController>([](LoadingSliderController& c) {
        c.updateSpeed = 1.0f;
        c.timeBased = true;
    });
    auto object = Make(bar);
    Frame();
    auto controller = object->GetComponent<LoadingSliderController>();
    EXPECT_FLOAT_EQ(controller->ShownProgress(), LoadingSliderController::START_PROGRESS);

    controller->SetRealProgress(0.6f);
    // Only bounds are checked on the way, so the shape of the easing may change as long as the bar
    // has left 0.2 and not yet reached 0.6.
    Advance(0.5);
    EXPECT_GT(controller->ShownProgress(), 0.2f);
    EXPECT_LT(controller->ShownProgress(), 0.6f);
    // A new target restarts from where the bar stands, never from the start.
    const float midway = controller->ShownProgress();
    controller->SetRealProgress(0.9f);
    Frame();
    EXPECT_GE(controller->ShownProgress(), midway);
    controller->SetShowingProgressFull();
    // The small extra time puts the check past the end of the run. The bar must stand at 0.9, the
    // last reported progress, and not at 1.
    Advance(LoadingSliderController::FULL_DURATION + 0.05);
    EXPECT_FLOAT_EQ(controller->ShownProgress(), 0.9f);

    controller->ResetShowingProgress();
    EXPECT_FLOAT_EQ(controller->ShownProgress(), LoadingSliderController::START_PROGRESS);
}

TEST_F(LoadingScreenPartsTest, ATipWithoutTextInTheLanguageShowsTheDefault)
{
    // A new manager holds just the one string below, so whichever tip is drawn has no text of its
    // own.
    Core::localizationManager = std::make_shared<LocalizationManager>();
    Core::localizationManager->LoadStrings(R"({"loading_tip_9": "never drawn"})");
    Node tip = ui::Text("Tip", ui::Centered(800, 100), "");
    tip.Add<LoadingTipsCarousel>();
    auto object = Make(tip);
    Frame();
    EXPECT_EQ(object->GetComponent<platform::gui::Label>()->Text(), LoadingTipsCarousel::DEFAULT_TIP);

    LoadEnglish();
    // Tip numbers start at 1 and include TIP_COUNT. A number without an English string would fall
    // back to the default and fail here.
    for (int number = 1; number <= LoadingTipsCarousel::TIP_COUNT; ++number) {
        EXPECT_NE(LoadingTipsCarousel::TipText(number), LoadingTipsCarousel::DEFAULT_TIP) << number;
    }
}

TEST_F(LoadingScreenPartsTest, TipsChangeAfterTheirWaitAndFadeBackIn)
{
    LoadEnglish();
    Node tip = ui::Text("Tip", ui::Centered(800, 100), "");
    tip.Add<LoadingTipsCarousel>([](LoadingTipsCarousel& c) {
        c.secondsForNextTip = 2.0f;
        c.animationDuration = 0.5f;
    });
    auto object = Make(tip);
    Frame();
    auto label = object->GetComponent<platform::gui::Label>();
    EXPECT_EQ(label->color.a, 255);
    // With a 2 s wait and 0.5 s for each fade, 2.25 s is halfway through the fade out, 2.75 s
    // halfway through the next fade in, and 3.25 s is past its end at 3 s.
    Advance(2.25);
    EXPECT_LT(label->color.a, 255); // fading out
    Advance(0.5);
    EXPECT_LT(label->color.a, 255); // fading the next one in
    Advance(0.5);
    EXPECT_EQ(label->color.a, 255);
    // The test does not know which tip was drawn, so a match with one of the numbered texts is
    // enough.
    bool known = false;
    for (int number = 1; number <= LoadingTipsCarousel::TIP_COUNT; ++number) {
        known = known || label->Text() == LoadingTipsCarousel::TipText(number);
    }
    EXPECT_TRUE(known) << label->Text();
}

} // namespace
