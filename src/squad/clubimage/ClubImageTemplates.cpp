/*
 * Builds previews of jerseys and crests from shapes drawn in code. Preview first registers the
 * sprites, then stacks four named child pictures, and finally adds a BaseClubImagePreview set up
 * with the same sprite names. The names of the children are the link between the two, because the
 * component finds its parts by them.
 */
#include "squad/clubimage/ClubImageTemplates.h"

#include "core/assets/ImageLoader.h"
#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "squad/clubimage/BaseClubImagePreview.h"
#include "squad/clubimage/CrestPatternSprites.h"
#include "squad/clubimage/JerseyPatternSprites.h"
#include "squad/clubimage/PatternShapes.h"

using platform::engine::GameObject;
using platform::engine::Node;
using platform::render::Color;
using platform::render::ShapePainter;
namespace ui = platform::gui::ui;

namespace {

constexpr Color OUTLINE = Color::Rgb(0x1A1A1A);

// The inset pulls the outline inwards. The base is drawn at 0 and the primary layer slightly
// smaller on top, so a dark border remains around it.
void Shirt(ShapePainter& p, Color color, float inset)
{
    PatternShapes::Fill(p, JerseyPatternSprites::ShirtOutline(inset), color);
}

void Shield(ShapePainter& p, Color color, float inset)
{
    PatternShapes::Fill(p, CrestPatternSprites::ShieldOutline(inset), color);
}

void CrestRim(ShapePainter& p)
{
    p.Box(0.1f, 0.9f, 0.9f, 0.95f, OUTLINE);
    // The two triangles point opposite ways and overlap between 0.62 and 0.72 in height, which
    // makes a six-pointed star.
    p.Polygon({{0.42f, 0.62f}, {0.58f, 0.62f}, {0.5f, 0.78f}}, Palette::WHITE);
    p.Polygon({{0.42f, 0.72f}, {0.58f, 0.72f}, {0.5f, 0.56f}}, Palette::WHITE);
}

// A layer that shows the design's picture once it has arrived, its own shape until then.
Node Layer(const char* name, std::string shape)
{
    Node layer = ui::Picture(name, ui::Stretch(), std::move(shape));
    layer.Do([](GameObject& o) {
        auto image = o.GetComponent<platform::gui::Image>();
        // The layer is only decoration, so it takes no part in pointer hits.
        if (image) image->raycastTarget = false;
        // The preview tints a layer through contentImage, so without this link its colours would
        // not reach the picture.
        o.AddComponent<ImageLoader>().contentImage = image;
    });
    return layer;
}

} // namespace

void ClubImageTemplates::RegisterMissing()
{
    JerseyPatternSprites::RegisterMissing();
    CrestPatternSprites::RegisterMissing();
    auto& sprites = platform::render::SpriteRegistry::Shared();
    // One name stands for the seven sprites below, so they must be registered together; a sprite
    // added here is skipped if BASE_SHIRT already exists.
    if (sprites.Contains(BASE_SHIRT)) return;
    sprites.Register(BASE_SHIRT, [](ShapePainter& p) { Shirt(p, OUTLINE, 0.0f); });
    sprites.Register(SHIRT_PRIMARY, [](ShapePainter& p) { Shirt(p, Palette::WHITE, 0.02f); });
    sprites.Register(SHIRT_SECONDARY, [](ShapePainter& p) {
        p.Box(0.0f, 0.62f, 0.25f, 0.80f, Palette::WHITE);
        p.Box(0.75f, 0.62f, 1.0f, 0.80f, Palette::WHITE);
        p.Box(0.44f, 0.07f, 0.56f, 0.93f, Palette::WHITE);
    });
    sprites.Register(BASE_CREST, [](ShapePainter& p) { Shield(p, OUTLINE, 0.0f); });
    sprites.Register(CREST_PRIMARY, [](ShapePainter& p) { Shield(p, Palette::WHITE, 0.04f); });
    // The sides match the primary shield: its edges at 0.1 and 0.9, inset by 0.04, fall at 0.14
    // and 0.86.
    sprites.Register(CREST_SECONDARY, [](ShapePainter& p) { p.Box(0.14f, 0.5f, 0.86f, 0.88f, Palette::WHITE); });
    sprites.Register(TOPMOST_CREST, CrestRim);
}

Node ClubImageTemplates::Preview(
    std::string name, const platform::gui::RectSpec& rect, CustomizationItem item, bool listen)
{
    RegisterMissing();
    // UNDEFINED counts as a crest, the same choice the component makes for its base picture.
    const bool crest = item == CustomizationItem::CREST || item == CustomizationItem::UNDEFINED;
    // The order of the children is the order of the layers, from the base up to the rim. The rim
    // is added for jerseys too, and the component switches it off.
    Node preview = ui::Box(std::move(name), rect,
        {
            ui::Picture(BaseClubImagePreview::BASE, ui::Stretch(), crest ? BASE_CREST : BASE_SHIRT),
            Layer(BaseClubImagePreview::PRIMARY_PATTERN, crest ? CREST_PRIMARY : SHIRT_PRIMARY),
            Layer(BaseClubImagePreview::SECONDARY_PATTERN, crest ? CREST_SECONDARY : SHIRT_SECONDARY),
            ui::Picture(BaseClubImagePreview::TOPMOST, ui::Stretch(), TOPMOST_CREST),
        });
    preview.Add<BaseClubImagePreview>([item, listen](BaseClubImagePreview& component) {
        component.baseShirtSprite = BASE_SHIRT;
        component.baseCrestSprite = BASE_CREST;
        component.topmostCrestSprite = TOPMOST_CREST;
        component.itemToCustomize = item;
        component.listenCustomizationChanges = listen;
    });
    return preview;
}
