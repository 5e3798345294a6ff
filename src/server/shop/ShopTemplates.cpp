/*
 * Builds the trees of the two shop popups and the rate-app popup, and makes the top bar's counters
 * open the shops. Row helpers make the packs; each shop popup stacks them in a column, computes
 * its height from their number, and adds its behaviour and controller to the frame. Node names
 * come from the path constants in ShopTemplates: a node takes the last part of its path and its
 * parents must supply the rest, so moving a node means changing its constant too.
 */
#include "server/shop/ShopTemplates.h"

#include "core/economy/EconomyItem.h"
#include "core/sound/GameSounds.h"
#include "core/text/LocalizationKey.h"
#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "server/shop/HardCoinPurchasableController.h"
#include "server/shop/HardCoinPurchasableItemPopupController.h"
#include "server/shop/HardCoinPurchasableItemsPopupOpener.h"
#include "server/shop/InAppPurchasableController.h"
#include "server/shop/InAppPurchasableItemPopupController.h"
#include "server/shop/InAppPurchasableItemsPopupOpener.h"
#include "server/shop/RateAppPopupController.h"
#include "server/signing/SigningTemplates.h"
#include "server/videoads/VideoAdButton.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

namespace {

// The window heights are computed from the row height and spacing, so a change here carries over
// to the popup.
constexpr float ROW_WIDTH = 800;
constexpr float ROW_HEIGHT = 150;
constexpr float ROW_SPACING = 20;

// Built inactive, so a row shows no badge until its node is switched on. The child must be called
// "Text" to match ROW_BEST_DEAL_TEXT and ROW_MOST_POPULAR_TEXT.
Node Badge(const char* name, const char* key, platform::render::Color color, float x)
{
    Node text = ui::Text("Text", ui::Stretch(), "", Sizes::BADGE_TEXT, Palette::WHITE);
    text.Add<TextLocalizator>(LocalizationKey(key));
    return ui::Panel(ui::Leaf(name), ui::At(Alignment::UPPER_LEFT, 220, 40, x, -8), color, {std::move(text)})
        .Inactive();
}

// A real-money pack. Both badges sit at the same place, x 150, so a row has room for one of them
// at a time.
Node PackRow(std::size_t index)
{
    // RowPath builds the same name from the index, so the two must change together.
    Node row = ui::Panel("Row" + std::to_string(index), ui::Size(ROW_WIDTH, ROW_HEIGHT), Palette::LIGHT_INK,
        {
            ui::Picture("Coin", ui::At(Alignment::MIDDLE_LEFT, 96, 96, 30, 0), ThemeSprites::HARD_COIN),
            ui::Text(ShopTemplates::ROW_REWARD, ui::At(Alignment::MIDDLE_LEFT, 300, 80, 150, -12), "",
                Sizes::HEADLINE_TEXT, Palette::INK, Alignment::MIDDLE_LEFT),
            ui::ButtonNode(
                ShopTemplates::ROW_PRICE, ui::At(Alignment::MIDDLE_RIGHT, 280, 100, -30, 0), " ", Palette::ACCEPT),
            Badge(ShopTemplates::ROW_BEST_DEAL, "shop_best_deal", Palette::BADGE, 150),
            Badge(ShopTemplates::ROW_MOST_POPULAR, "shop_most_popular", Palette::HIGHLIGHT, 150),
        });
    row.Add<InAppPurchasableController>(
        [](InAppPurchasableController& c) { c.purchaseSound = Sound{GameSounds::COINS}; });
    return ui::Preferred(std::move(row), ROW_WIDTH, ROW_HEIGHT);
}

constexpr float HARD_COIN_ROW_HEIGHT = 170;

// Adds a localizator without a key, unlike Badge, for texts whose key the template does not fix.
Node Localized(Node text)
{
    text.Add<TextLocalizator>();
    return text;
}

// A hard-coin pack. It differs from PackRow in having its own picture, a price whose text is
// localized, and a confirmation that stretches over the whole row.
Node HardCoinRow(std::size_t index)
{
    Node row = ui::Panel("Row" + std::to_string(index), ui::Size(ROW_WIDTH, HARD_COIN_ROW_HEIGHT), Palette::LIGHT_INK,
        {
            ui::Picture(ShopTemplates::ROW_IMAGE, ui::At(Alignment::MIDDLE_LEFT, 110, 110, 24, 0), ""),
            Localized(ui::Text(ShopTemplates::ROW_REWARD, ui::At(Alignment::MIDDLE_LEFT, 330, 80, 160, -12), "",
                Sizes::HEADLINE_TEXT, Palette::INK, Alignment::MIDDLE_LEFT)),
            ui::ButtonNode(ShopTemplates::ROW_PRICE, ui::At(Alignment::MIDDLE_RIGHT, 240, 100, -24, 0), "",
                Palette::ACCEPT,
                {Localized(ui::Text(ui::Leaf(ShopTemplates::ROW_PRICE_TEXT), ui::Stretch(10, 5, 10, 5), "",
                    Sizes::BUTTON_TEXT, Palette::WHITE))}),
            Badge(ShopTemplates::ROW_BEST_DEAL, "shop_best_deal", Palette::BADGE, 160),
            Badge(ShopTemplates::ROW_MOST_POPULAR, "shop_most_popular", Palette::HIGHLIGHT, 160),
            SigningTemplates::Confirmation(
                ShopTemplates::ROW_CONFIRMATION, ui::Stretch(), "shop_buy_question", "Buy this pack?"),
        });
    row.Add<HardCoinPurchasableController>();
    return ui::Preferred(std::move(row), ROW_WIDTH, HARD_COIN_ROW_HEIGHT);
}

// The row of the free pack has a video button where the others have a price, and no confirmation.
// Its constants are full paths from the popup's root, so each goes through Leaf:
// "Window/Rows/FreeItem/Video" gives the node name "Video".
Node FreeItemRow()
{
    Node video
        = ui::ButtonNode(ui::Leaf(ShopTemplates::FREE_ITEM_VIDEO), ui::At(Alignment::MIDDLE_RIGHT, 240, 100, -24, 0),
            LocalizedText::Get("shop_watch_video", "Watch"), Palette::HIGHLIGHT);
    // Must be added before the node is moved into the row below.
    video.Add<VideoAdButton>();
    Node row = ui::Panel(ui::Leaf(ShopTemplates::FREE_ITEM), ui::Size(ROW_WIDTH, HARD_COIN_ROW_HEIGHT), Palette::PAPER,
        {
            Localized(
                ui::Text(ui::Leaf(ShopTemplates::FREE_ITEM_REWARD), ui::At(Alignment::MIDDLE_LEFT, 330, 70, 40, 22), "",
                    Sizes::HEADLINE_TEXT, Palette::INK, Alignment::MIDDLE_LEFT)),
            ui::Text(ui::Leaf(ShopTemplates::FREE_ITEM_LABEL), ui::At(Alignment::MIDDLE_LEFT, 420, 50, 40, -40),
                LocalizedText::Get("shop_free_pack", "Free with a video"), Sizes::DETAIL_TEXT, Palette::SLATE,
                Alignment::MIDDLE_LEFT),
            std::move(video),
        });
    return ui::Preferred(std::move(row), ROW_WIDTH, HARD_COIN_ROW_HEIGHT);
}

} // namespace

