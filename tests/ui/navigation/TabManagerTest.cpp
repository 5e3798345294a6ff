/*
 * Checks how the tab manager orders its buttons, switches contents and refuses a group whose
 * counts differ. Group builds the tabs while inactive, fills in the contents and only then
 * activates the root, so the manager wakes with everything in place. Shown and Lit turn the
 * contents and the buttons into lists of flags, indexed by tab number, which should match after
 * each switch.
 */
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/Ui.h"
#include "platform/services/CrashReporter.h"
#include "ui/navigation/TabButton.h"
#include "ui/navigation/TabManager.h"
#include "ui/theme/Palette.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

class TabManagerTest : public UiFixture {
protected:
    // A group of `buttons` tab buttons and `contents` contents, woken once all are in place.
    TabManager& Group(int buttons, int contents)
    {
        platform::engine::Node tabs = ui::Screen("Tabs", {});
        for (int i = 0; i < buttons; ++i) {
            // Numbers run against the child order: with three buttons Tab0 gets 2, Tab1 gets 1 and
            // Tab2 gets 0. A manager that kept child order would fail the first test.
            const int number = buttons - 1 - i;
            tabs.Child(
                ui::ButtonNode("Tab" + std::to_string(i), ui::At(Alignment::UPPER_LEFT, 200, 100, 220.0f * float(i)),
                    "", Palette::SLATE, {ui::Box("Enabled", ui::Stretch()), ui::Box("Disabled", ui::Stretch())})
                    .Add<TabButton>([number](TabButton& b) { b.tabNumber = number; }));
        }
        for (int i = 0; i < contents; ++i)
            tabs.Child(ui::Box("Content" + std::to_string(i), ui::Stretch(0, 0, 0, 200)));
        // Built inactive, because tabContents can only be filled once the objects exist, and the
        // manager compares the counts when it wakes.
        tabs.Add<TabManager>().Inactive();
        root = platform::engine::Instantiate(platform::engine::Template(tabs));
        auto& group = *root->GetComponent<TabManager>();
        for (int i = 0; i < contents; ++i) group.tabContents.push_back(root->Find("Content" + std::to_string(i)));
        root->SetActive(true);
        // The reference points into the object held by root, so it lasts no longer than that
        // object; a second call replaces root.
        return group;
    }

    // Which contents are shown, and which buttons look enabled.
    static std::vector<bool> Shown(const TabManager& group)
    {
        std::vector<bool> shown;
        for (const auto& content : group.tabContents) shown.push_back(content->ActiveSelf());
        return shown;
    }
    static std::vector<bool> Lit(const TabManager& group)
    {
        std::vector<bool> lit;
        for (const auto& tab : group.tabs) {
            // All three signs have to agree, so a button that is only half switched does not count
            // as lit.
            lit.push_back(tab->IsEnabled() && tab->enabledObject->ActiveSelf() && !tab->disabledObject->ActiveSelf());
        }
        return lit;
    }

    Ref<GameObject> root;
};

using testing::ElementsAre;

TEST_F(TabManagerTest, StartsOnTabZeroWithButtonsPlacedByTheirNumber)
{
    auto& group = Group(3, 3);
    EXPECT_EQ(group.currentTabIndex, 0);
    EXPECT_THAT(Shown(group), ElementsAre(true, false, false));
    EXPECT_THAT(Lit(group), ElementsAre(true, false, false));
    EXPECT_EQ(group.tabs[0]->GetGameObject().Name(), "Tab2") << "in the tabs array by tab number, not child order";
}

TEST_F(TabManagerTest, ActivatingClampsAndSwitchesContentAndButton)
{
    struct Case {
        const char* name;
        int index;
        int current;
    };
    auto& group = Group(3, 3);
    // The order matters, since asking for the current index is ignored: from the starting tab 0
    // these go to 2, back to 0 and then to 1, a real change each time.
    for (const Case& c : {Case{"past the end", 7, 2}, Case{"below zero", -3, 0}, Case{"in range", 1, 1}}) {
        SCOPED_TRACE(c.name);
        group.ActivateTabContent(c.index, true);
        EXPECT_EQ(group.currentTabIndex, c.current);
        std::vector<bool> expected(3, false);
        expected[std::size_t(c.current)] = true;
        EXPECT_EQ(Shown(group), expected);
        EXPECT_EQ(Lit(group), expected);
    }
    // The current index again changes nothing, not even a content hidden meanwhile.
    group.tabContents[1]->SetActive(false);
    group.ActivateTabContent(1, false);
    // Tab 1 is still current but its content stays hidden, so no content is shown at all.
    EXPECT_THAT(Shown(group), ElementsAre(false, false, false));
}

TEST_F(TabManagerTest, ATappedButtonShowsItsTab)
{
    auto& group = Group(3, 3);
    // The index in tabs is the tab number, so this taps the object named Tab0.
    driver.Tap(*group.tabs[2]);
    EXPECT_EQ(group.currentTabIndex, 2);
    EXPECT_THAT(Shown(group), ElementsAre(false, false, true));
}

TEST_F(TabManagerTest, ButtonsAndContentsThatDoNotMatchShowNoTab)
{
    auto& group = Group(2, 3);
    // With two buttons and three contents there is no current tab; -1 stands for none.
    EXPECT_EQ(group.currentTabIndex, -1);
    EXPECT_THAT(Shown(group), ElementsAre(true, true, true)) << "left as they were";
    const auto reports = platform::services::CrashReporter::PendingReports();
    // Stops here when there is no report, because back() on an empty list is undefined.
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("Tabs and TabContents number are different."), std::string::npos);
}

} // namespace
