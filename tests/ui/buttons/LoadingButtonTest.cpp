/*
 * Tests the button that shows a spinner while a request runs, together with two smaller button
 * helpers. The fixture builds a screen with the loading button between two plain ones, registers
 * those as siblings to lock, and records click, show and hide events in order. Tests tap or call
 * the button, let its transition finish with Advance, and then compare spinner, content opacity,
 * input state and events. The last two tests build objects of their own and leave the shop screen
 * alone.
 */
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Material.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/Ui.h"
#include "ui/animation/RadialLoadingView.h"
#include "ui/buttons/ButtonChangeMaterialOnDisable.h"
#include "ui/buttons/ButtonToggle.h"
#include "ui/buttons/LoadingButton.h"
#include "ui/buttons/LoadingButtonNode.h"
#include "ui/loading/FetchLoadingAndDismiss.h"
#include "ui/theme/Palette.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::engine::GameObject;
using platform::engine::Instantiate;
using platform::engine::Ref;
using platform::gui::Button;
using platform::gui::CanvasGroup;
namespace ui = platform::gui::ui;

namespace {

class LoadingButtonTest : public UiFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the screen is built in the environment it prepares.
        UiFixture::SetUp();
        screen = Instantiate(ui::Screen("Shop",
            {
                LoadingButtonNode("Buy", ui::Centered(400, 100), "Buy"),
                ui::ButtonNode("Back", ui::Centered(400, 100, 0, -300), "Back"),
                ui::ButtonNode("Info", ui::Centered(400, 100, 0, 300), "Info"),
            }));
        button = ui::Part<LoadingButton>(*screen, "Buy");
        // Loading locks the buttons in this list, so without it Back and Info would stay usable
        // during a request.
        button->buttonsToChangeOnLoading = {ui::Part<Button>(*screen, "Back"), ui::Part<Button>(*screen, "Info")};
        button->onButtonClick.AddListener(screen, [this] { events.push_back("click"); });
        button->onLoadingShow.AddListener(screen, [this] { events.push_back("show"); });
        button->onLoadingHide.AddListener(screen, [this] { events.push_back("hide"); });
        Frame();
    }

    // Taps a screen position, not the button object, so a locked button is still hit and has to
    // ignore the tap itself. Buy sits there at the centre; the other two are 300 units away and
    // out of reach.
    void TapButton() { Tap(540, 960); }

    // These paths rely on the child names Loading and Content that LoadingButtonNode gives its
    // parts.
    bool Spinning() const { return ui::Part<RadialLoadingView>(*screen, "Buy/Loading")->IsSpinning(); }
    float ContentAlpha() const { return ui::Part<CanvasGroup>(*screen, "Buy/Content")->alpha; }
    bool Interactable() const { return button->button->Interactable(); }
    // Both siblings must agree, so one value can speak for them; a difference fails the test here,
    // and the state of Back is returned.
    bool SiblingsInteractable() const
    {
        const bool back = ui::Part<Button>(*screen, "Back")->Interactable();
        EXPECT_EQ(back, ui::Part<Button>(*screen, "Info")->Interactable());
        return back;
    }

    Ref<GameObject> screen;
    Ref<LoadingButton> button;
    std::vector<std::string> events;
};

TEST_F(LoadingButtonTest, StartsIdleAndTellsItsClicks)
{
    EXPECT_FALSE(Spinning());
    EXPECT_FLOAT_EQ(ContentAlpha(), 1.0f);
    EXPECT_TRUE(Interactable());
    TapButton();
    EXPECT_EQ(events, std::vector<std::string>{"click"});
}

TEST_F(LoadingButtonTest, LocksItselfAndItsSiblingsWithTheSpinnerWhileItsRequestRuns)
{
    // Runs on the same tap as the onButtonClick listener from SetUp. The click is recorded before
    // ShowLoading raises its own event, hence "click" and then "show".
    button->AddButtonListener(screen, [this] { button->ShowLoading(); });
    TapButton();
    Advance(0.5);
    EXPECT_TRUE(Spinning());
    EXPECT_FLOAT_EQ(ContentAlpha(), 0.0f);
    EXPECT_FALSE(Interactable());
    EXPECT_FALSE(SiblingsInteractable());

    // A second tap while the request runs sends nothing.
    TapButton();
    // Two taps but one click: the locked button drops the second, so a request cannot be sent
    // twice.
    EXPECT_EQ(events, (std::vector<std::string>{"click", "show"}));

    // The answer arrives.
    button->HideLoading();
    Advance(0.5);
    EXPECT_FALSE(Spinning());
    EXPECT_FLOAT_EQ(ContentAlpha(), 1.0f);
    EXPECT_TRUE(Interactable());
    EXPECT_TRUE(SiblingsInteractable());
    EXPECT_EQ(events, (std::vector<std::string>{"click", "show", "hide"}));
}

