/*
 * Follows a dropdown's list as it unfolds, fades and goes, and checks the arrow's turn and the
 * list's entry on the back-key stack. The fixture builds a screen whose dropdown gets its
 * DropdownTemplateEvents through AddTo, and puts a Below component on the stack first. An open
 * list adds a second entry, which must go without touching the one beneath it. The helpers look
 * objects up by path on each call, and those for the list need it to exist.
 */
#include "support/ScreenShot.h"
#include "support/Screenshots.h"
#include "support/UiFixture.h"

#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Dropdown.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/backkey/IDismissable.h"
#include "ui/dropdowns/DropdownTemplateEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using platform::engine::GameObject;
using platform::gui::Alignment;
using platform::gui::RectTransform;
namespace ui = platform::gui::ui;

namespace {

// Something below the list on the back-key stack.
class Below : public platform::engine::Component, public IDismissable {
public:
    // Has to stay 0 while a list closes; it rises only once the back key finds this entry on top.
    int dismissed = 0;
    void Dismiss() override { ++dismissed; }
    bool CanDismissNow() override { return true; }
};

constexpr const char* CHOICE = "Screen/Choice";
// This object is there only from the opening tap until the fade has ended.
constexpr const char* LIST = "Screen/Choice/Dropdown List";
constexpr const char* ITEMS = "Screen/Choice/Dropdown List/Viewport/Content/";

class DropdownTemplateEventsTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        platform::engine::Instantiate(platform::engine::Template([](GameObject& root) {
            ui::Screen("Screen",
                {
                    ui::Panel("Background", ui::Stretch(), Palette::DARK_SLATE),
                    ui::DropdownNode(
                        "Choice", ui::At(Alignment::UPPER_CENTER, 600, 100, 0, -300), DropdownTemplateEvents::AddTo),
                })
                .BuildInto(root);
            root.Find("Choice")->GetComponent<platform::gui::Dropdown>()->AddOptions({"Low", "Normal", "High"});
            root.AddComponent<Below>();
        }));
        below = &driver.Part<Below>("Screen");
        // Registered before a list is opened, so it lies beneath the list and the stack counts 1
        // at rest.
        BackKey().AddItem(*below);
        Frame();
    }

    platform::gui::Dropdown& Dropdown() const { return driver.Part<platform::gui::Dropdown>(CHOICE); }
    float Arrow() const { return driver.Part<RectTransform>(std::string(CHOICE) + "/Arrow").LocalRotation(); }
    float ListScale() const { return driver.Part<RectTransform>(LIST).LocalScale().y; }
    DropdownTemplateEvents& ListEvents() const { return driver.Part<DropdownTemplateEvents>(LIST); }
    // Existence is tested first, as ListEvents looks the list up by its path.
    bool Listed() const { return driver.Exists(LIST) && BackKey().Contains(ListEvents()); }
    void Open()
    {
        driver.Tap(CHOICE);
        // Outlasts the unfolding, which is complete after 0.25 s.
        Advance(0.3);
    }
    // Outside the list, on the blocker under it.
    void TapOutside() { driver.TapAt({540, 100}); }

    Below* below = nullptr;
};

TEST_F(DropdownTemplateEventsTest, AListUnfoldsTurnsTheArrowAndStaysOnTheStackUntilItsFadeBegins)
{
    driver.Tap(CHOICE);
    ASSERT_TRUE(driver.Exists(LIST));
    // No frame has run since the tap: the list is still flat but already has its place on the
    // stack.
    EXPECT_EQ(ListScale(), 0.0f);
    EXPECT_TRUE(Listed());
    EXPECT_EQ(BackKey().Count(), 2u);
    Advance(0.1);
    // Partway through, only bounds are checked, so the test does not depend on the exact curve of
    // the animation.
    EXPECT_GT(ListScale(), 0.2f);
    EXPECT_LT(ListScale(), 1.0f);
    EXPECT_GT(Arrow(), 20.0f);
    EXPECT_LT(Arrow(), 180.0f);
    Advance(0.15);
    EXPECT_EQ(ListScale(), 1.0f);
    EXPECT_EQ(Arrow(), 180.0f);
    const auto open = testsupport::ScreenShot::Take(driver, "dropdown_list_open.png");
    // Turned over, the arrow's triangle has its wide side below.
    const auto arrow = open.Box(std::string(CHOICE) + "/Arrow");
    const int middle = (arrow.y0 + arrow.y1) / 2;
    const auto& picture = open.Picture();
    const platform::render::Color ink = platform::render::Color::Rgb(0x202020);
    // Cut at half its height, a triangle has three quarters of its area on the wide side and one
    // quarter on the other. That is a ratio of 3, so asking for more than 2 leaves room for
    // blurred edges.
    EXPECT_GT(testsupport::CountNear(picture, arrow.x0, middle, arrow.x1, arrow.y1, ink),
        2 * testsupport::CountNear(picture, arrow.x0, arrow.y0, arrow.x1, middle, ink));

    // Held as a reference because the path stops resolving when the list goes; the reference then
    // tests false.
    auto list = driver.Get(LIST).GetComponent<RectTransform>();
    driver.Tap(std::string(ITEMS) + "Item 2: High");
    EXPECT_EQ(Dropdown().Value(), 2);
    // The first frame of the fade is seen on the next: then the list folds and leaves the stack.
    Frame();
    EXPECT_TRUE(Listed());
    Frame();
    EXPECT_FALSE(Listed());
    EXPECT_EQ(BackKey().Count(), 1u);
    Advance(0.05);
    testsupport::ScreenShot::Take(driver, "dropdown_list_closing.png");
    ASSERT_TRUE(list);
    EXPECT_LT(list->LocalScale().y, 1.0f);
    EXPECT_GT(Arrow(), 0.0f);
    Advance(0.1);
    EXPECT_FALSE(list) << "gone after its fade";
    EXPECT_GT(Arrow(), 0.0f) << "the arrow's turn outlives the list";
    Advance(0.1);
    EXPECT_EQ(Arrow(), 0.0f);
    EXPECT_EQ(below->dismissed, 0);
}

