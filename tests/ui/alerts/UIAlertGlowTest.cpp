/*
 * Checks when an alert glow fades in and out and how its shine moves. The fixture makes a glow
 * whose condition the test decides, and switches the tutorial on or off through a settings file
 * and a stored flag. The glow tests settle the tutorial before they make the component, then
 * advance the manual clock and look at the alpha or the component's own record of having been
 * shown.
 */
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Material.h"
#include "ui/alerts/UIAlertGlowAnimation.h"
#include "ui/alerts/UIAlertGlowBaseEnabler.h"
#include "ui/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

using platform::engine::GameObject;
using platform::engine::Instantiate;
using platform::engine::Node;
using platform::engine::Ref;
using platform::gui::CanvasGroup;

namespace {

// Answers with whatever the test last put in `due`, so the condition can change between two calls.
class ToldGlow : public UIAlertGlowBaseEnabler {
public:
    bool due = false;
    bool ShouldEnableUIAlert() override { return due; }
};

class UIAlertGlowTest : public UiFixture {
protected:
    ToldGlow& Glow(bool due)
    {
        glow = Instantiate(
            Node("Glow").Add<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.0f; }).Add<ToldGlow>([due](ToldGlow& g) {
                g.due = due;
            }));
        return *glow->GetComponent<ToldGlow>();
    }
    float Alpha() const { return glow->GetComponent<CanvasGroup>()->alpha; }
    void TutorialFinished(bool finished)
    {
        // The tutorial runs while the remote switch and the stored flag are both on.
        const auto settings = SettingsFile();
        std::filesystem::create_directories(settings.parent_path());
        std::ofstream(settings) << nlohmann::json{{"show_tutorial", 1}}.dump();
        // A new configuration is made after the file is written, so it starts without values
        // fetched before.
        Core::configuration = std::make_shared<ConfigurationImpl>();
        Core::configuration->Initialize();
        // The fetch is given frames to finish; the limit turns one that never ends into a failed
        // assertion instead of a hang.
        for (int i = 0; i < 100000 && !Core::configuration->IsFetched(); ++i) Frame();
        ASSERT_TRUE(Core::configuration->IsFetched());
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, !finished);
        ASSERT_EQ(TutorialManager::IsTutorialFinished(), finished);
    }

    Ref<GameObject> glow;
};

TEST_F(UIAlertGlowTest, DuringTheTutorialTheGlowStaysOffWhateverItsCondition)
{
    TutorialFinished(false);
    // The glow is due, so the running tutorial is what must hold it back, even when EnableUIAlert
    // is called directly.
    auto& glow = Glow(true);
    Advance(1.0);
    glow.UpdateVisibility();
    glow.EnableUIAlert();
    Advance(1.0);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(glow.alreadyShown);
}

TEST_F(UIAlertGlowTest, AGlowFadesInOnceOutWhenNoLongerDueAndStaysOutForTheRestOfItsLife)
{
    TutorialFinished(true);
    auto& glow = Glow(true);
    Frame();
    // Half of the 0.3 s fade, and still short of its end with the frame before it added.
    Advance(0.15);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f) << "a fade of 0.3 s";
    // A second call while fading and due starts nothing new.
    glow.UpdateVisibility();
    Advance(1.0);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(glow.alreadyShown);

    glow.due = false;
    glow.UpdateVisibility();
    Advance(1.0);
    EXPECT_EQ(Alpha(), 0.0f);

    glow.due = true;
    glow.UpdateVisibility();
    Advance(1.0);
    EXPECT_EQ(Alpha(), 0.0f) << "once per lifetime";

    // A new component glows again.
    GameObject::Destroy(this->glow);
    Frame();
    Glow(true);
    Advance(1.0);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(UIAlertGlowTest, WithoutACanvasGroupAGlowNeitherShowsNorFails)
{
    TutorialFinished(true);
    auto object = Instantiate(Node("Bare").Add<ToldGlow>([](ToldGlow& g) { g.due = true; }));
    Advance(1.0);
    auto& glow = *object->GetComponent<ToldGlow>();
    // There is no group to fade, so alreadyShown must stay false although the glow is due.
    glow.EnableUIAlert();
    glow.DisableUIAlert();
    EXPECT_FALSE(glow.alreadyShown);
}

TEST_F(UIAlertGlowTest, TheShineRunsZeroToOneThenRestsAndRestartsFromZeroWhenShownAgain)
{
    auto material = std::make_shared<platform::gui::Material>("UI/Glow");
    auto object
        = Instantiate(Node("Shine")
                          .Add<platform::gui::Image>([material](platform::gui::Image& i) { i.material = material; })
                          .Add<UIAlertGlowAnimation>([](UIAlertGlowAnimation& a) { a.animationDuration = 1.0f; }));
    auto step = [&] { return material->GetFloat(UIAlertGlowAnimation::ANIMATION_STEP); };
    Frame();
    Advance(0.5);
    // The tweens' usual ease, out-quad: three quarters at half time.
    EXPECT_NEAR(step(), 0.75f, 0.05f);
    // The clock now stands at about 1.1 s, past the 1 s run. The next advance brings 2.6 s, inside
    // the pause that lasts until 3 s, and the one after it 3.1 s, where the new round has reached
    // 1 - 0.9 * 0.9 = 0.19.
    Advance(0.6);
    EXPECT_FLOAT_EQ(step(), 1.0f) << "at the end, resting";
    Advance(1.5);
    EXPECT_FLOAT_EQ(step(), 1.0f) << "still resting: 2 s of pause";
    Advance(0.5);
    EXPECT_LT(step(), 0.3f) << "the next round";

    // Brings the round to about its middle, a step near 0.75, so the 0 after hiding shows a reset.
    Advance(0.4);
    object->SetActive(false);
    EXPECT_FLOAT_EQ(step(), 0.0f);
    EXPECT_FALSE(object->GetComponent<platform::gui::Image>()->Enabled());
    Advance(1.0);
    EXPECT_FLOAT_EQ(step(), 0.0f) << "no shine while hidden";
    object->SetActive(true);
    EXPECT_TRUE(object->GetComponent<platform::gui::Image>()->Enabled());
    Advance(0.25);
    // Out-quad at a quarter gives 1 - 0.75 * 0.75 = 0.4375; going on from the middle of the round
    // would give about 0.94.
    EXPECT_NEAR(step(), 0.4375f, 0.05f) << "from 0 again";
}

} // namespace
