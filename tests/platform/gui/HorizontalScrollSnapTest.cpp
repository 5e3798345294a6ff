/*
 * Checks how a horizontal pager shares drags with a vertical list nested in one of its pages, and
 * how it bounds page changes. SetUp builds the pager, fills the list and keeps references to both;
 * the tests then drag or request pages and compare page number, position and list scroll.
 * Positions are measured in pages, so page 1 at rest reads 1.0.
 */
#include "GuiFixture.h"

#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollView.h"

namespace platform::gui {
namespace {

using math::Vec2;

// Three pages; the middle one holds a list that scrolls up and down.
class HorizontalScrollSnapTest : public GuiFixture {
protected:
    void SetUp() override
    {
        engine::Node rows = ui::ScrollColumn("List", ui::Stretch(40, 40, 40, 200), 10, {});
        root = Build(ui::Screen("Screen",
            {
                engine::Node("Pager",
                    {
                        ui::Box("Content", ui::Stretch(),
                            {
                                ui::Panel("A", ui::Stretch(), render::Color::Rgb(0x203040)),
                                ui::Panel("B", ui::Stretch(), render::Color::Rgb(0x304050), {rows}),
                                ui::Panel("C", ui::Stretch(), render::Color::Rgb(0x405060)),
                            }),
                    })
                    .Add<RectTransform>(RectSpec::Stretch())
                    .Add<HorizontalScrollSnap>([](HorizontalScrollSnap& s) { s.startingScreen = 1; }),
            }));
        auto content = root->Find("Pager/Content/B/List/Viewport/Content");
        // The rows alone are 30 * 120 = 3600 high, more than the 1920 of the screen, so the list
        // has something to scroll.
        for (int i = 0; i < 30; ++i) {
            engine::Instantiate(engine::Template(ui::Preferred(
                                    ui::Panel("Row", ui::Size(0, 120), render::Color::Rgb(0x506070)), -1, 120)),
                content);
        }
        // The rows were added after Build had done its layout, so it has to run again before
        // anything is dragged.
        LayoutRebuilder::RebuildAll();
        pager = ui::Part<HorizontalScrollSnap>(*root, "Pager");
        list = ui::Part<ScrollView>(*root, "Pager/Content/B/List");
        Frame();
    }

    engine::Ref<engine::GameObject> root;
    engine::Ref<HorizontalScrollSnap> pager;
    engine::Ref<ScrollView> list;
};

TEST_F(HorizontalScrollSnapTest, ASidewaysSwipeOverAListTurnsThePageAndAnUpwardOneScrollsTheList)
{
    ASSERT_EQ(pager->CurrentPage(), 1);
    const float top = list->VerticalNormalizedPosition();
    Drag({800, 900}, {200, 880}, 6);
    EXPECT_EQ(pager->CurrentPage(), 2) << "the list does not keep a drag it cannot scroll";
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), top);

    // Back to the page with the list, or the next drag would not start over it.
    pager->JumpToScreen(1);
    Drag({540, 600}, {530, 1100}, 6);
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(pager->Position(), 1.0f) << "the pages did not move";
    EXPECT_NE(list->VerticalNormalizedPosition(), top) << "the list scrolled";
}

TEST_F(HorizontalScrollSnapTest, ThePageCountBoundsEveryMove)
{
    // Pages run from 0 to 2, so -4 ends at 0 and, further down, 99 at 2.
    pager->GoToScreen(-4);
    EXPECT_EQ(pager->CurrentPage(), 0);
    // Dragging further left than the first page gives a little and settles back.
    Drag({200, 300}, {1000, 300}, 2);
    // Unresisted, 800 of the 1080 wide page would give about -0.74.
    EXPECT_GE(pager->Position(), -0.25f);
    EXPECT_EQ(pager->CurrentPage(), 0);
    pager->GoToScreen(99);
    EXPECT_EQ(pager->CurrentPage(), 2);
    // The page number is expected at once, the position only after these 60 frames, one second.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(pager->Position(), 2.0f);
}

} // namespace
} // namespace platform::gui