// RowPath(2) gives "Window/Rows/Row2". The index should stay below IN_APP_ROWS or HARD_COIN_ROWS,
// depending on the popup, as no other rows are built.
std::string ShopTemplates::RowPath(std::size_t index)
{
    return std::string(ROWS) + "/Row" + std::to_string(index);
}

Template ShopTemplates::InAppPurchasablePopup()
{
    // There is one gap fewer than there are rows: 6 * 150 + 5 * 20 = 1000.
    const float rows = IN_APP_ROWS * ROW_HEIGHT + (IN_APP_ROWS - 1) * ROW_SPACING;
    // The margins above and below the column, TITLE_BAND + 90 and 60, add up to the TITLE_BAND +
    // 150 in the window's height, so the rows fit exactly. Change them together.
    Node column = ui::Column(ui::Leaf(ROWS), ui::Stretch(60, 60, 60, Sizes::TITLE_BAND + 90), ROW_SPACING, {});
    for (std::size_t i = 0; i < IN_APP_ROWS; ++i) column.Child(PackRow(i));
    Node popup = PopupTemplates::PopupFrame(IN_APP_POPUP, Sizes::POPUP_WIDTH, rows + Sizes::TITLE_BAND + 150,
        {
            ui::Text(ui::Leaf(TITLE), ui::TopBand(Sizes::TITLE_BAND, 40), "", Sizes::POPUP_TITLE_TEXT, Palette::INK),
            ui::Text(ui::Leaf(LOADING), ui::TopBand(60, Sizes::TITLE_BAND + 30), "", Sizes::DETAIL_TEXT, Palette::SLATE)
                .Inactive(),
            std::move(column),
        });
    // At creation the title and rewards are still blank, so the popup must not show itself;
    // PopupManager calls the controller once the popup exists.
    popup.Add<PopupBehaviour>([](PopupBehaviour& p) { p.showOnCreated = false; });
    popup.Add<InAppPurchasableItemPopupController>();
    return popup;
}

