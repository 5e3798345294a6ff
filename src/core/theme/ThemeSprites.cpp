#include "core/theme/ThemeSprites.h"

#include "core/theme/Palette.h"
#include "platform/math/Vec2.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"

#include <array>
#include <cmath>
#include <numbers>

using platform::math::Vec2;
using platform::render::Color;
using platform::render::ShapePainter;

namespace {

void Disc(ShapePainter& p, float cu, float cv, float r, Color color)
{
    p.Ellipse(cu, cv, r, r, color);
}

// A five-pointed star, point up: a pentagon with a triangle on each side (the painter fills
// convex shapes only).
void Star(ShapePainter& p, float cu, float cv, float outer, float inner, Color color)
{
    std::array<Vec2, 5> tips{};
    std::array<Vec2, 5> notches{};
    for (int i = 0; i < 5; ++i) {
        const float tip = std::numbers::pi_v<float> / 2 + 2 * std::numbers::pi_v<float> * float(i) / 5;
        const float notch = tip + std::numbers::pi_v<float> / 5;
        tips[std::size_t(i)] = {cu + outer * std::cos(tip), cv + outer * std::sin(tip)};
        notches[std::size_t(i)] = {cu + inner * std::cos(notch), cv + inner * std::sin(notch)};
    }
    p.Polygon({notches[0], notches[1], notches[2], notches[3], notches[4]}, color);
    for (std::size_t i = 0; i < 5; ++i) p.Polygon({notches[(i + 4) % 5], tips[i], notches[i]}, color);
}

// A rectangle of half sizes hu, hv turned by `degrees` about its centre.
void Turned(ShapePainter& p, float cu, float cv, float hu, float hv, float degrees, Color color)
{
    const float a = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(a);
    const float s = std::sin(a);
    auto corner = [&](float u, float v) { return Vec2{cu + u * c - v * s, cv + u * s + v * c}; };
    p.Polygon({corner(-hu, -hv), corner(hu, -hv), corner(hu, hv), corner(-hu, hv)}, color);
}

// A round badge with a rim, the ground of the coin, the bolt and the face.
void Badge(ShapePainter& p, Color face, Color rim)
{
    Disc(p, 0.5f, 0.5f, 0.47f, rim);
    Disc(p, 0.5f, 0.5f, 0.40f, face);
}

// A gold coin: rim, face, an engraved ring and a star.
void HardCoin(ShapePainter& p)
{
    Badge(p, Palette::HARD_COIN, Palette::HARD_COIN_RIM);
    p.Ring(0.5f, 0.5f, 0.33f, 0.29f, Palette::HARD_COIN_RIM);
    Star(p, 0.5f, 0.49f, 0.22f, 0.09f, Palette::HARD_COIN_RIM);
    p.Ellipse(0.34f, 0.7f, 0.07f, 0.04f, Palette::SHINE);
}

// A green banknote in front of a second one, with its medallion and corner marks.
void SoftCoin(ShapePainter& p)
{
    Turned(p, 0.52f, 0.56f, 0.42f, 0.21f, 14, Palette::SOFT_COIN_RIM);
    Turned(p, 0.52f, 0.56f, 0.38f, 0.17f, 14, Palette::SOFT_COIN);
    p.Box(0.05f, 0.16f, 0.95f, 0.6f, Palette::SOFT_COIN_RIM);
    p.Box(0.09f, 0.2f, 0.91f, 0.56f, Palette::SOFT_COIN);
    Disc(p, 0.5f, 0.38f, 0.13f, Palette::SOFT_COIN_RIM);
    Disc(p, 0.5f, 0.38f, 0.085f, Palette::SOFT_COIN);
    Disc(p, 0.19f, 0.38f, 0.04f, Palette::SOFT_COIN_RIM);
    Disc(p, 0.81f, 0.38f, 0.04f, Palette::SOFT_COIN_RIM);
}

// A red first-aid case with its handle and a white cross.
void Injury(ShapePainter& p)
{
    p.Box(0.33f, 0.64f, 0.41f, 0.86f, Palette::INJURY_RIM);
    p.Box(0.59f, 0.64f, 0.67f, 0.86f, Palette::INJURY_RIM);
    p.Box(0.33f, 0.79f, 0.67f, 0.86f, Palette::INJURY_RIM);
    p.Box(0.06f, 0.12f, 0.94f, 0.7f, Palette::INJURY_RIM);
    p.Box(0.1f, 0.16f, 0.9f, 0.66f, Palette::INJURY);
    p.Box(0.42f, 0.22f, 0.58f, 0.6f, Palette::WHITE);
    p.Box(0.31f, 0.33f, 0.69f, 0.49f, Palette::WHITE);
}

// A lightning bolt of two wedges on a blue badge.
void Condition(ShapePainter& p)
{
    Badge(p, Palette::CONDITION, Palette::CONDITION_RIM);
    p.Polygon({{0.63f, 0.9f}, {0.27f, 0.44f}, {0.57f, 0.5f}}, Palette::SPARK);
    p.Polygon({{0.43f, 0.5f}, {0.73f, 0.56f}, {0.37f, 0.1f}}, Palette::SPARK);
}

// A smiling face: eyes, and a crescent mouth left where a second ellipse covers the first.
void Morale(ShapePainter& p)
{
    Badge(p, Palette::MORALE, Palette::MORALE_RIM);
    p.Ellipse(0.5f, 0.42f, 0.24f, 0.17f, Palette::MORALE_RIM);
    p.Ellipse(0.5f, 0.49f, 0.26f, 0.15f, Palette::MORALE);
    p.Ellipse(0.37f, 0.62f, 0.055f, 0.08f, Palette::MORALE_RIM);
    p.Ellipse(0.63f, 0.62f, 0.055f, 0.08f, Palette::MORALE_RIM);
}

// Page icons: light marks on the dark menu, cut-outs in the menu's own colour. A shopping bag.
void ShopIcon(ShapePainter& p)
{
    p.Ring(0.5f, 0.66f, 0.22f, 0.14f, Palette::LIGHT_INK);
    p.Polygon({{0.1f, 0.06f}, {0.9f, 0.06f}, {0.82f, 0.68f}, {0.18f, 0.68f}}, Palette::LIGHT_INK);
    Disc(p, 0.5f, 0.36f, 0.15f, Palette::HARD_COIN);
}

// Two arrows passing each other: players come and go.
void MarketIcon(ShapePainter& p)
{
    p.Box(0.1f, 0.6f, 0.62f, 0.72f, Palette::LIGHT_INK);
    p.Polygon({{0.6f, 0.48f}, {0.92f, 0.66f}, {0.6f, 0.84f}}, Palette::LIGHT_INK);
    p.Box(0.38f, 0.28f, 0.9f, 0.4f, Palette::SOFT_COIN);
    p.Polygon({{0.4f, 0.16f}, {0.4f, 0.52f}, {0.08f, 0.34f}}, Palette::SOFT_COIN);
}

// A house with its chimney, a blue door and lit windows.
void HomeIcon(ShapePainter& p)
{
    p.Polygon({{0.06f, 0.5f}, {0.5f, 0.9f}, {0.94f, 0.5f}}, Palette::LIGHT_INK);
    p.Box(0.19f, 0.08f, 0.81f, 0.54f, Palette::LIGHT_INK);
    p.Box(0.42f, 0.08f, 0.58f, 0.36f, Palette::HIGHLIGHT);
    p.Box(0.25f, 0.32f, 0.37f, 0.44f, Palette::SPARK);
    p.Box(0.63f, 0.32f, 0.75f, 0.44f, Palette::SPARK);
    p.Box(0.68f, 0.62f, 0.78f, 0.84f, Palette::LIGHT_INK);
}

// A shirt with a V neck and a stripe.
void SquadIcon(ShapePainter& p)
{
    p.Polygon({{0.34f, 0.86f}, {0.06f, 0.66f}, {0.17f, 0.48f}, {0.34f, 0.6f}}, Palette::LIGHT_INK);
    p.Polygon({{0.66f, 0.86f}, {0.66f, 0.6f}, {0.83f, 0.48f}, {0.94f, 0.66f}}, Palette::LIGHT_INK);
    p.Box(0.3f, 0.08f, 0.7f, 0.86f, Palette::LIGHT_INK);
    p.Polygon({{0.41f, 0.86f}, {0.5f, 0.72f}, {0.59f, 0.86f}}, Palette::MENU);
    p.Box(0.45f, 0.08f, 0.55f, 0.66f, Palette::HIGHLIGHT);
}

// A crest: a shield with a gold star.
void ClubIcon(ShapePainter& p)
{
    p.Polygon({{0.14f, 0.88f}, {0.86f, 0.88f}, {0.86f, 0.48f}, {0.5f, 0.06f}, {0.14f, 0.48f}}, Palette::LIGHT_INK);
    p.Polygon({{0.22f, 0.8f}, {0.78f, 0.8f}, {0.78f, 0.5f}, {0.5f, 0.17f}, {0.22f, 0.5f}}, Palette::MENU);
    Star(p, 0.5f, 0.53f, 0.2f, 0.08f, Palette::HARD_COIN);
}

// A closed envelope: its body and the flap folded down to the middle.
void Inbox(ShapePainter& p)
{
    p.Box(0.06f, 0.16f, 0.94f, 0.84f, Palette::LIGHT_INK);
    p.Polygon({{0.06f, 0.16f}, {0.5f, 0.5f}, {0.06f, 0.76f}}, Palette::PORTRAIT);
    p.Polygon({{0.94f, 0.16f}, {0.94f, 0.76f}, {0.5f, 0.5f}}, Palette::PORTRAIT);
    p.Polygon({{0.06f, 0.84f}, {0.94f, 0.84f}, {0.5f, 0.42f}}, Palette::READ_ICON);
}

// The assistant coach on a card: tracksuit, a whistle on its cord, a clipboard and a smile.
void Assistant(ShapePainter& p)
{
    p.Fill(Palette::ASSISTANT_CARD);
    p.Polygon({{0.1f, 0.0f}, {0.9f, 0.0f}, {0.82f, 0.38f}, {0.18f, 0.38f}}, Palette::TRACKSUIT);
    p.Ellipse(0.5f, 0.38f, 0.32f, 0.07f, Palette::TRACKSUIT);
    p.Box(0.485f, 0.0f, 0.515f, 0.36f, Palette::WHITE);
    p.Polygon({{0.1f, 0.0f}, {0.14f, 0.0f}, {0.22f, 0.38f}, {0.18f, 0.38f}}, Palette::WHITE);
    p.Polygon({{0.86f, 0.0f}, {0.9f, 0.0f}, {0.82f, 0.38f}, {0.78f, 0.38f}}, Palette::WHITE);
    p.Box(0.44f, 0.38f, 0.56f, 0.48f, Palette::SKIN);
    p.Ellipse(0.5f, 0.61f, 0.17f, 0.16f, Palette::SKIN);
    p.Ellipse(0.5f, 0.72f, 0.18f, 0.08f, Palette::HAIR);
    p.Ellipse(0.33f, 0.6f, 0.03f, 0.05f, Palette::SKIN);
    p.Ellipse(0.67f, 0.6f, 0.03f, 0.05f, Palette::SKIN);
    p.Ellipse(0.44f, 0.62f, 0.018f, 0.022f, Palette::INK);
    p.Ellipse(0.56f, 0.62f, 0.018f, 0.022f, Palette::INK);
    p.Ellipse(0.5f, 0.54f, 0.065f, 0.035f, Palette::INK);
    p.Ellipse(0.5f, 0.558f, 0.07f, 0.03f, Palette::SKIN);
    p.Polygon({{0.43f, 0.4f}, {0.45f, 0.4f}, {0.4f, 0.24f}, {0.38f, 0.24f}}, Palette::LIGHT_INK);
    p.Ellipse(0.39f, 0.22f, 0.045f, 0.03f, Palette::SPARK);
    p.Box(0.6f, 0.04f, 0.86f, 0.3f, Palette::PAPER);
    p.Box(0.68f, 0.28f, 0.78f, 0.32f, Palette::SLATE);
    for (float v : {0.22f, 0.16f, 0.1f}) p.Box(0.64f, v, 0.82f, v + 0.018f, Palette::INK);
}

// A level star, gold, filling its square.
void LevelStar(ShapePainter& p)
{
    Star(p, 0.5f, 0.47f, 0.5f, 0.2f, Palette::HARD_COIN);
}

struct Design {
    const char* name;
    void (*draw)(ShapePainter&);
    float aspect = 1.0f;
};

constexpr Design DESIGNS[] = {
    {ThemeSprites::HARD_COIN, HardCoin},
    {ThemeSprites::SOFT_COIN, SoftCoin},
    {ThemeSprites::INJURY, Injury},
    {ThemeSprites::CONDITION, Condition},
    {ThemeSprites::MORALE, Morale},
    {ThemeSprites::SHOP_ICON, ShopIcon},
    {ThemeSprites::MARKET_ICON, MarketIcon},
    {ThemeSprites::HOME_ICON, HomeIcon},
    {ThemeSprites::SQUAD_ICON, SquadIcon},
    {ThemeSprites::CLUB_ICON, ClubIcon},
    {ThemeSprites::INBOX, Inbox},
    {ThemeSprites::LEVEL_STAR, LevelStar},
    {ThemeSprites::ASSISTANT, Assistant, ThemeSprites::ASSISTANT_ASPECT},
};

} // namespace

void ThemeSprites::RegisterMissing()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    for (const Design& design : DESIGNS) {
        if (!sprites.Contains(design.name)) sprites.Register(design.name, design.draw, design.aspect);
    }
}
