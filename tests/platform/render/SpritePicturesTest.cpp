#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/render/NullRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"

namespace platform::render {
namespace {

constexpr Color RIM{168, 122, 28, 255};
constexpr Color FILL{227, 179, 65, 255};
constexpr Color GLAZE{255, 255, 255, 96};

// A two-tone octagon with a half-clear glaze: a coin as the particles draw it.
void Coin(ShapePainter& p)
{
    const auto octagon = [&p](float radius, Color color) {
        const auto at = [radius](int i) {
            const float angle = std::numbers::pi_v<float> * (0.125f + 0.25f * float(i));
            return math::Vec2{0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)};
        };
        p.Polygon({at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)}, color);
    };
    octagon(0.5f, RIM);
    octagon(0.36f, FILL);
    p.Box(0.3f, 0.55f, 0.7f, 0.65f, GLAZE);
}

// One shape: a tint's alpha fades a picture as a whole, which for one shape is the same.
void Diamond(ShapePainter& p)
{
    p.Polygon({{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}}, WHITE);
}

// A square of `side` pixels about `middle`, turned by `degrees`.
Quad Turned(math::Vec2 middle, float side, float degrees)
{
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const math::Vec2 u{std::cos(a) * side, std::sin(a) * side};
    const math::Vec2 v{std::sin(a) * side, -std::cos(a) * side};
    const math::Vec2 bottomLeft = middle - (u + v) * 0.5f;
    return {{bottomLeft, bottomLeft + u, bottomLeft + u + v, bottomLeft + v}};
}

int ChannelDistance(Color a, Color b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

Image Drawn(SpriteRegistry& registry, const Quad& where, Color tint)
{
    auto opened = SdlRenderer::OpenOffscreen(64, 64);
    EXPECT_TRUE(opened);
    auto& renderer = *opened.Value();
    renderer.BeginFrame(Color{30, 60, 90, 255});
    registry.Draw("coin", renderer, where, tint);
    return renderer.Capture();
}

// The picture gives the shapes' own pixels, turned and tinted, except along their edges, which
// may move by up to a pixel.
TEST(SpritePicturesTest, APictureDrawsWhatItsShapesDrawToWithinAPixelAtTheEdges)
{
    struct Case {
        float degrees;
        Color tint;
        SpriteDrawer drawer;
    };
    const Case cases[] = {
        {0, WHITE, Coin},
        {17, WHITE, Coin},
        {45, Color{255, 200, 160, 255}, Coin},
        {290, Color{255, 255, 255, 128}, Diamond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const Quad where = Turned({32.3f, 31.6f}, 40.0f, c.degrees);
        SpriteRegistry shapes;
        shapes.Register("coin", c.drawer);
        SpriteRegistry pictured;
        pictured.RegisterPictured("coin", c.drawer);
        const Image expected = Drawn(shapes, where, c.tint);
        const Image actual = Drawn(pictured, where, c.tint);
        int differing = 0;
        int far = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int distance = ChannelDistance(expected.At(x, y), actual.At(x, y));
                differing += distance > 12 ? 1 : 0;
                // A pixel unlike every neighbour of the shapes' own is no edge that moved.
                bool nearEdge = false;
                for (int dy = -1; dy <= 1 && !nearEdge; ++dy) {
                    for (int dx = -1; dx <= 1 && !nearEdge; ++dx) {
                        const int nx = std::clamp(x + dx, 0, 63);
                        const int ny = std::clamp(y + dy, 0, 63);
                        nearEdge = ChannelDistance(expected.At(nx, ny), actual.At(x, y)) <= 12;
                    }
                }
                far += nearEdge ? 0 : 1;
            }
        }
        EXPECT_EQ(far, 0);
        // The coin covers some 1300 pixels; its edges some 250.
        EXPECT_LT(differing, 250);
    }
}

TEST(SpritePicturesTest, OnePicturePerSizeAndTurnMadeAgainWhenTheShapesChange)
{
    SpriteRegistry registry;
    int drawn = 0;
    registry.RegisterPictured("coin", [&drawn](ShapePainter& p) {
        ++drawn;
        p.Fill(FILL);
    });
    NullRenderer renderer({200, 200});
    renderer.BeginFrame(BLACK);
    // Moved, and turned by less than keeps a corner within half a pixel: the same picture.
    registry.Draw("coin", renderer, Turned({50, 50}, 28, 10), WHITE);
    registry.Draw("coin", renderer, Turned({120.4f, 80.2f}, 28, 10.2f), WHITE);
    EXPECT_EQ(drawn, 1);
    ASSERT_EQ(renderer.commands.size(), 2u);
    EXPECT_EQ(renderer.commands[0].kind, NullRenderer::Kind::IMAGE);
    EXPECT_EQ(renderer.commands[0].bounds.width, renderer.commands[1].bounds.width);

    registry.Draw("coin", renderer, Turned({50, 50}, 28, 30), WHITE);
    registry.Draw("coin", renderer, Turned({50, 50}, 40, 10), WHITE);
    EXPECT_EQ(drawn, 3) << "another turn, another size";

    registry.RegisterPictured("coin", [&drawn](ShapePainter& p) {
        drawn += 10;
        p.Fill(RIM);
    });
    registry.Draw("coin", renderer, Turned({50, 50}, 28, 10), WHITE);
    EXPECT_EQ(drawn, 13) << "new shapes are drawn anew";

    // Too large for a picture: its shapes.
    renderer.commands.clear();
    registry.Draw("coin", renderer, Quad::FromRect({0, 0, 400, 400}), WHITE);
    ASSERT_EQ(renderer.commands.size(), 1u);
    EXPECT_EQ(renderer.commands[0].kind, NullRenderer::Kind::POLYGON);
}

} // namespace
} // namespace platform::render