Template ShopTemplates::HardCoinPurchasablePopup()
{
    // The free item takes a row of its own beside the four packs, which makes 5 * 170 + 4 * 20 =
    // 930 for the rows.
    constexpr std::size_t rowCount = HARD_COIN_ROWS + 1;
    const float rows = rowCount * HARD_COIN_ROW_HEIGHT + (rowCount - 1) * ROW_SPACING;
    // As in the other popup, the margins match the window's height: TITLE_BAND + 60 and 60 make
    // TITLE_BAND + 120.
    Node column = ui::Column(ui::Leaf(ROWS), ui::Stretch(60, 60, 60, Sizes::TITLE_BAND + 60), ROW_SPACING, {});
    for (std::size_t i = 0; i < HARD_COIN_ROWS; ++i) column.Child(HardCoinRow(i));
    // Comes after the packs and has its own name, so the pack rows keep the indexes 0 to 3.
    column.Child(FreeItemRow());
    Node popup = PopupTemplates::PopupFrame(HARD_COIN_POPUP, Sizes::POPUP_WIDTH, rows + Sizes::TITLE_BAND + 120,
        {
            ui::Text(ui::Leaf(TITLE), ui::TopBand(Sizes::TITLE_BAND, 40), "", Sizes::POPUP_TITLE_TEXT, Palette::INK),
            std::move(column),
        });
    popup.Add<PopupBehaviour>([](PopupBehaviour& p) { p.showOnCreated = false; });
    popup.Add<HardCoinPurchasableItemPopupController>();
    return popup;
}

// The counter helper makes a balance tappable and returns it, or an empty result when the bar
// lacks it, in which case that shop gets no opener. The openers are added without looking for an
// earlier one, so this should run once for each top bar.
void ShopTemplates::AddShopOpeners(platform::engine::GameObject& topBar)
{
    using Frame = MainFrameTemplates;
    const auto counter = [&topBar](const char* balance) {
        auto found = topBar.Find(std::string(Frame::TOP_BAR_CONTENT) + "/" + balance);
        // A button or graphic already on the counter is kept, and only what it lacks is added.
        if (found && !found->GetComponent<platform::gui::Button>()) {
            // The counter's picture and text do not take touches: a clear picture over it does.
            if (!found->GetComponent<platform::gui::Graphic>()) {
                // The clear colour leaves the counter looking as before.
                found->AddComponent<platform::gui::Image>().color = platform::render::CLEAR;
            }
            found->AddComponent<platform::gui::Button>();
        }
        return found;
    };
    // counter runs first, so the button is in place by the time the opener is added.
    if (auto tokens = counter(Frame::HARD_COIN)) tokens->AddComponent<InAppPurchasableItemsPopupOpener>();
    const std::pair<const char*, EconomyItem> kinds[]
        = {{Frame::SOFT_COIN, EconomyItem::SOFT_COIN}, {Frame::CONDITION, EconomyItem::CONSUMIBLE_CONDITION},
            {Frame::MORALE, EconomyItem::CONSUMIBLE_MORALE}, {Frame::INJURIES, EconomyItem::CONSUMIBLE_INJURY}};
    for (const auto& [balance, kind] : kinds) {
        // This is a live object and not a template node, so the type is set right after the
        // component is added.
        if (auto found = counter(balance)) found->AddComponent<HardCoinPurchasableItemsPopupOpener>().type = kind;
    }
}

// Two panels fill the same space of the window, the rate question active and the feedback one
// inactive, so that one can take the other's place without a new popup.
Template ShopTemplates::RateAppPopup()
{
    const auto panel = [](const char* name, const char* question, std::initializer_list<Node> buttons) {
        // The name "Buttons" is part of the paths RATE_BUTTON, NOT_REALLY_BUTTON and
        // FEEDBACK_BUTTON. The question's band is 200 high and starts 60 from the top, so it ends
        // at 260, where the column begins.
        Node column = ui::Column("Buttons", ui::Stretch(120, 60, 120, 260), 30, buttons);
        return ui::Box(ui::Leaf(name), ui::Stretch(),
            {ui::Text(ui::Leaf(question), ui::TopBand(200, 60), "", Sizes::MESSAGE_TEXT, Palette::INK),
                std::move(column)});
    };
    const auto button = [](const char* path, platform::render::Color color) {
        return ui::Preferred(ui::ButtonNode(ui::Leaf(path), ui::Size(600, 130), " ", color), 600, 130);
    };
    // The height is fixed: 760 less the margins 260 and 60 leaves 440, and two buttons with their
    // gap need 130 + 30 + 130 = 290.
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