TEST_F(DropdownTemplateEventsTest, TheBackKeyOnlyTakesTheListOffTheStackAndItsFoldDismissesNothingBelow)
{
    Open();
    PressBack();
    EXPECT_TRUE(Dropdown().IsExpanded()) << "the list stays open";
    EXPECT_FALSE(Listed());
    EXPECT_EQ(BackKey().Count(), 1u);
    EXPECT_EQ(below->dismissed, 0);

    // The list has already left the stack, so its fold must not take off whatever is now on top,
    // which is the Below entry.
    TapOutside();
    Advance(0.3);
    EXPECT_FALSE(driver.Exists(LIST));
    EXPECT_EQ(BackKey().Count(), 1u) << "the fold leaves what lies below on the stack";
    EXPECT_EQ(below->dismissed, 0);
    PressBack();
    EXPECT_EQ(below->dismissed, 1);
}

TEST_F(DropdownTemplateEventsTest, AnOpenDuringTheFadeWaitsForItAndTheNextListTurnsTheArrowOverOnce)
{
    // The list is created as a child of the dropdown, so one more child than this means a single
    // list.
    const std::size_t parts = driver.Get(CHOICE).ChildCount();
    Open();
    TapOutside();
    // The fade starts in one frame and is noticed in the next, after which the list is off the
    // stack but still exists.
    Frame();
    Frame();
    ASSERT_TRUE(driver.Exists(LIST));
    driver.Tap(CHOICE);
    EXPECT_FALSE(Dropdown().IsExpanded());
    EXPECT_EQ(driver.Get(CHOICE).ChildCount(), parts + 1) << "only the fading list";
    EXPECT_EQ(BackKey().Count(), 1u);

    // Once the list is gone, while the arrow still turns back, a new list opens.
    Advance(0.13);
    ASSERT_FALSE(driver.Exists(LIST));
    EXPECT_GT(Arrow(), 0.0f);
    driver.Tap(CHOICE);
    ASSERT_TRUE(Dropdown().IsExpanded());
    EXPECT_TRUE(Listed());
    EXPECT_EQ(BackKey().Count(), 2u);
    Advance(0.3);
    // The new turn starts from an arrow partway back, so it must aim at 180 and not add a half
    // turn to the current angle.
    EXPECT_EQ(Arrow(), 180.0f);
    EXPECT_EQ(ListScale(), 1.0f);
}

TEST_F(DropdownTemplateEventsTest, TheTemplateItselfNeitherAnimatesNorRegisters)
{
    GameObject& templateObject = driver.Get(std::string(CHOICE) + "/Template");
    // Switching the template on by hand puts its own component to the test: it has to stay
    // unfolded, leave the arrow alone and add no entry.
    templateObject.SetActive(true);
    Advance(0.3);
    EXPECT_EQ(templateObject.GetComponent<RectTransform>()->LocalScale().y, 1.0f);
    EXPECT_EQ(Arrow(), 0.0f);
    EXPECT_EQ(BackKey().Count(), 1u);
    templateObject.SetActive(false);
    Open();
    EXPECT_EQ(BackKey().Count(), 2u) << "the lists made from it still do";
}

// However its list goes without the fold, the stack keeps no entry of it that would stop the
// back key, and the arrow is back at rest.
TEST_F(DropdownTemplateEventsTest, AListGoneWithoutItsFoldLeavesTheStackAndTheArrowAtRest)
{
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the dropdown is hidden", [this] { driver.Get(CHOICE).SetActive(false); }},
        {"one frame outlasts the fade",
            [this] {
                TapOutside();
                // A single frame of half a second jumps over the whole fade, so the list is gone
                // before a frame can see it fading.
                app.RunFrame(0.5f);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the dropdown hidden, so each case starts by showing it again.
        driver.Get(CHOICE).SetActive(true);
        Frame();
        Open();
        ASSERT_EQ(Arrow(), 180.0f);
        c.end();
        Advance(0.3);
        EXPECT_FALSE(driver.Exists(LIST));
        EXPECT_EQ(BackKey().Count(), 1u);
        EXPECT_EQ(Arrow(), 0.0f);
    }
    PressBack();
    EXPECT_EQ(below->dismissed, 1);
}

} // namespace
