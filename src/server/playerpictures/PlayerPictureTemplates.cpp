/*
 * Draws the arrow, pitch and marker sprites in code and assembles node trees that show them.
 * RegisterMissing puts the drawings into the shared sprite registry under the names the builder
 * functions refer to, so a picture finds its drawing only once that has run. Each builder returns
 * a plain tree with one component added to its root after the children. No player or club data
 * enters here: the trees start in a neutral state and the component holds whatever logic changes
 * them.
 */
#include "server/playerpictures/PlayerPictureTemplates.h"

#include "core/theme/Palette.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Ui.h"
#include "platform/math/Vec2.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "server/formations/FormationComponent.h"
#include "server/formations/SingleTeamFormationPreview.h"
#include "squad/display/ConditionBarFiller.h"
#include "ui/pictures/ImageByNumberSelector.h"
#include "ui/pictures/ImageByRangeConfigurator.h"

#include <cmath>
#include <numbers>
#include <utility>

using platform::engine::Node;
using platform::gui::Alignment;
using platform::math::Vec2;
using platform::render::Color;
using platform::render::ShapePainter;
namespace ui = platform::gui::ui;

namespace {

using Pictures = PlayerPictureTemplates;

// Morale colours from worst to best, in the order of the arrows.
constexpr Color MORAL_COLORS[]
    = {Color::Rgb(0xC62828), Color::Rgb(0xEF6C00), Color::Rgb(0xF9A825), Color::Rgb(0x7CB342), Color::Rgb(0x2E7D32)};

// An arrow through the centre of the square, pointing `degrees` anticlockwise from the right.
void Arrow(ShapePainter& p, float degrees, Color color)
{
    // The drawing square runs from 0 to 1 on both axes, with its centre at 0.5, 0.5.
    const float a = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Turns a point given relative to the centre, u along the arrow and v across it. At 90 degrees
    // c is 0 and s is 1, so the tip (0.42, 0) lands on (0.5, 0.92), near the top edge.
    auto at = [&](float u, float v) { return Vec2{0.5f + u * c - v * s, 0.5f + u * s + v * c}; };
    // The shaft runs on to 0.08 while the head starts at 0, so the two overlap and no gap shows at
    // the joint. No corner lies further than 0.42 from the centre, which keeps the arrow inside
    // the square at every angle.
    p.Polygon({at(-0.4f, -0.09f), at(0.08f, -0.09f), at(0.08f, 0.09f), at(-0.4f, 0.09f)}, color);
    p.Polygon({at(0.0f, -0.28f), at(0.42f, 0.0f), at(0.0f, 0.28f)}, color);
}

// The pitch seen from above, lying with the goals left and right.
void Pitch(ShapePainter& p)
{
    p.Fill(Palette::PITCH);
    // Outlines are made by painting a box in the line colour and a slightly smaller one in the
    // pitch colour over it, so the order of these calls matters. The halfway line and the ring
    // must follow the large inner box, which would cover them.
    p.Box(0.03f, 0.04f, 0.97f, 0.96f, Palette::PITCH_LINE);
    p.Box(0.04f, 0.06f, 0.96f, 0.94f, Palette::PITCH);
    p.Box(0.495f, 0.06f, 0.505f, 0.94f, Palette::PITCH_LINE);
    p.Ring(0.5f, 0.5f, 0.12f, 0.105f, Palette::PITCH_LINE);
    p.Box(0.04f, 0.3f, 0.16f, 0.7f, Palette::PITCH_LINE);
    // The inner box shares the edge at 0.04 with the outer one, so only three sides gain a line;
    // the touchline box painted before closes the fourth. The right side mirrors this at 0.96.
    p.Box(0.04f, 0.32f, 0.15f, 0.68f, Palette::PITCH);
    p.Box(0.84f, 0.3f, 0.96f, 0.7f, Palette::PITCH_LINE);
    p.Box(0.85f, 0.32f, 0.96f, 0.68f, Palette::PITCH);
}

void Marker(ShapePainter& p)
{
    p.Ellipse(0.5f, 0.5f, 0.48f, 0.48f, Palette::WHITE);
    p.Ellipse(0.5f, 0.5f, 0.38f, 0.38f, Palette::WHITE);
}

// Where each position's marker sits on the lying pitch (fractions from its lower-left corner).
constexpr std::pair<const char*, Vec2> POSITION_MARKERS[]
    = {{"GK", {0.08f, 0.5f}}, {"DC", {0.24f, 0.5f}}, {"DL", {0.26f, 0.84f}}, {"DR", {0.26f, 0.16f}},
        {"DMC", {0.38f, 0.5f}}, {"ML", {0.52f, 0.84f}}, {"MC", {0.52f, 0.5f}}, {"MR", {0.52f, 0.16f}},
        {"AMC", {0.68f, 0.5f}}, {"AML", {0.72f, 0.84f}}, {"AMR", {0.72f, 0.16f}}, {"ST", {0.88f, 0.5f}}};

// Both anchors sit in the same point and the pivot is central, so the marker keeps its fixed size
// while its centre follows the fraction: on a pitch 300 by 200, the GK marker at 0.08, 0.5 is
// centred at 24, 100.
platform::gui::RectSpec Pinned(Vec2 at, float size)
{
    platform::gui::RectSpec spec;
    spec.anchorMin = at;
    spec.anchorMax = at;
    spec.pivot = {0.5f, 0.5f};
    spec.sizeDelta = {size, size};
    return spec;
}

} // namespace