TEST_F(LoadingButtonTest, InputSwitchesAgainstTheLoading)
{
    struct Case {
        const char* label;
        std::function<void(LoadingButton&)> run;
        bool spinning;
        bool interactable;
        bool siblings;
    };
    // Siblings follow ShowLoading and HideLoading alone. Switching input on in the middle of a
    // loading ends the spinner and frees the button, but Back and Info stay locked until
    // HideLoading; switching it off without a loading never touches them.
    const Case cases[] = {
        {"show, deactivate, hide: all unlocked",
            [](LoadingButton& b) {
                b.ShowLoading();
                b.DeactivateInput();
                b.HideLoading();
            },
            false, true, true},
        {"input off during a loading keeps the spinner",
            [](LoadingButton& b) {
                b.ShowLoading();
                b.SetInputActive(false);
            },
            true, false, false},
        {"input on during a loading ends the spinner, siblings stay locked",
            [](LoadingButton& b) {
                b.ShowLoading();
                b.SetInputActive(true);
            },
            false, true, false},
        {"input off without a loading", [](LoadingButton& b) { b.DeactivateInput(); }, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.run(*button);
        Advance(0.5);
        EXPECT_EQ(Spinning(), c.spinning);
        EXPECT_FLOAT_EQ(ContentAlpha(), c.spinning ? 0.0f : 1.0f);
        EXPECT_EQ(Interactable(), c.interactable);
        EXPECT_EQ(SiblingsInteractable(), c.siblings);
        // The cases share one button, so each must hand it back unlocked. After the third case the
        // spinner is already gone, yet this call still has to free the siblings, which the fourth
        // expects to be usable.
        button->HideLoading();
    }
}

TEST_F(LoadingButtonTest, AButtonTogglesTheToggleAboveIt)
{
    Ref<GameObject> row = Instantiate(ui::Screen("Settings",
        {ui::ToggleNode("Music", ui::Centered(600, 100), "Music")
                .Child(ui::ButtonNode("Flip", ui::Centered(100, 100), "").Add<ButtonToggle>())}));
    auto toggle = ui::Part<platform::gui::Toggle>(*row, "Music");
    ASSERT_FALSE(toggle->IsOn());
    // The button lies inside the toggle's row. One tap must flip the toggle exactly once; if the
    // row reacted as well, two flips would cancel out.
    driver.Tap("Settings/Music/Flip");
    EXPECT_TRUE(toggle->IsOn());
    driver.Tap("Settings/Music/Flip");
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(LoadingButtonTest, ADisabledButtonIsDrawnWithItsStoredMaterialAndKeepsItsOwnLook)
{
    auto disabledLook = std::make_shared<platform::gui::Material>(std::string(platform::gui::Material::GRAYSCALE));
    std::vector<platform::gui::Selectable::State> shown;
    Ref<GameObject> object = Instantiate(
        ui::Panel("Sell", ui::Centered(300, 100), Palette::ACCEPT)
            .Do([disabledLook](GameObject& o) { o.GetComponent<platform::gui::Image>()->material = disabledLook; })
            .Add<ButtonChangeMaterialOnDisable>([&shown](ButtonChangeMaterialOnDisable& b) {
                b.transition
                    = [&shown](platform::gui::Selectable&, platform::gui::Selectable::State s) { shown.push_back(s); };
            }));
    // Hides the fixture's member of the same name for the rest of this test.
    auto button = object->GetComponent<ButtonChangeMaterialOnDisable>();
    auto image = object->GetComponent<platform::gui::Image>();
    // The material placed on the image in the template is taken over at creation as the disabled
    // look, and the image is left with none, which is its normal look.
    EXPECT_EQ(button->storedMaterial, disabledLook);
    EXPECT_EQ(image->material, nullptr);

    button->SetInteractable(false);
    EXPECT_EQ(image->material, disabledLook);
    button->SetInteractable(true);
    EXPECT_EQ(image->material, nullptr);
    // The first NORMAL comes from creation, before any SetInteractable call. The custom transition
    // is still called alongside the material swap, so the swap does not replace it.
    EXPECT_EQ(shown,
        (std::vector<platform::gui::Selectable::State>{platform::gui::Selectable::State::NORMAL,
            platform::gui::Selectable::State::DISABLED, platform::gui::Selectable::State::NORMAL}));
}

} // namespace
