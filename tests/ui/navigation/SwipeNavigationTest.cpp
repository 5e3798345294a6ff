/*
 * Drives the main frame's pager by finger, by code and by the bottom menu, and checks that page,
 * visible neighbours, toggles and events stay in agreement. The handlers record the events while
 * Swipe feeds pointer input one frame at a time. Page changes are debounced for a tenth of a
 * second, so tests let time pass between changes they expect to be reported. The page and its
 * event are settled at once, while the pager's position glides there afterwards.
 */
#include "support/UiFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/Ui.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/backkey/IDismissable.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/MenuTweener.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/navigation/SwipeNavigationEventTrigger.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::gui::HorizontalScrollSnap;
using testing::ElementsAre;
using testing::ElementsAreArray;
namespace ui = platform::gui::ui;

// In pager order, so the index is the page number: Shop is 0, Home 2 and Club 4. Visible returns
// its flags in the same order.
constexpr const char* PAGES[] = {"Shop", "Market", "Home", "Squad", "Club"};

// Stands for anything open that the back key could close. It can be dismissed at any time and
// counts how often that happens.
struct Open : IDismissable {
    int dismissed = 0;
    void Dismiss() override { ++dismissed; }
    bool CanDismissNow() override { return true; }
};

class SwipeNavigationTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The handlers are subscribed before the frame is built, so an event sent during start-up
        // would be recorded and break the first test.
        Keep(Core::events->Subscribe(EventSystems::Callback<&SwipeNavigationTest::OnPage>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&SwipeNavigationTest::OnStarts>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&SwipeNavigationTest::OnEnds>(this)));
        frame = platform::engine::Instantiate(MainFrameTemplates::MainFrame());
        pager = ui::Part<HorizontalScrollSnap>(*frame, "Pager");
        Frame();
    }

    void OnPage(const EventSystems::SwipeNavigationPageChanged& e) { pages.push_back(e.pageNum); }
    void OnStarts(const EventSystems::SwipeNavigationStarts&) { ++starts; }
    void OnEnds(const EventSystems::SwipeNavigationEnds&) { ++ends; }

    // A finger from x0 to x1 across the middle of the screen in `moves` steps, one frame apart.
    void Swipe(float x0, float x1, int moves)
    {
        const float y = 960;
        events->PointerDown(1, {x0, y});
        Frame();
        for (int i = 1; i <= moves; ++i) {
            // Each position is worked out from x0, so the last step lands on x1. From 900 to 250
            // in 60 moves is about 10.8 units a frame, a slow drag; from 700 to 550 in 3 is 50 a
            // frame, a flick.
            events->PointerMove(1, {x0 + (x1 - x0) * float(i) / float(moves), y});
            Frame();
        }
        // No frame follows the release, so callers see what the release itself decided.
        events->PointerUp(1, {x1, y});
    }

    std::vector<bool> Visible()
    {
        std::vector<bool> shown;
        for (const char* name : PAGES) {
            auto group = ui::Part<platform::gui::CanvasGroup>(*frame, std::string("Pager/Content/") + name);
            // A page counts as visible only when it is fully opaque and takes touches; a missing
            // group counts as hidden.
            shown.push_back(group && group->alpha == 1.0f && group->blocksRaycasts);
        }
        return shown;
    }

    Ref<GameObject> frame;
    Ref<HorizontalScrollSnap> pager;
    std::vector<int> pages;
    int starts = 0;
    int ends = 0;
};

TEST_F(SwipeNavigationTest, StartsOnHomeWithOnlyItsNeighboursShownAndNoEvent)
{
    EXPECT_EQ(pager->CurrentPage(), PaginationInterface::HOME_PAGE);
    EXPECT_EQ(Core::pagination->CurrentPage(), PaginationInterface::HOME_PAGE);
    EXPECT_THAT(Visible(), ElementsAre(false, true, true, true, false));
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(platform::gui::EventSystem::MultiTouchEnabled()) << "one finger at a time";
    auto home = ui::Part<platform::gui::Toggle>(*frame, "BottomMenu/Buttons/Home");
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->IsOn());
}

