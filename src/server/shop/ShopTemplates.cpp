#include "server/shop/ShopTemplates.h"

#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
#include "server/shop/InAppPurchasableController.h"
#include "server/shop/InAppPurchasableItemPopupController.h"
#include "server/shop/RateAppPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

namespace {

constexpr float ROW_WIDTH = 800;
constexpr float ROW_HEIGHT = 150;
constexpr float ROW_SPACING = 20;

Node Badge(const char* name, platform::render::Color color, float x)
{
    return ui::Panel(ui::Leaf(name), ui::At(Alignment::UPPER_LEFT, 220, 40, x, -8), color,
        {ui::Text("Text", ui::Stretch(), "", Sizes::BADGE_TEXT, Palette::WHITE)})
        .Inactive();
}

Node PackRow(std::size_t index)
{
    Node row = ui::Panel("Row" + std::to_string(index), ui::Size(ROW_WIDTH, ROW_HEIGHT), Palette::LIGHT_INK,
        {
            ui::Picture("Coin", ui::At(Alignment::MIDDLE_LEFT, 96, 96, 30, 0), ThemeSprites::HARD_COIN),
            ui::Text(ShopTemplates::ROW_REWARD, ui::At(Alignment::MIDDLE_LEFT, 300, 80, 150, -12), "",
                Sizes::HEADLINE_TEXT, Palette::INK, Alignment::MIDDLE_LEFT),
            ui::ButtonNode(
                ShopTemplates::ROW_PRICE, ui::At(Alignment::MIDDLE_RIGHT, 280, 100, -30, 0), " ", Palette::ACCEPT),
            Badge(ShopTemplates::ROW_BEST_DEAL, Palette::BADGE, 150),
            Badge(ShopTemplates::ROW_MOST_POPULAR, Palette::HIGHLIGHT, 150),
        });
    row.Add<InAppPurchasableController>();
    return ui::Preferred(std::move(row), ROW_WIDTH, ROW_HEIGHT);
}

} // namespace

std::string ShopTemplates::RowPath(std::size_t index)
{
    return std::string(ROWS) + "/Row" + std::to_string(index);
}

Template ShopTemplates::InAppPurchasablePopup()
{
    const float rows = IN_APP_ROWS * ROW_HEIGHT + (IN_APP_ROWS - 1) * ROW_SPACING;
    Node column = ui::Column(ui::Leaf(ROWS), ui::Stretch(60, 60, 60, Sizes::TITLE_BAND + 90), ROW_SPACING, {});
    for (std::size_t i = 0; i < IN_APP_ROWS; ++i) column.Child(PackRow(i));
    Node popup = PopupTemplates::PopupFrame(IN_APP_POPUP, Sizes::POPUP_WIDTH, rows + Sizes::TITLE_BAND + 150,
        {
            ui::Text(ui::Leaf(TITLE), ui::TopBand(Sizes::TITLE_BAND, 40), "", Sizes::POPUP_TITLE_TEXT, Palette::INK),
            ui::Text(ui::Leaf(LOADING), ui::TopBand(60, Sizes::TITLE_BAND + 30), "", Sizes::DETAIL_TEXT, Palette::SLATE)
                .Inactive(),
            std::move(column),
        });
    popup.Add<PopupBehaviour>([](PopupBehaviour& p) { p.showOnCreated = false; });
    popup.Add<InAppPurchasableItemPopupController>();
    return popup;
}

Template ShopTemplates::RateAppPopup()
{
    const auto panel = [](const char* name, const char* question, std::initializer_list<Node> buttons) {
        Node column = ui::Column("Buttons", ui::Stretch(120, 60, 120, 260), 30, buttons);
        return ui::Box(ui::Leaf(name), ui::Stretch(),
            {ui::Text(ui::Leaf(question), ui::TopBand(200, 60), "", Sizes::MESSAGE_TEXT, Palette::INK),
                std::move(column)});
    };
    const auto button = [](const char* path, platform::render::Color color) {
        return ui::Preferred(ui::ButtonNode(ui::Leaf(path), ui::Size(600, 130), " ", color), 600, 130);
    };
    Node popup = PopupTemplates::PopupFrame(RATE_APP_POPUP, Sizes::POPUP_WIDTH, 760,
        {
            panel(RATE_CONTAINER, RATE_QUESTION,
                {button(RATE_BUTTON, Palette::ACCEPT), button(NOT_REALLY_BUTTON, Palette::SLATE)}),
            panel(FEEDBACK_CONTAINER, FEEDBACK_QUESTION, {button(FEEDBACK_BUTTON, Palette::HIGHLIGHT)}).Inactive(),
        });
    popup.Add<PopupBehaviour>();
    popup.Add<RateAppPopupController>();
    return popup;
}
