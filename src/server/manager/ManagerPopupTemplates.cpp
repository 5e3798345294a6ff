/*
 * Builds the profile popup's node tree in code: the frame, the texts, the picture, the id band
 * with its copy button and the user finder. The texts start empty because ManagerPopupController
 * finds them by the same path constants and fills them. ManagerPicture can also be used without
 * the popup, so both builders see to it that the placeholder sprite is registered.
 */
#include "server/manager/ManagerPopupTemplates.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "platform/render/Color.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "server/assets/ImageLoader.h"
#include "server/manager/ManagerPopupController.h"
#include "server/manager/UserSearchTemplates.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/theme/Palette.h"
#include "ui/theme/Sizes.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::render::ShapePainter;
namespace ui = platform::gui::ui;

namespace {

// Looks the name up first, so repeated calls register the drawing once.
void RegisterPlaceholder()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    if (sprites.Contains(ManagerPopupTemplates::PICTURE_PLACEHOLDER_SPRITE)) {
        return;
    }
    // A head and shoulders on a grey disc.
    sprites.Register(ManagerPopupTemplates::PICTURE_PLACEHOLDER_SPRITE, [](ShapePainter& p) {
        // Coordinates are fractions of the sprite with y growing upwards. The head reaches down to
        // 0.62 - 0.17 = 0.45, which leaves a gap of 0.03 above the shoulders, whose top is at
        // 0.42.
        p.Ellipse(0.5f, 0.5f, 0.48f, 0.48f, Palette::PORTRAIT);
        p.Ellipse(0.5f, 0.62f, 0.17f, 0.17f, Palette::WHITE);
        p.Polygon({{0.22f, 0.2f}, {0.78f, 0.2f}, {0.68f, 0.42f}, {0.32f, 0.42f}}, Palette::WHITE);
    });
}

} // namespace

Node ManagerPopupTemplates::ManagerPicture(std::string name, const platform::gui::RectSpec& rect)
{
    RegisterPlaceholder();
    Node picture = ui::Picture(std::move(name), rect, PICTURE_PLACEHOLDER_SPRITE);
    picture.Do([](platform::engine::GameObject& object) {
        // The loader sits beside the image it fills, so whoever finds the picture can also get the
        // loader and only has to give it an address.
        auto& loader = object.AddComponent<ImageLoader>();
        loader.contentImage = object.GetComponent<platform::gui::Image>();
        loader.loadPlaceholderOnEmptyUrl = true;
    });
    return picture;
}

Template ManagerPopupTemplates::Popup()
{
    RegisterPlaceholder();
    // Offsets count down from the top edge. The id band covers 690 to 800, the copy button 700 to
    // 790 inside it, and the finder begins at 840. Across, the id text ends at 180 and the button
    // starts at 190, so a wider id text would run under the button.
    Node popup = PopupTemplates::PopupFrame(MANAGER_POPUP, Sizes::POPUP_WIDTH, 1600,
        {
            ui::Text(ui::Leaf(TITLE), ui::TopBand(Sizes::TITLE_BAND, 40), "", Sizes::POPUP_TITLE_TEXT, Palette::INK),
            ManagerPicture(ui::Leaf(PICTURE), ui::At(Alignment::UPPER_CENTER, 300, 300, 0, -190)),
            ui::Text(ui::Leaf(USERNAME), ui::At(Alignment::UPPER_CENTER, 800, 90, 0, -520), "", Sizes::HEADLINE_TEXT,
                Palette::INK),
            ui::Text(ui::Leaf(ID_LABEL), ui::At(Alignment::UPPER_CENTER, 800, 60, 0, -620), "", Sizes::LABEL_TEXT,
                Palette::SLATE),
            ui::Panel(ui::Leaf(ID_BAND), ui::At(Alignment::UPPER_CENTER, 800, 110, 0, -690), Palette::ROW_UNREAD),
            ui::Text(ui::Leaf(ID), ui::At(Alignment::UPPER_CENTER, 560, 110, -100, -690), "", Sizes::BODY_TEXT,
                Palette::INK, Alignment::MIDDLE_LEFT),
            ui::ButtonNode(ui::Leaf(COPY_ID), ui::At(Alignment::UPPER_CENTER, 200, 90, 290, -700), "", Palette::ACTION,
                {ui::Text(ui::Leaf(COPY_ID_LABEL), ui::Stretch(), "", Sizes::LABEL_TEXT, Palette::WHITE)}),
            UserSearchTemplates::Finder(ui::Stretch(60, 60, 60, 840), UserSearchType::DEFAULT),
        });
    popup.Add<PopupBehaviour>();
    // Belongs on the root: its part paths start at "Window/", and the finder searches its parents
    // for this controller.
    popup.Add<ManagerPopupController>();
    return popup;
}
