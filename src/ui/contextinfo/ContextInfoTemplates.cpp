/*
 * Builds the tree of the shared bubble from the inside out: pointer and text go into the box, the
 * box into the shadow, and the shadow beside a full-screen background button and a dummy under the
 * root. The root also carries the canvas group and the behaviour that runs the bubble. Only the
 * box's width is fixed here, as its height follows the text.
 */
#include "ui/contextinfo/ContextInfoTemplates.h"

#include "core/sound/GameSounds.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LinearLayoutGroup.h"
#include "platform/gui/Ui.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "ui/contextinfo/ContextInfoBehaviour.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

namespace {

constexpr float TEXT_PADDING = 24.0f;

void RegisterPointer()
{
    // The registry is shared, so a second call to the template finds the sprite and leaves it as
    // it is.
    auto& sprites = platform::render::SpriteRegistry::Shared();
    if (sprites.Contains(ContextInfoTemplates::POINTER_SPRITE)) return;
    sprites.Register(ContextInfoTemplates::POINTER_SPRITE, [](platform::render::ShapePainter& p) {
        // The corners are the midpoints of the unit square's four sides, which gives a diamond. It
        // is drawn in white, and the picture that uses it supplies the paper colour.
        p.Polygon({{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}}, Palette::WHITE);
    });
}

} // namespace

Template ContextInfoTemplates::ContextInfo()
{
    RegisterPointer();
    using Templates = ContextInfoTemplates;
    Node pointer
        = ui::Picture(ui::Leaf(POINTER), ui::Centered(POINTER_SIZE, POINTER_SIZE), POINTER_SPRITE, Palette::PAPER);
    // The box stacks its children vertically. Left in the layout, the pointer would take up a
    // 40-high row of its own and push the text aside.
    pointer.Add<platform::gui::LayoutElement>([](platform::gui::LayoutElement& e) { e.ignoreLayout = true; });
    Node text = ui::Text(ui::Leaf(TEXT), ui::TopBand(0), "", Sizes::BODY_TEXT, Palette::INK);
    text.Add<TextLocalizator>();
    // The small width is a starting value, and the height of 0 is replaced by the size fitter
    // below.
    Node box = ui::Panel(ui::Leaf(BOX), ui::At(Alignment::LOWER_LEFT, ContextInfoBehaviour::SMALL_WIDTH, 0),
        Palette::PAPER, {pointer, text});
    box.Add<platform::gui::VerticalLayoutGroup>([](platform::gui::VerticalLayoutGroup& g) {
        // Padding counts towards the preferred size: a text 60 high gives a box of 60 + 2 * 24 =
        // 108, and a 300-wide box leaves 300 - 48 = 252 for the text.
        g.padding = platform::gui::Padding{TEXT_PADDING, TEXT_PADDING, TEXT_PADDING, TEXT_PADDING};
        g.expandHeight = false;
    });
    box.Add<platform::gui::ContentSizeFitter>([](platform::gui::ContentSizeFitter& f) {
        f.verticalFit = platform::gui::ContentSizeFitter::Fit::PREFERRED_SIZE;
    });
    Node shadow = ui::Panel(SHADOW, ui::At(Alignment::LOWER_LEFT, 0, 0), Palette::SCRIM, {box});
    Node root = ui::Screen(CONTEXT_INFO,
        {
            ui::ButtonNode(BACKGROUND, ui::Stretch(), "", Palette::CLEAR),
            ui::Box(DUMMY, ui::At(Alignment::LOWER_LEFT, 0, 0)),
            shadow,
        },
        SORT_ORDER);
    root.Add<platform::gui::CanvasGroup>();
    root.Add<ContextInfoBehaviour>([](ContextInfoBehaviour& bubble) {
        bubble.screenBorderOffset = Templates::SCREEN_BORDER_OFFSET;
        bubble.appearSound = Sound{GameSounds::POPUP_OPEN};
        bubble.dismissSound = Sound{GameSounds::POPUP_CLOSE};
    });
    return Template(root);
}
