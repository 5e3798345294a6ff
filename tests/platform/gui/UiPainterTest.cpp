/*
 * Checks which boxes and texts reach the renderer when later ones cover them. A scene is painted
 * into a renderer that only records commands, and each widget has a colour of its own, so a colour
 * in the record tells that its widget was drawn. The first scene mixes covered, partly covered and
 * see-through cases, and a second canvas then covers everything.
 */
#include "GuiFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/Mask.h"
#include "platform/gui/UiPainter.h"
#include "platform/render/NullRenderer.h"

namespace platform::gui {
namespace {

using render::Color;
using render::NullRenderer;

class UiPainterTest : public GuiFixture {
protected:
    // The colours of the boxes and texts drawn, in drawing order.
    std::vector<std::uint32_t> Drawn()
    {
        // A new recorder for each call, so the commands of an earlier paint do not mix with this
        // one.
        NullRenderer renderer;
        UiPainter::Paint(renderer);
        std::vector<std::uint32_t> colours;
        for (const auto& command : renderer.commands) {
            // Packs the colour as 0xRRGGBB and leaves alpha out, so the half-transparent glass
            // still matches the plain number it was built with.
            colours.push_back(
                std::uint32_t(command.color.r) << 16 | std::uint32_t(command.color.g) << 8 | command.color.b);
        }
        return colours;
    }

    static bool Has(const std::vector<std::uint32_t>& drawn, std::uint32_t colour)
    {
        return std::find(drawn.begin(), drawn.end(), colour) != drawn.end();
    }
};

// What an opaque box drawn later hides is not drawn; what shows through glass, beside a box cut
// by its mask, or past its own rectangle still is.
TEST_F(UiPainterTest, OnlyWhatOpaqueBoxesDrawnLaterHideIsLeftOut)
{
    engine::Node glass = ui::Panel("Glass", ui::At(Alignment::UPPER_LEFT, 400, 400, 50, -50), Color::Rgb(0x000011));
    glass.Add<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
    // The wide panel would reach from x -20 to 980, but the mask keeps it to the window, x 780 to
    // 980. The box named Beside lies at x 580 to 680, inside the uncut reach only.
    engine::Node window = ui::Box("Window", ui::At(Alignment::UPPER_RIGHT, 200, 200, -100, -100),
        {ui::Panel("Wide", ui::At(Alignment::MIDDLE_RIGHT, 1000, 100), Color::Rgb(0x000022))});
    window.Add<Mask>();
    engine::Node spill = ui::Text(
        "Spill", ui::At(Alignment::LOWER_LEFT, 100, 50, 100, 100), "spills past its box", 40, Color::Rgb(0x000033));
    // Without the dots the label may draw past its rectangle, so a cover over the rectangle alone
    // does not prove the text hidden.
    spill.Do([](engine::GameObject& o) { o.GetComponent<Label>()->ellipsis = false; });
    // Order is drawing order. The cover spans 50 to 450 on both axes: the box at 100 to 300 is
    // wholly behind it, while the one named Edge ends at 251 + 200 = 451 and shows one unit.
    auto root = Build(ui::Screen("Canvas",
        {
            ui::Panel("Under", ui::At(Alignment::LOWER_LEFT, 200, 200, 100, 100), Color::Rgb(0x110000)),
            ui::Text("Caption", ui::At(Alignment::LOWER_LEFT, 200, 50, 100, 100), "hidden", 30, Color::Rgb(0x220000)),
            spill,
            ui::Panel("Beside", ui::At(Alignment::UPPER_RIGHT, 100, 100, -400, -150), Color::Rgb(0x330000)),
            ui::Panel("Edge", ui::At(Alignment::LOWER_LEFT, 200, 200, 251, 100), Color::Rgb(0x440000)),
            ui::Panel("Under Glass", ui::At(Alignment::UPPER_LEFT, 200, 200, 100, -100), Color::Rgb(0x550000)),
            ui::Panel("Off Screen", ui::At(Alignment::LOWER_LEFT, 200, 200, -300, 100), Color::Rgb(0x660000)),
            ui::Panel("Cover", ui::At(Alignment::LOWER_LEFT, 400, 400, 50, 50), Color::Rgb(0x0000FF)),
            glass,
            window,
        }));
    const auto drawn = Drawn();
    struct Case {
        const char* name;
        std::uint32_t colour;
        bool drawn;
    };
    const Case cases[] = {
        {"a box under the cover", 0x110000, false},
        {"text kept to its box under the cover", 0x220000, false},
        {"text that may run past its box", 0x000033, true},
        {"a box beside the masked one, under its unmasked reach", 0x330000, true},
        {"a box a pixel past the cover", 0x440000, true},
        {"a box under glass", 0x550000, true},
        {"a box off the screen", 0x660000, false},
        {"the cover", 0x0000FF, true},
        {"the glass", 0x000011, true},
        {"the masked box", 0x000022, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Has(drawn, c.colour), c.drawn);
    }

    // A box over the whole frame hides everything before it, text that spills included.
    Build(ui::Screen("Over", {ui::Panel("Curtain", ui::Stretch(), Color::Rgb(0x0000EE))}, 5));
    // The first scene still exists, so a single colour here means that all of it was left out, the
    // cover and the glass included.
    EXPECT_EQ(Drawn(), std::vector<std::uint32_t>{0x0000EE});
}

} // namespace
} // namespace platform::gui
