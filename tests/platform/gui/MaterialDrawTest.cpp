/*
 * Renders a square offscreen with different materials and checks the pixels that come out. A host
 * is opened on the fixture's application, the scene is built once, and each case swaps the
 * material, runs a frame and captures the picture. The capture shows the last frame drawn, so a
 * material change needs a Frame before it can be seen.
 */
#include "GuiFixture.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gui/Image.h"
#include "platform/gui/Material.h"
#include "platform/gui/UiHost.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"

namespace platform::gui {
namespace {

using render::Color;

constexpr Color NAVY = Color::Rgb(0x102040);
constexpr Color RED = Color::Rgb(0xFF0000);

class MaterialDrawTest : public GuiFixture {};

// Compares red, green and blue, each within the slack; alpha is ignored.
bool Near(Color a, Color b, int slack = 4)
{
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

// Each case draws a red square of 400 by 400 (200 by 200 pixels at half size) with a material
// over a navy background, and reads three points down its middle.
TEST_F(MaterialDrawTest, EffectsReadTheirFloatProperties)
{
    // Integer arithmetic: 532 / 10 gives 53 in each channel.
    const Color grey{76 * 7 / 10, 76 * 7 / 10, 76 * 7 / 10, 255};
    struct Case {
        const char* label;
        std::string shader;
        const char* property;
        float value;
        Color top, middle, bottom;
    };
    const Case cases[] = {
        {"no material", "", "", 0.0f, RED, RED, RED},
        {"scroll reveal, hidden", std::string(Material::SCROLL_REVEAL), "_ScrollY", 1.0f, NAVY, NAVY, NAVY},
        {"scroll reveal, half up", std::string(Material::SCROLL_REVEAL), "_ScrollY", 0.5f, NAVY, NAVY, RED},
        {"scroll reveal, shown", std::string(Material::SCROLL_REVEAL), "_ScrollY", 0.0f, RED, RED, RED},
        {"greys", std::string(Material::GRAYSCALE), "", 0.0f, grey, grey, grey},
        {"rings before their start", std::string(Material::CONCENTRIC_CIRCLES), "_AnimationStep", 0.0f, NAVY, NAVY,
            NAVY},
    };
    UiHost::Options options;
    options.offscreen = true;
    // Half of the 1080 by 1920 reference size, so two canvas units make one pixel.
    options.width = 540;
    options.height = 960;
    auto opened = UiHost::Open(app, options);
    ASSERT_TRUE(opened) << opened.GetError().message;
    const auto host = std::move(*opened);
    auto root = Build(ui::Screen(
        "Canvas", {ui::Panel("Background", ui::Stretch(), NAVY), ui::Panel("Square", ui::Centered(400, 400), RED)}));
    auto square = root->Find("Square")->GetComponent<Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new material for each case keeps a property set by one from reaching the next.
        square->material = c.shader.empty() ? nullptr : std::make_shared<Material>(c.shader);
        if (square->material && *c.property != '\0') square->material->SetFloat(c.property, c.value);
        Frame();
        const render::Image shot = host->Renderer().Capture();
        // The square covers rows 380 to 579, counted from the top. The middle point lies 10 above
        // the centre row 480, so in the half-up case it is still background while the bottom point
        // is red.
        const Color top = shot.At(270, 400);
        const Color middle = shot.At(270, 470);
        const Color bottom = shot.At(270, 560);
        EXPECT_TRUE(Near(top, c.top)) << int(top.r) << "," << int(top.g) << "," << int(top.b);
        EXPECT_TRUE(Near(middle, c.middle)) << int(middle.r) << "," << int(middle.g) << "," << int(middle.b);
        EXPECT_TRUE(Near(bottom, c.bottom)) << int(bottom.r) << "," << int(bottom.g) << "," << int(bottom.b);
    }

    // Spread rings in the picture's colour, with the centre left clear: not the filled square.
    square->material = std::make_shared<Material>(std::string(Material::CONCENTRIC_CIRCLES));
    square->material->SetFloat("_AnimationStep", 0.5f);
    Frame();
    const render::Image shot = host->Renderer().Capture();
    int lit = 0;
    // Counts the pixels within the square that differ from the background. Of its 40000, more than
    // 200 and fewer than 20000 must be lit, which rules out both an empty and a filled square.
    for (int y = 380; y < 580; ++y) {
        for (int x = 170; x < 370; ++x) lit += Near(shot.At(x, y), NAVY) ? 0 : 1;
    }
    EXPECT_GT(lit, 200);
    EXPECT_LT(lit, 200 * 200 / 2);
    EXPECT_TRUE(Near(shot.At(270, 480), NAVY));
}

} // namespace
} // namespace platform::gui
