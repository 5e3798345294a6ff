/*
 * Lays out and measures text on demand and draws the resulting pieces. The placed layout, the
 * unbroken size and the wrapped height are cached apart, each with a key of text, settings and
 * box. Changes do not clear the caches; the next query compares its key and computes again on a
 * difference. Draw takes its pieces from Layout and maps them through the widget's transform to
 * pixels.
 */
#include "platform/gui/Label.h"

#include <cmath>

#include "platform/gui/DrawContext.h"
#include "platform/gui/RectTransform.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRegistry.h"

namespace platform::gui {

using math::Vec2;

namespace {

// A setting not compared here can change without the cached results being computed again.
bool Same(const TextLayout::Settings& a, const TextLayout::Settings& b)
{
    return a.fontSize == b.fontSize && a.color == b.color && a.bold == b.bold && a.alignment == b.alignment
        && a.wrap == b.wrap && a.ellipsis == b.ellipsis && a.rich == b.rich;
}

} // namespace

Label::Label()
{
    color = render::BLACK;
}

Label::Label(std::string text, float fontSize, render::Color tint) : fontSize(fontSize), text(std::move(text))
{
    color = tint;
}

void Label::SetText(std::string value)
{
    if (value == text) return;
    text = std::move(value);
}

// Collected afresh for each query, since the public fields can be written directly with no setter
// to notice it.
TextLayout::Settings Label::Settings() const
{
    TextLayout::Settings s;
    s.fontSize = fontSize;
    s.color = color;
    s.bold = bold;
    s.alignment = alignment;
    s.wrap = wrap;
    s.ellipsis = ellipsis;
    s.rich = richText;
    return s;
}

// The new key is stored before the result exists, so a caller that gets true must compute the
// result, or the old one will pass for current.
bool Label::CacheKey::Renew(const std::string& newText, const TextLayout::Settings& newSettings, math::Vec2 newBox)
{
    if (valid && box == newBox && text == newText && Same(settings, newSettings)) return false;
    text = newText;
    settings = newSettings;
    box = newBox;
    valid = true;
    return true;
}

// The reference is to the cached member, whose contents are replaced when a later call finds a
// change.
const TextLayout& Label::Layout()
{
    RectTransform* rect = Rect();
    math::Vec2 box = rect ? rect->Size() : math::Vec2{};
    TextLayout::Settings settings = Settings();
    if (cachedKey.Renew(text, settings, box)) cached = TextLayout::Build(text, settings, box, render::Fonts::Shared());
    return cached;
}

math::Vec2 Label::PreferredSize()
{
    TextLayout::Settings settings = Settings();
    // The box in the key is constant because unbroken lines do not depend on the rectangle;
    // resizing the widget causes no new measuring.
    if (preferredKey.Renew(text, settings, {}))
        preferred = TextLayout::Preferred(text, settings, render::Fonts::Shared());
    return preferred;
}

// Holds one width at a time, so asking for two widths in turn lays the text out each time.
float Label::PreferredHeight(float width)
{
    TextLayout::Settings settings = Settings();
    if (wrappedKey.Renew(text, settings, {width, 0.0f})) {
        // The box has no height, so cutting must be off for the extent to cover the full text. The
        // key was taken before this and keeps the label's own setting.
        settings.ellipsis = false;
        wrappedHeight = TextLayout::Build(text, settings, {width, 0.0f}, render::Fonts::Shared()).extent.y;
    }
    return wrappedHeight;
}

void Label::Draw(DrawContext& context)
{
    RectTransform* rect = Rect();
    if (!rect || text.empty()) return;
    const TextLayout& layout = Layout();
    const render::Affine& world = rect->LocalToWorld();
    math::Rect local = rect->GetRect();
    // Glyphs are drawn upright at the size the canvas scale gives them.
    float scale = std::hypot(world.c, world.d);
    // Inline sprites keep their own colours and take only the label's opacity: an alpha of 128 in
    // a context of 0.5 gives about 0.25.
    float alpha = context.alpha * float(color.a) / 255.0f;
    for (const TextLayout::Piece& piece : layout.pieces) {
        // Pieces are measured down from the top while the rectangle's y runs up: with the top at
        // 50, a piece at 20 starts at 30.
        math::Vec2 topLeft{local.x + piece.x, local.Max().y - piece.y};
        if (!piece.sprite.empty()) {
            math::Vec2 bottomLeft{topLeft.x, topLeft.y - piece.height};
            math::Vec2 topRight{topLeft.x + piece.width, topLeft.y};
            // Corners run bottom-left, bottom-right, top-right, top-left.
            render::Quad quad{
                {context.ToPixels(world.Apply(bottomLeft)), context.ToPixels(world.Apply({topRight.x, bottomLeft.y})),
                    context.ToPixels(world.Apply(topRight)), context.ToPixels(world.Apply(topLeft))}};
            render::SpriteRegistry::Shared().Draw(piece.sprite, context.renderer, quad, render::WHITE.Faded(alpha));
            continue;
        }
        // Scaled before rounding to whole pixels: size 32 at scale 1.5 asks for 48.
        render::FontSpec font{int(std::lround(float(piece.font.pixelSize) * scale)), piece.font.bold};
        context.renderer.DrawText(
            piece.text, font, context.ToPixels(world.Apply(topLeft)), piece.color.Faded(context.alpha));
    }
}

} // namespace platform::gui
