/*
 * Runs layout groups, size fitters and a scroll view on real object trees and compares the
 * resulting rectangles with sums worked out by hand. World coordinates start at the lower left of
 * a 1080 by 1920 screen with y pointing up, so a column fills downwards from 1920. Build does the
 * first layout; a test that changes components or adds children afterwards has to ask for another
 * before it reads sizes.
 */
#include "GuiFixture.h"

#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/GridLayoutGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LinearLayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollView.h"
#include "platform/render/Fonts.h"

#include <algorithm>
#include <string>

namespace platform::gui {
namespace {

using math::Rect;

class LayoutGroupTest : public GuiFixture {};

// The box itself is 10 by 10, so any other size found in a test was given by the layout and not by
// the node.
engine::Node Sized(std::string name, float preferredHeight, float flexibleHeight = -1)
{
    engine::Node node = ui::Box(std::move(name), ui::Size(10, 10));
    node.Add<LayoutElement>([=](LayoutElement& e) {
        e.preferredHeight = preferredHeight;
        e.flexibleHeight = flexibleHeight;
    });
    return node;
}

TEST_F(LayoutGroupTest, ColumnPlacesElementsAndFitterGrowsWithThem)
{
    // The band starts with no height, so the height checked below comes from the fitter.
    engine::Node column = ui::Column("List", ui::TopBand(0), 10,
        {
            Sized("A", 100),
            Sized("B", 50),
            ui::Text("Caption", ui::Size(0, 0), "Caption", 40),
            Sized("Hidden", 500).Inactive(),
            ui::Box("Free", ui::Size(10, 10)).Add<LayoutElement>([](LayoutElement& e) { e.ignoreLayout = true; }),
        });
    column.Add<ContentSizeFitter>([](ContentSizeFitter& f) { f.verticalFit = ContentSizeFitter::Fit::PREFERRED_SIZE; });
    auto root = Build(ui::Screen("Canvas", {column}));
    auto list = root->Find("List");

    float caption = render::Fonts::Shared().LineHeight({40, false});
    // A hangs from the top edge: 1920 - 100 = 1820. B follows after the gap of 10: 1820 - 10 - 50
    // = 1760.
    EXPECT_EQ(ui::Part<RectTransform>(*list, "A")->WorldRect(), (math::Rect{0, 1820, 1080, 100}));
    EXPECT_EQ(ui::Part<RectTransform>(*list, "B")->WorldRect(), (math::Rect{0, 1760, 1080, 50}));
    EXPECT_FLOAT_EQ(ui::Part<RectTransform>(*list, "Caption")->Size().y, caption);
    // The hidden and the ignored child take no room.
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->Size().y, 100 + 10 + 50 + 10 + caption);
    EXPECT_EQ(ui::Part<RectTransform>(*list, "Free")->Size(), (math::Vec2{10, 10}));

    // A new row, laid out at once on request.
    engine::Instantiate(engine::Template(Sized("C", 40)), list);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->Size().y, 100 + 10 + 50 + 10 + caption + 10 + 40);
}

