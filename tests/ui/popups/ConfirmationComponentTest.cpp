/*
 * Drives a confirmation panel that is part of a screen through opening, loading, answering,
 * cancelling and closing. SetUp() builds the screen with both buttons and adds two listeners that
 * append to outcomes, so a test can check which events were told and how often. Small readers turn
 * the panel's scale, alpha, label and spinner into values to compare. Opening and folding are
 * animated, so tests advance half a second before they expect the final state.
 */
#include "support/UiFixture.h"

#include "core/text/TextLocalizator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "ui/animation/RadialLoadingView.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/buttons/LoadingButton.h"
#include "ui/buttons/LoadingButtonNode.h"
#include "ui/popups/ConfirmationComponent.h"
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
using platform::gui::RectTransform;
using platform::math::Vec2;
namespace ui = platform::gui::ui;

namespace {

class ConfirmationComponentTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        LoadEnglish();
        screen = Instantiate(ui::Screen("Stadium",
            {
                ui::Panel("Confirm", ui::Centered(800, 200), Palette::HEADER,
                    {
                        LoadingButtonNode("Accept", ui::Centered(300, 100, -200), "", Palette::ACCEPT, true),
                        LoadingButtonNode("Cancel", ui::Centered(300, 100, 200), "Cancel"),
                    })
                    .Add<CanvasGroup>()
                    .Add<ConfirmationComponent>(),
            }));
        panel = ui::Part<ConfirmationComponent>(*screen, "Confirm");
        panel->OnAcceptClick.AddListener(screen, [this] { outcomes.push_back("accept"); });
        panel->OnCancelClick.AddListener(screen, [this] { outcomes.push_back("cancel"); });
        Frame();
    }

    Vec2 Scale() const { return panel->GetComponent<RectTransform>()->LocalScale(); }
    float Alpha() const { return panel->canvasGroup->alpha; }
    std::string Price() const { return ui::Part<platform::gui::Label>(*screen, "Confirm/Accept/Content/Text")->Text(); }
    bool AcceptSpinning() const { return ui::Part<RadialLoadingView>(*screen, "Confirm/Accept/Loading")->IsSpinning(); }
    bool AcceptInteractable() const { return panel->acceptButton->button->Interactable(); }
    // Compares exact values, so halfway through an animation neither Open() nor Folded() is true.
    bool Open() const { return Scale() == Vec2{1.0f, 1.0f} && Alpha() == 1.0f; }
    bool Folded() const { return Scale() == Vec2{1.0f, 0.0f} && Alpha() == 0.0f; }

    Ref<GameObject> screen;
    Ref<ConfirmationComponent> panel;
    std::vector<std::string> outcomes;
};

