#include "server/manager/ManagerPopupTemplates.h"

#include "core/assets/ImageLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "platform/render/Color.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "server/manager/ManagerPopupController.h"
#include "server/manager/UserSearchTemplates.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::render::Color;
using platform::render::ShapePainter;
namespace ui = platform::gui::ui;

namespace {

constexpr Color INK = Color::Rgb(0x1E2A36);
constexpr Color MUTED = Color::Rgb(0x5B6770);
constexpr Color ID_BAND = Color::Rgb(0xE3EEF8);
constexpr Color COPY = Color::Rgb(0x2E5E8C);
constexpr Color BADGE = Color::Rgb(0xB8C2CC);
constexpr Color FIGURE = Color::Rgb(0xFFFFFF);

void RegisterPlaceholder()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    if (sprites.Contains(ManagerPopupTemplates::PICTURE_PLACEHOLDER_SPRITE)) {
        return;
    }
    // A head and shoulders on a grey disc.
    sprites.Register(ManagerPopupTemplates::PICTURE_PLACEHOLDER_SPRITE, [](ShapePainter& p) {
        p.Ellipse(0.5f, 0.5f, 0.48f, 0.48f, BADGE);
        p.Ellipse(0.5f, 0.62f, 0.17f, 0.17f, FIGURE);
        p.Polygon({{0.22f, 0.2f}, {0.78f, 0.2f}, {0.68f, 0.42f}, {0.32f, 0.42f}}, FIGURE);
    });
}

} // namespace

Node ManagerPopupTemplates::ManagerPicture(std::string name, const platform::gui::RectSpec& rect)
{
    RegisterPlaceholder();
    Node picture = ui::Picture(std::move(name), rect, PICTURE_PLACEHOLDER_SPRITE);
    picture.Do([](platform::engine::GameObject& object) {
        auto& loader = object.AddComponent<ImageLoader>();
        loader.contentImage = object.GetComponent<platform::gui::Image>();
        loader.loadPlaceholderOnEmptyUrl = true;
    });
    return picture;
}

Template ManagerPopupTemplates::Popup()
{
    RegisterPlaceholder();
    Node popup = PopupTemplates::PopupFrame("ManagerPopup", 920, 1600,
        {
            ui::Text("Title", ui::TopBand(120, 40), "", 52, INK),
            ManagerPicture("Picture", ui::At(Alignment::UPPER_CENTER, 300, 300, 0, -190)),
            ui::Text("Username", ui::At(Alignment::UPPER_CENTER, 800, 90, 0, -520), "", 50, INK),
            ui::Text("IdLabel", ui::At(Alignment::UPPER_CENTER, 800, 60, 0, -620), "", 34, MUTED),
            ui::Panel("IdBand", ui::At(Alignment::UPPER_CENTER, 800, 110, 0, -690), ID_BAND),
            ui::Text("Id", ui::At(Alignment::UPPER_CENTER, 560, 110, -100, -690), "", 40, INK, Alignment::MIDDLE_LEFT),
            ui::ButtonNode("CopyId", ui::At(Alignment::UPPER_CENTER, 200, 90, 290, -700), "", COPY,
                {ui::Text("Label", ui::Stretch(), "", 34, FIGURE)}),
            UserSearchTemplates::Finder(ui::Stretch(60, 60, 60, 840), UserSearchType::DEFAULT),
        });
    popup.Add<PopupBehaviour>();
    popup.Add<ManagerPopupController>();
    return popup;
}