TEST_F(SwipeNavigationTest, ADragSettlesByHowFarAndHowFastItWent)
{
    struct Case {
        const char* name;
        float from;
        float to;
        int moves;
        int page;
    };
    // The page is 1080 pixels wide; a finger moving left brings in the page to the right.
    const Case cases[] = {
        {"slow past half to the right page", 900, 250, 60, 3},
        {"slow past half to the left page", 200, 850, 60, 1},
        {"slow short of half stays", 900, 500, 60, 2},
        {"fast flick short of half turns", 700, 550, 3, 3},
        {"fast flick the other way", 550, 700, 3, 1},
        {"a twitch under the threshold stays", 700, 660, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pager->JumpToScreen(2);
        // Half a second lets the jump settle and outlasts the debounce, which would otherwise drop
        // the start of the swipe. The records are cleared afterwards, so that nothing from the
        // jump is counted.
        Advance(0.5);
        pages.clear();
        starts = ends = 0;
        Swipe(c.from, c.to, c.moves);
        EXPECT_EQ(pager->CurrentPage(), c.page);
        // A swipe that falls back to page 2 reports no page change, although it still reports its
        // start and end below.
        if (c.page == 2) {
            EXPECT_TRUE(pages.empty());
        } else {
            EXPECT_THAT(pages, ElementsAre(c.page));
        }
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(ends, 1);
        Advance(1.0);
        EXPECT_FLOAT_EQ(pager->Position(), float(c.page)) << "settled";
    }
}

TEST_F(SwipeNavigationTest, PagesFollowTheFingerWhileDragged)
{
    events->PointerDown(1, {800, 960});
    Frame();
    events->PointerMove(1, {530, 960});
    Frame();
    EXPECT_TRUE(pager->IsDragging());
    // The finger moved 270 units left, a quarter of the 1080 wide page, so the position goes from
    // 2 to 2.25.
    EXPECT_NEAR(pager->Position(), 2.25f, 0.01f);
    auto home = ui::Part<platform::gui::RectTransform>(*frame, "Pager/Content/Home");
    EXPECT_NEAR(home->WorldRect().x, -270.0f, 1.0f) << "home moved a quarter page left";
    events->PointerUp(1, {530, 960});
}

TEST_F(SwipeNavigationTest, AMoveFromCodeReportsThePageAndShowsOnlyItsNeighbours)
{
    Core::pagination->MoveToPage(PaginationInterface::CLUB_PAGE);
    // One event for the target and none for page 3, which is passed on the way; it arrives before
    // any time has gone by.
    EXPECT_THAT(pages, ElementsAre(4));
    EXPECT_THAT(Visible(), ElementsAre(false, false, false, true, true));
    Advance(1.0);
    EXPECT_FLOAT_EQ(pager->Position(), 4.0f);
    EXPECT_TRUE(ui::Part<platform::gui::Toggle>(*frame, "BottomMenu/Buttons/Club")->IsOn());
    EXPECT_FALSE(ui::Part<platform::gui::Toggle>(*frame, "BottomMenu/Buttons/Home")->IsOn());

    Core::pagination->MoveToPage(9);
    EXPECT_EQ(pager->CurrentPage(), 4) << "clamped to the last page: no change";
    Core::pagination->MoveToPage(PaginationInterface::SHOP_PAGE);
    // The first page has no left neighbour, so only two pages are shown.
    EXPECT_THAT(Visible(), ElementsAre(true, true, false, false, false));
}

TEST_F(SwipeNavigationTest, APageChangeClosesWhatIsOpenAndAnotherWithinATenthIsDropped)
{
    Open popup;
    BackKey().AddItem(popup);
    Core::pagination->MoveToPage(3);
    EXPECT_EQ(popup.dismissed, 1);
    EXPECT_EQ(BackKey().Count(), 0u);

    // Half of the debounce time, so the next change falls inside it.
    Advance(0.05);
    BackKey().AddItem(popup);
    Core::pagination->MoveToPage(4);
    EXPECT_THAT(pages, ElementsAre(3)) << "the second change is not reported";
    EXPECT_EQ(popup.dismissed, 1) << "and closes nothing";
    EXPECT_EQ(pager->CurrentPage(), 4) << "the pager itself still moved";

    // During the debounce a swipe's start is dropped, its end is not.
    auto trigger = ui::Part<SwipeNavigationEventTrigger>(*frame, "Pager");
    trigger->TriggerSwipeStart();
    trigger->TriggerSwipeEnd();
    // Also shows that moves made from code send no swipe start.
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(ends, 1);

    // Brings the time since the reported change to 0.15 seconds, past the debounce.
    Advance(0.1);
    EXPECT_EQ(trigger->DelayToTriggerSwipeAgain(), 0.0f);
    Core::pagination->MoveToPage(1);
    // Page 4 is missing for good: a dropped change is not reported later.
    EXPECT_THAT(pages, ElementsAre(3, 1));
    // The back key list refers to popup itself, which lives on this function's stack, so the list
    // is emptied before it goes.
    BackKey().DismissAllItems();
}

TEST_F(SwipeNavigationTest, TheBottomMenuMovesThePagerAndAnimatesItsToggle)
{
    auto shop = ui::Part<platform::gui::Toggle>(*frame, "BottomMenu/Buttons/Shop");
    auto home = ui::Part<platform::gui::Toggle>(*frame, "BottomMenu/Buttons/Home");
    // Turning the toggle on is enough to move the pager and turn the old page's toggle off; no
    // page is asked for directly.
    shop->SetIsOn(true);
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_THAT(pages, ElementsAre(0));
    EXPECT_FALSE(home->IsOn());
    // Long enough for the menu's tweens to end, so that the values below are exact.
    Advance(0.6);
    auto shopTween = ui::Part<MenuTweener>(*frame, "BottomMenu/Buttons/Shop");
    auto homeTween = ui::Part<MenuTweener>(*frame, "BottomMenu/Buttons/Home");
    EXPECT_FLOAT_EQ(shopTween->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(shopTween->MinWidth(), MenuTweener::DEFAULT_SLECTED_WIDTH);
    EXPECT_FLOAT_EQ(shopTween->IconScale(), MenuTweener::DEFAULT_ICON_SCALE);
    EXPECT_FALSE(shop->Interactable()) << "a selected toggle cannot be tapped again";
    EXPECT_TRUE(frame->Find("BottomMenu/Buttons/Shop/Title")->ActiveSelf());
    EXPECT_FLOAT_EQ(homeTween->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(homeTween->IconScale(), MenuTweener::NO_ICON_SCALE);
    EXPECT_TRUE(home->Interactable());
    EXPECT_FALSE(frame->Find("BottomMenu/Buttons/Home/Title")->ActiveSelf());

    // A swipe turns the toggle of the page it reached on.
    Swipe(900, 250, 30);
    // From page 0 a drag of 650 units to the left passes half a page and brings in Market.
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_TRUE(ui::Part<platform::gui::Toggle>(*frame, "BottomMenu/Buttons/Market")->IsOn());
    EXPECT_FALSE(shop->IsOn());
}

} // namespace