// A window that grows with a wrapped text from its minimum height to its parent's less a margin;
// past that its scroll view gets what is left and the text keeps its whole height inside it.
TEST_F(LayoutGroupTest, AWindowGrowsWithItsWrappedTextUpToItsParentThenItsTextScrolls)
{
    // Measured from the font in use, so the expected heights follow it instead of fixed numbers.
    const float line = render::Fonts::Shared().LineHeight({40, false});
    const float sentence = render::Fonts::Shared().Width("A sentence of a line.", {40, false});
    // The text is 560 wide, the window's 600 less 20 of padding on each side. A sentence wider
    // than 280 cannot share a line with a second one, and up to 560 it fits on one, so sentences
    // and lines are equal in number.
    ASSERT_TRUE(sentence > 280 && sentence <= 560) << "one sentence a line of the 560 wide text";
    // One line with 40 of padding stays below the minimum of 200; eight lines set the height
    // themselves; 200 lines hit the cap of 1800.
    const struct {
        int lines;
        float window;
    } cases[] = {
        {1, 200},
        {8, 8 * line + 40},
        {200, 1920 - 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        std::string text;
        for (int i = 0; i < c.lines; ++i) text += "A sentence of a line. ";
        engine::Node label = ui::Text("Content", ui::TopBand(0), text, 40);
        label.Add<ContentSizeFitter>(
            [](ContentSizeFitter& f) { f.verticalFit = ContentSizeFitter::Fit::PREFERRED_SIZE; });
        // The scroll view starts with no height and gets it from the window's layout group; the
        // label in it is sized by its own fitter, which lets it grow taller than the view.
        engine::Node scroll = ui::Box("Text", ui::Size(560, 0), {ui::Box("Viewport", ui::Stretch(), {label})});
        scroll.Add<ScrollView>([](ScrollView& v) { v.horizontal = false; });
        engine::Node window = ui::Box("Window", ui::Centered(600, 200), {scroll});
        window.Add<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
            g.padding = {20, 20, 20, 20};
            // Keeps spare height away from the scroll view: with one line it stays a line high
            // instead of filling the 160 inside the padding.
            g.expandHeight = false;
        });
        window.Add<LayoutElement>([](LayoutElement& e) { e.minHeight = 200; });
        window.Add<ContentSizeFitter>([](ContentSizeFitter& f) {
            f.verticalFit = ContentSizeFitter::Fit::PREFERRED_SIZE;
            // Caps the window at its parent's height less this margin, 1920 - 120 = 1800.
            f.parentMargin.y = 120;
        });
        auto root = Build(ui::Screen("Canvas", {window}));

        auto content = ui::Part<Label>(*root, "Window/Text/Viewport/Content");
        EXPECT_NEAR(ui::Part<RectTransform>(*root, "Window")->Size().y, c.window, 0.5f);
        EXPECT_FALSE(content->Layout().truncated);
        EXPECT_EQ(content->Layout().lineCount, c.lines);
        EXPECT_NEAR(content->Rect()->Size().y, float(c.lines) * line, 0.5f) << "the text keeps its height";
        // In the longest case the view gets 1800 - 40 = 1760, while the text inside keeps its 200
        // lines.
        EXPECT_NEAR(
            ui::Part<RectTransform>(*root, "Window/Text")->Size().y, std::min(c.window - 40, c.lines * line), 0.5f);
        // Each case builds a canvas of its own, so this one is removed before the next begins.
        engine::Object::Destroy(*root);
        Frame();
    }
}

TEST_F(LayoutGroupTest, RowSharesFlexibleWidthAndGridWraps)
{
    engine::Node row
        = ui::Row("Row", ui::TopBand(100), 0, {ui::Box("Fixed", ui::Size(200, 50)), ui::Box("Fill", ui::Size(0, 50))});
    engine::Node grid = ui::Box("Grid", ui::BottomBand(500),
        {ui::Box("0", ui::Size(1, 1)), ui::Box("1", ui::Size(1, 1)), ui::Box("2", ui::Size(1, 1))});
    grid.Add<GridLayoutGroup>([](GridLayoutGroup& g) {
        g.cellSize = {500, 100};
        g.spacing = {20, 20};
        g.childAlignment = Alignment::UPPER_CENTER;
    });
    auto root = Build(ui::Screen("Canvas", {row, grid}));
    auto group = ui::Part<HorizontalLayoutGroup>(*root, "Row");
    group->controlWidth = true;
    // Without expansion the surplus goes by flexible width alone: Fixed keeps 200 and Fill takes
    // 1080 - 200 = 880.
    group->expandWidth = false;
    root->Find("Row/Fixed")->AddComponent<LayoutElement>().preferredWidth = 200;
    root->Find("Row/Fill")->AddComponent<LayoutElement>().flexibleWidth = 1;
    // The group's settings and the two layout elements came after Build, so its layout is out of
    // date.
    LayoutRebuilder::RebuildAll();
    EXPECT_EQ(ui::Part<RectTransform>(*root, "Row/Fixed")->WorldRect(), (math::Rect{0, 1820, 200, 100}));
    EXPECT_EQ(ui::Part<RectTransform>(*root, "Row/Fill")->WorldRect(), (math::Rect{200, 1820, 880, 100}));

    // Two 500-wide cells fit in 1080 with a gap of 20; the block is centred.
    EXPECT_EQ(ui::Part<RectTransform>(*root, "Grid/1")->WorldRect(), (math::Rect{550, 400, 500, 100}));
    // The last cell keeps the left edge of the block, (1080 - 1020) / 2 = 30, and is not centred
    // by itself. Its y is 500 - 100 - 20 - 100 = 280.
    EXPECT_EQ(ui::Part<RectTransform>(*root, "Grid/2")->WorldRect(), (math::Rect{30, 280, 500, 100}));
}

} // namespace
} // namespace platform::gui
