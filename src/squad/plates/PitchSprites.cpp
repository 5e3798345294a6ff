/*
 * Draws the line-up's pictures from simple shapes and registers them by name, so that plates and
 * templates can ask for a sprite without knowing how it is made. The painters work in fractions of
 * the picture, with y growing upwards. Shapes that are to be coloured later are painted white, and
 * the tint set on the image then decides what is seen. The remaining methods are lookups that turn
 * morale, condition and position values into colours and short texts.
 */
#include "squad/plates/PitchSprites.h"

#include "core/theme/Palette.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "squad/clubimage/JerseyPatternSprites.h"
#include "squad/display/ConditionBarFiller.h"

#include <array>

using platform::render::Color;
using platform::render::ShapePainter;

namespace {

constexpr Color LINE = Color::Rgb(0xFFFFFF, 200);

void Field(ShapePainter& p)
{
    p.Fill(Color::Rgb(0x2E7D32));
    // Steps over every second of eight equal bands, leaving the darker fill visible between them:
    // band 2 paints from 0.25 to 0.375 of the height.
    for (int band = 0; band < 8; band += 2) {
        p.Box(0.0f, float(band) / 8.0f, 1.0f, float(band + 1) / 8.0f, Color::Rgb(0x388E3C));
    }
    // Touch lines, halfway line, centre circle and both boxes.
    p.Box(0.02f, 0.01f, 0.98f, 0.015f, LINE);
    p.Box(0.02f, 0.985f, 0.98f, 0.99f, LINE);
    p.Box(0.02f, 0.01f, 0.03f, 0.99f, LINE);
    p.Box(0.97f, 0.01f, 0.98f, 0.99f, LINE);
    p.Box(0.02f, 0.497f, 0.98f, 0.503f, LINE);
    p.Ring(0.5f, 0.5f, 0.14f, 0.13f, LINE);
    p.Box(0.25f, 0.01f, 0.26f, 0.17f, LINE);
    p.Box(0.74f, 0.01f, 0.75f, 0.17f, LINE);
    p.Box(0.25f, 0.165f, 0.75f, 0.175f, LINE);
    p.Box(0.25f, 0.83f, 0.26f, 0.99f, LINE);
    p.Box(0.74f, 0.83f, 0.75f, 0.99f, LINE);
    p.Box(0.25f, 0.825f, 0.75f, 0.835f, LINE);
}

// A shirt: body, two sleeves and a collar cut out.
void Jersey(ShapePainter& p)
{
    p.Polygon({{0.25f, 0.05f}, {0.75f, 0.05f}, {0.75f, 0.62f}, {0.95f, 0.55f}, {1.0f, 0.78f}, {0.68f, 0.95f},
                  {0.32f, 0.95f}, {0.0f, 0.78f}, {0.05f, 0.55f}, {0.25f, 0.62f}},
        Palette::WHITE);
}

// The shirt's stripes, tinted with the second colour.
void JerseyTrim(ShapePainter& p)
{
    // The stripes end at 0.93, just inside the shirt's upper edge at 0.95, so no trim sticks out
    // of the body polygon.
    p.Box(0.40f, 0.05f, 0.47f, 0.93f, Palette::WHITE);
    p.Box(0.53f, 0.05f, 0.60f, 0.93f, Palette::WHITE);
    p.Polygon({{0.38f, 0.95f}, {0.62f, 0.95f}, {0.5f, 0.84f}}, Palette::WHITE);
}

void Plate(ShapePainter& p)
{
    p.Fill(Color::Rgb(0x10202E, 225));
    p.Box(0.0f, 0.0f, 1.0f, 0.04f, Color::Rgb(0xFFFFFF, 90));
}

void Arrow(ShapePainter& p)
{
    p.Polygon({{0.5f, 1.0f}, {1.0f, 0.5f}, {0.7f, 0.5f}, {0.7f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.5f}, {0.0f, 0.5f}},
        Palette::WHITE);
}

// Shared by the red and yellow cards, which differ in colour alone; the box leaves free margins,
// so the card stands upright in a square picture.
void Card(ShapePainter& p, Color color)
{
    p.Box(0.22f, 0.05f, 0.78f, 0.95f, color);
}

void Cross(ShapePainter& p)
{
    p.Ellipse(0.5f, 0.5f, 0.5f, 0.5f, Palette::WHITE);
    p.Box(0.4f, 0.15f, 0.6f, 0.85f, Palette::INJURY);
    p.Box(0.15f, 0.4f, 0.85f, 0.6f, Palette::INJURY);
}

// Used for both the ban and the cannot-play icon; the colour passed in is what tells them apart.
void NoEntry(ShapePainter& p, Color color)
{
    p.Ellipse(0.5f, 0.5f, 0.5f, 0.5f, color);
    p.Box(0.18f, 0.42f, 0.82f, 0.58f, Palette::WHITE);
}

void Paper(ShapePainter& p)
{
    p.Box(0.15f, 0.0f, 0.85f, 1.0f, Palette::PAPER);
    p.Box(0.25f, 0.7f, 0.75f, 0.78f, Palette::INK);
    p.Box(0.25f, 0.5f, 0.75f, 0.58f, Palette::INK);
    p.Box(0.25f, 0.3f, 0.6f, 0.38f, Palette::INK);
}

void Warning(ShapePainter& p)
{
    p.Polygon({{0.5f, 1.0f}, {1.0f, 0.05f}, {0.0f, 0.05f}}, Palette::WHITE);
    p.Box(0.45f, 0.35f, 0.55f, 0.75f, Palette::INK);
    p.Box(0.45f, 0.15f, 0.55f, 0.25f, Palette::INK);
}

void Gavel(ShapePainter& p)
{
    p.Box(0.1f, 0.6f, 0.7f, 0.9f, Palette::HARD_COIN);
    p.Box(0.35f, 0.05f, 0.47f, 0.6f, Palette::HARD_COIN_RIM);
}

} // namespace