TEST_F(ConfirmationComponentTest, StartsFoldedAndOpensWithItsPriceOnTheBackKeyStack)
{
    EXPECT_TRUE(Folded());
    EXPECT_EQ(BackKey().Count(), 0u);

    struct Case {
        int hardcoins;
        float softcoins;
        std::string price;
    };
    // A negative amount leaves that currency out, while 0 is still written as a price. Soft coins
    // are given in millions: 1.5 becomes 1.50 M and 0.25 becomes 250 K.
    const Case cases[] = {
        {25, -1.0f, "<sprite name=\"hardcoin\"> 25"},
        {-1, 1.5f, "<sprite name=\"softcoin\"> 1.50 M"},
        {3, 0.25f, "<sprite name=\"hardcoin\"> 3     <sprite name=\"softcoin\"> 250 K"},
        {0, -1.0f, "<sprite name=\"hardcoin\"> 0"},
    };
    // The panel is not closed between cases, so from the second case on it is opened while already
    // open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        panel->OpenConfirmationWithPrice(c.hardcoins, c.softcoins);
        Advance(0.5);
        EXPECT_TRUE(Open());
        EXPECT_EQ(Price(), c.price);
        // Opened again, it is still one item.
        EXPECT_EQ(BackKey().Count(), 1u);
    }
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(ConfirmationComponentTest, TheUsualCyclesOfARequest)
{
    struct Case {
        const char* label;
        // Plays the part of the screen when the result of its request comes in.
        std::function<void(ConfirmationComponent&)> answer;
        bool open;
        std::vector<std::string> outcomes;
    };
    const Case cases[] = {
        {"the request fails: the panel stays open for another try", [](ConfirmationComponent& p) { p.ResetView(); },
            true, {"accept"}},
        {"the request succeeds: the panel folds and leaves the stack, which tells the cancel event",
            [](ConfirmationComponent& p) { p.ResetViewAndCloseConfirmation(); }, false, {"accept", "cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The close at the end of a pass can tell the cancel event, which must not count for the
        // next case.
        outcomes.clear();
        panel->OpenConfirmationWithPrice(10, -1.0f);
        Advance(0.5);
        // The tap tells the accept event; starting the spinner is a separate call, made here in
        // place of the screen.
        driver.Tap(*panel->acceptButton->button);
        panel->StartAcceptLoading();
        Advance(0.5);
        EXPECT_TRUE(AcceptSpinning());
        EXPECT_FALSE(AcceptInteractable());

        c.answer(*panel);
        Advance(0.5);
        EXPECT_FALSE(AcceptSpinning());
        EXPECT_TRUE(AcceptInteractable());
        EXPECT_TRUE(panel->cancelButton->button->Interactable());
        EXPECT_EQ(Open(), c.open);
        // Checked besides Open(), because a panel stuck between the two states would be neither
        // open nor folded.
        EXPECT_EQ(Folded(), !c.open);
        EXPECT_EQ(BackKey().Count(), c.open ? 1u : 0u);
        EXPECT_EQ(outcomes, c.outcomes);
        // Folds the panel that the failed request left open, so the next case starts from a closed
        // one.
        panel->CloseConfirmation();
        Advance(0.5);
    }
}

TEST_F(ConfirmationComponentTest, TheBackKeyCancelsAndThePanelFoldsOnlyWhenTheScreenClosesIt)
{
    panel->SimplyOpenConfirmation();
    Advance(0.5);
    PressBack();
    Advance(0.5);
    // The back key takes the panel off the stack and tells the cancel event but leaves it open;
    // folding is up to whoever listens.
    EXPECT_EQ(outcomes, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(Open());
    EXPECT_EQ(BackKey().Count(), 0u);

    // A screen whose cancel handler closes the panel: the close finds it off the stack and only folds.
    outcomes.clear();
    // This joins the recording listener from SetUp(). The close now runs inside the cancel event,
    // so a second "cancel" in outcomes would mean that the close had told the event again.
    panel->OnCancelClick.AddListener(screen, [this] { panel->CloseConfirmation(); });
    panel->SimplyOpenConfirmation();
    Advance(0.5);
    PressBack();
    Advance(0.5);
    EXPECT_EQ(outcomes, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(Folded());
    EXPECT_EQ(BackKey().Count(), 0u);
}

TEST_F(ConfirmationComponentTest, TheCancelButtonTellsItsEventOnly)
{
    panel->SimplyOpenConfirmation();
    Advance(0.5);
    driver.Tap(*panel->cancelButton->button);
    EXPECT_EQ(outcomes, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(Open());
}

TEST_F(ConfirmationComponentTest, ClosingHalfWayThroughTheOpeningEndsFolded)
{
    panel->SimplyOpenConfirmation();
    Advance(0.1);
    // Makes sure the opening has begun, or the close would have nothing to interrupt.
    ASSERT_GT(Alpha(), 0.0f);
    panel->CloseConfirmation();
    Advance(0.5);
    EXPECT_TRUE(Folded());
}

TEST_F(ConfirmationComponentTest, DisablingAnOpenPanelResetsAndClosesIt)
{
    panel->OpenConfirmationWithPrice(5, -1.0f);
    panel->StartAcceptLoading();
    Advance(0.5);
    panel->GetGameObject().SetActive(false);
    // No time passes after SetActive(false), so leaving the stack, the cancel event and the button
    // reset must all happen within that call.
    EXPECT_EQ(BackKey().Count(), 0u);
    EXPECT_EQ(outcomes, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(AcceptInteractable());
    panel->GetGameObject().SetActive(true);
    // Enabled again, the panel must come back folded, not in the open state in which it was
    // disabled.
    Advance(0.5);
    EXPECT_TRUE(Folded());
}

} // namespace
