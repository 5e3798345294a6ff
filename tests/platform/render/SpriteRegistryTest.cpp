/*
 * Draws named sprites into a renderer that records commands, then reads the recorded bounds and
 * colours to see which drawer ran. A registered name runs its shapes mapped onto the given quad,
 * and an unknown one leaves a magenta placeholder and a warning. The command list grows through a
 * whole test, so the indices used below depend on the order of the drawings.
 */
#include <gtest/gtest.h>

#include "platform/render/NullRenderer.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"

namespace platform::render {
namespace {

TEST(SpriteRegistryTest, DrawsRegisteredShapesTintedAndPlaceholderWithOneWarning)
{
    SpriteRegistry registry;
    std::vector<std::string> warnings;
    registry.SetWarningSink([&](const std::string& w) { warnings.push_back(w); });
    // The drawer works in a unit square: half its width on a quad of 100 by 50 becomes 50 by 50.
    // The last argument is the aspect that Aspect returns.
    registry.Register(
        "coin",
        [](ShapePainter& p) {
            p.Box(0, 0, 0.5f, 1, Color{200, 100, 0, 255});
        },
        2.0f);

    NullRenderer renderer({200, 200});
    renderer.BeginFrame(BLACK);
    registry.Draw("coin", renderer, Quad::FromRect({0, 0, 100, 50}), Color{255, 255, 255, 128});
    ASSERT_EQ(renderer.commands.size(), 1u);
    EXPECT_EQ(renderer.commands[0].bounds, (math::Rect{0, 0, 50, 50}));
    // The tint multiplies the colour: white keeps the three channels, and alpha 255 becomes 128.
    EXPECT_EQ(renderer.commands[0].color, (Color{200, 100, 0, 128}));
    EXPECT_EQ(registry.Aspect("coin"), 2.0f);

    registry.Draw("missing", renderer, Quad::FromRect({0, 0, 10, 10}), WHITE);
    registry.Draw("missing", renderer, Quad::FromRect({0, 0, 10, 10}), WHITE);
    registry.Draw("other", renderer, Quad::FromRect({0, 0, 10, 10}), WHITE);
    // Three drawings under two unknown names give two warnings, so the warning is given once per
    // name and not once per drawing.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"missing\""), std::string::npos);
    // The placeholder is drawn every time, not only when warned.
    EXPECT_GT(renderer.commands.size(), 3u * 3u);
    // Command 0 is the coin, so command 1 is the first shape of the first placeholder.
    EXPECT_EQ(renderer.commands[1].color, (Color{255, 0, 255, 255}));
}

// A name drawn again right after is not looked up again; replaced or removed in between, the next
// drawing must see the change.
TEST(SpriteRegistryTest, DrawingAgainSeesANameReplacedOrRemovedInBetween)
{
    SpriteRegistry registry;
    std::vector<std::string> warnings;
    registry.SetWarningSink([&](const std::string& w) { warnings.push_back(w); });
    // The colour is captured by value, because the returned drawer runs long after this call has
    // ended.
    auto box = [](Color color) { return [color](ShapePainter& p) { p.Box(0, 0, 1, 1, color); }; };
    const Color red{255, 0, 0, 255};
    const Color blue{0, 0, 255, 255};
    NullRenderer renderer({100, 100});
    renderer.BeginFrame(BLACK);
    const Quad where = Quad::FromRect({0, 0, 10, 10});

    registry.Register("coin", box(red));
    registry.Draw("coin", renderer, where, WHITE);
    // The second drawing is the one that may reuse the last lookup. Registering the name again
    // right after it must make that remembered drawer invalid.
    registry.Draw("coin", renderer, where, WHITE);
    registry.Register("coin", box(blue));
    registry.Draw("coin", renderer, where, WHITE);
    ASSERT_EQ(renderer.commands.size(), 3u);
    EXPECT_EQ(renderer.commands[1].color, red);
    EXPECT_EQ(renderer.commands[2].color, blue);

    // Removing the name directly after drawing it must not leave the remembered drawer in use; the
    // placeholder and one warning are expected.
    registry.Unregister("coin");
    registry.Draw("coin", renderer, where, WHITE);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(renderer.commands[3].color, (Color{255, 0, 255, 255}));

    registry.Register("coin", box(red));
    registry.Draw("coin", renderer, where, WHITE);
    EXPECT_EQ(renderer.commands.back().color, red);
    registry.Clear();
    // The count taken before the drawing is the index of the first command recorded after Clear,
    // however many shapes a placeholder has.
    const std::size_t before = renderer.commands.size();
    registry.Draw("coin", renderer, where, WHITE);
    ASSERT_GT(renderer.commands.size(), before);
    EXPECT_EQ(renderer.commands[before].color, (Color{255, 0, 255, 255}));
}

} // namespace
} // namespace platform::render