void PitchSprites::RegisterMissing()
{
    JerseyPatternSprites::RegisterMissing();
    auto& sprites = platform::render::SpriteRegistry::Shared();
    // The field stands for the whole set: it is registered first, and once it is present the rest
    // is skipped. A sprite added below is therefore covered by the same check, and repeated calls
    // do not register it twice.
    if (sprites.Contains(FIELD)) return;
    sprites.Register(FIELD, Field, 1080.0f / 1100.0f);
    sprites.Register(PLATE, Plate, 1.2f);
    sprites.Register(JERSEY, Jersey);
    sprites.Register(JERSEY_TRIM, JerseyTrim);
    sprites.Register(MORALE_ARROW, Arrow);
    // Plain white, because the bar's colour is set on the image that shows it.
    sprites.Register(
        CONDITION_BAR, [](ShapePainter& p) { p.Fill(Palette::WHITE); }, 12.0f);
    sprites.Register(STATUS_RED_CARD, [](ShapePainter& p) { Card(p, Palette::BADGE); });
    sprites.Register(STATUS_YELLOW_CARD, [](ShapePainter& p) { Card(p, Palette::SPARK); });
    sprites.Register(STATUS_INJURY, Cross);
    sprites.Register(STATUS_BAN, [](ShapePainter& p) { NoEntry(p, Palette::SLATE); });
    sprites.Register(STATUS_NO_CONTRACT, Paper);
    sprites.Register(STATUS_CANNOT_PLAY, [](ShapePainter& p) { NoEntry(p, Palette::BADGE); });
    sprites.Register(STATUS_ALERT, Warning);
    sprites.Register(STATUS_AUCTION, Gavel);
}

// Lower bounds are inclusive: 70 gives SOFT_COIN, 69 gives HARD_COIN and 39 gives INJURY. Values
// are not clamped, so a negative one also ends in the last case.
Color PitchSprites::MoraleColor(int moral)
{
    if (moral >= 70) return Palette::SOFT_COIN;
    if (moral >= 40) return Palette::HARD_COIN;
    return Palette::INJURY;
}

Color PitchSprites::ConditionColor(float condition)
{
    // The plate's bar in the condition bar's own bands.
    static const std::vector<RangeToColor> bands = ConditionBarFiller::DefaultBands();
    // This colour remains when no band contains the value. The loop does not stop at a match, so
    // where two bands share a border value the later one wins.
    Color color = Palette::INJURY;
    for (const RangeToColor& band : bands) {
        if (band.Contains(condition)) color = band.PrimaryColor;
    }
    return color;
}

const char* PitchSprites::PositionName(PlayerModel::PlayerPosition position)
{
    // Indexed by the enum's integer value, so the order here must follow PlayerPosition; a
    // position inserted there without a name here would shift every later label.
    static constexpr std::array<const char*, 16> NAMES{
        "", "", "GK", "DC", "DL", "DR", "DMC", "MC", "ML", "MR", "AMC", "AML", "AMR", "ST", "BENCH", "OUT"};
    const int index = int(position);
    // A value outside the table gives an empty text rather than a read past its end.
    return index >= 0 && index < int(NAMES.size()) ? NAMES[std::size_t(index)] : "";
}

std::string PitchSprites::PositionsText(const std::vector<PlayerModel::PlayerPosition>& positions)
{
    std::string text;
    for (PlayerModel::PlayerPosition p : positions) {
        // The space goes in front of each entry after the first, so DC and MC give "DC MC" and an
        // empty list gives an empty text.
        if (!text.empty()) text += " ";
        text += PositionName(p);
    }
    return text;
}