// Names already held are skipped, so calling this again is harmless and a sprite registered
// earlier under the same name is kept.
void PlayerPictureTemplates::RegisterMissing()
{
    ThemeSprites::RegisterMissing();
    auto& sprites = platform::render::SpriteRegistry::Shared();
    for (std::size_t i = 0; i < MORAL_ARROWS.size(); ++i) {
        if (sprites.Contains(MORAL_ARROWS[i])) continue;
        // Steps of 45 degrees from straight down: index 0 gives -90, index 2 gives 0 (right) and
        // index 4 gives 90 (up). MORAL_ARROWS and MORAL_COLORS share the index, so they must keep
        // the same length and order.
        const float degrees = -90.0f + 45.0f * float(i);
        sprites.Register(
            MORAL_ARROWS[i], [degrees, color = MORAL_COLORS[i]](ShapePainter& p) { Arrow(p, degrees, color); });
    }
    if (!sprites.Contains(FORMATION_PITCH)) sprites.Register(FORMATION_PITCH, Pitch, PITCH_ASPECT);
    if (!sprites.Contains(FORMATION_MARKER)) sprites.Register(FORMATION_MARKER, Marker);
}

// Makes STARS + 1 rows, Level0 to Level5, where Level0 stays empty for a player without a whole
// star. With a star of 20, Level3 is 60 wide and its stars start at 0, 20 and 40.
Node PlayerPictureTemplates::QualityStars(std::string name, const platform::gui::RectSpec& rect, float star)
{
    Node stars = ui::Box(std::move(name), rect);
    for (int level = 0; level <= STARS; ++level) {
        Node picture
            = ui::Box("Level" + std::to_string(level), ui::At(Alignment::MIDDLE_LEFT, star * float(level), star));
        for (int s = 0; s < level; ++s) {
            picture.Child(ui::Picture("Star" + std::to_string(s),
                ui::At(Alignment::MIDDLE_LEFT, star, star, star * float(s)), ThemeSprites::LEVEL_STAR));
        }
        stars.Child(picture);
    }
    // The star after the last whole one, filled from the left by the rest of the level.
    Node fill = ui::Picture("Fill", ui::Stretch(), ThemeSprites::LEVEL_STAR);
    fill.Do([](platform::engine::GameObject& o) {
        o.GetComponent<platform::gui::Image>()->fillMethod = platform::gui::Image::FillMethod::HORIZONTAL;
    });
    stars.Child(ui::Box(PARTIAL_STAR, ui::At(Alignment::MIDDLE_LEFT, star, star), {fill}));
    stars.Add<ImageByNumberSelector>();
    return stars;
}

Node PlayerPictureTemplates::MoraleArrow(std::string name, const platform::gui::RectSpec& rect)
{
    Node arrow = ui::Picture(std::move(name), rect, MORAL_ARROWS[2]);
    arrow.Add<ImageByRangeConfigurator>([](ImageByRangeConfigurator& c) {
        // The bands meet without overlapping, and the last one is a value wider to take in 100. A
        // morale of 59 belongs to the arrow pointing right, 60 to the one pointing up and right.
        c.rangeSprites = std::vector<RangeToSprite>{{0, 19, MORAL_ARROWS[0]}, {20, 39, MORAL_ARROWS[1]},
            {40, 59, MORAL_ARROWS[2]}, {60, 79, MORAL_ARROWS[3]}, {80, 100, MORAL_ARROWS[4]}};
    });
    return arrow;
}

Node PlayerPictureTemplates::ConditionBar(std::string name, const platform::gui::RectSpec& rect)
{
    Node bar = ui::SliderNode(std::move(name), rect);
    bar.Do([](platform::engine::GameObject& o) {
        auto slider = o.GetComponent<platform::gui::Slider>();
        slider->minValue = 0;
        slider->maxValue = 100;
        slider->SetInteractable(false);
    });
    bar.Add<ConditionBarFiller>();
    return bar;
}

Node PlayerPictureTemplates::Formation(std::string name, const platform::gui::RectSpec& rect)
{
    Node pitch = ui::Picture(std::move(name), rect, FORMATION_PITCH);
    for (const auto& [position, at] : POSITION_MARKERS) {
        // Each marker is named after its position code and starts inactive, so a new picture shows
        // a bare pitch.
        pitch.Child(ui::Picture(position, Pinned(at, 14), FORMATION_MARKER, Palette::FOCUS).Inactive());
    }
    pitch.Add<FormationComponent>();
    return pitch;
}

Node PlayerPictureTemplates::FormationPreview(std::string name, const platform::gui::RectSpec& rect)
{
    Node pitch = ui::Picture(std::move(name), rect, FORMATION_PITCH);
    for (std::size_t i = 0; i < SingleTeamFormationPreview::PLAYERS; ++i) {
        // All markers start stacked on the centre spot and visible; their real places are not
        // known here.
        pitch.Child(ui::Picture("Player " + std::to_string(i), Pinned({0.5f, 0.5f}, 40), FORMATION_MARKER));
    }
    pitch.Add<SingleTeamFormationPreview>();
    return pitch;
}
