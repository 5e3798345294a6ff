/*
 * Builds the shop page from the LOOKS table, whose entries each describe one button. ShopPage
 * registers the sprites, then stacks one ShopButton for each entry in a column. A ShopItemButton
 * on the node dresses it, and an opener component beside it decides which shop a tap leads to.
 * AddToShopPage puts the finished page into the main frame.
 */
#include "server/shop/ShopPageTemplates.h"

#include "core/economy/EconomyItem.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "server/shop/HardCoinPurchasableItemsPopupOpener.h"
#include "server/shop/InAppPurchasableItemsPopupOpener.h"
#include "server/shop/ShopItemButton.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/PaginationInterface.h"

#include <string>

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

using Page = ShopPageTemplates;

constexpr float BUTTON_WIDTH = 900;
constexpr float BUTTON_HEIGHT = 240;
constexpr float BUTTON_SPACING = 30;
constexpr float MAIN_IMAGE = 170;

// The background is also the sprite's name in the registry, so it must differ from row to row: a
// repeated name would keep the colours of the first.
struct ButtonLook {
    const char* path;
    EconomyItem kind;
    const char* background;
    Color fill;
    Color rim;
    const char* mainImage;
    const char* titleKey;
};

// In the order of the top bar's counters.
constexpr ButtonLook LOOKS[] = {
    {Page::HARD_COIN, EconomyItem::HARD_COIN, "shop_button_hardcoin", Palette::HARD_COIN, Palette::HARD_COIN_RIM,
        ThemeSprites::HARD_COIN, "shop_hard_coins_title"},
    {Page::SOFT_COIN, EconomyItem::SOFT_COIN, "shop_button_softcoin", Palette::SOFT_COIN, Palette::SOFT_COIN_RIM,
        ThemeSprites::SOFT_COIN, "shop_soft_coins_title"},
    {Page::CONDITION, EconomyItem::CONSUMIBLE_CONDITION, "shop_button_condition", Palette::CONDITION,
        Palette::CONDITION_RIM, ThemeSprites::CONDITION, "shop_condition_title"},
    {Page::MORALE, EconomyItem::CONSUMIBLE_MORALE, "shop_button_morale", Palette::MORALE, Palette::MORALE_RIM,
        ThemeSprites::MORALE, "shop_morale_title"},
    {Page::INJURIES, EconomyItem::CONSUMIBLE_INJURY, "shop_button_injury", Palette::INJURY, Palette::INJURY_RIM,
        ThemeSprites::INJURY, "shop_injury_title"},
};

// A card in the kind's colours with a rim and a light band across it.
void RegisterBackgrounds()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    for (const ButtonLook& look : LOOKS) {
        // The registry is shared and outlives one page, so a second build finds the names taken
        // and keeps those sprites.
        if (sprites.Contains(look.background)) continue;
        sprites.Register(
            look.background,
            [fill = look.fill, rim = look.rim](platform::render::ShapePainter& p) {
                // Painted from back to front: the rim colour covers the card and the box leaves
                // its edge free. On 900 by 240 the margins 0.012 and 0.05 come to 10.8 and 12
                // units, so the rim looks about even on all sides.
                p.Fill(rim);
                p.Box(0.012f, 0.05f, 0.988f, 0.95f, fill);
                p.Polygon(
                    {{0.56f, 0.05f}, {0.66f, 0.05f}, {0.74f, 0.95f}, {0.64f, 0.95f}}, Palette::WHITE.Faded(0.18f));
                // Drawn last, so this strip also tints the slanted band where the two cross.
                p.Box(0.012f, 0.05f, 0.988f, 0.2f, rim.Faded(0.35f));
            },
            BUTTON_WIDTH / BUTTON_HEIGHT);
    }
}

// Every button receives the whole table and Dress picks the entry of its kind. Two rows of LOOKS
// with one kind would collide here, the later replacing the earlier.
ShopItemButtonsConfigurations Configurations()
{
    ShopItemButtonsConfigurations configurations;
    for (const ButtonLook& look : LOOKS) {
        configurations.pairs[look.kind] = {look.mainImage, look.background, look.titleKey};
    }
    return configurations;
}

Node ShopButton(const ButtonLook& look)
{
    // Picture and title start out blank because ShopItemButton fills them in when it dresses the
    // button.
    Node button = ui::ButtonNode(ui::Leaf(look.path), ui::Size(BUTTON_WIDTH, BUTTON_HEIGHT), "", Palette::WHITE,
        {
            ui::Picture(ShopItemButton::MAIN_IMAGE, ui::At(Alignment::MIDDLE_LEFT, MAIN_IMAGE, MAIN_IMAGE, 50, 0), ""),
            ui::Text(ShopItemButton::TITLE, ui::Stretch(280, 20, 40, 20), "", Sizes::HEADLINE_TEXT, Palette::WHITE,
                Alignment::MIDDLE_LEFT),
        });
    button.Add<ShopItemButton>([kind = look.kind](ShopItemButton& b) {
        b.economyType = kind;
        b.configurations = Configurations();
    });
    // Hard coins are the currency of the other shop, so their own button opens the real-money
    // packs. The other openers need the kind to know which packs to offer.
    if (look.kind == EconomyItem::HARD_COIN) {
        button.Add<InAppPurchasableItemsPopupOpener>();
    } else {
        button.Add<HardCoinPurchasableItemsPopupOpener>([kind = look.kind](auto& o) { o.type = kind; });
    }
    return ui::Preferred(std::move(button), BUTTON_WIDTH, BUTTON_HEIGHT);
}

} // namespace

Template ShopPageTemplates::ShopPage()
{
    // Both registrations come before the tree is built, since its nodes refer to sprites by name
    // alone.
    ThemeSprites::RegisterMissing();
    RegisterBackgrounds();
    Node buttons = ui::Column(BUTTONS, ui::Stretch(90, 40, 90, Sizes::TITLE_BAND + 40), BUTTON_SPACING, {});
    for (const ButtonLook& look : LOOKS) buttons.Child(ShopButton(look));
    return Template(ui::Box(SHOP_PAGE, ui::Stretch(), {std::move(buttons)}));
}

// Looks for "<PAGES>/<name of the shop page>/Body" and adds nothing when the frame has no such
// part. Each call instantiates another page, so one call per frame is enough.
void ShopPageTemplates::AddToShopPage(platform::engine::GameObject& mainFrame)
{
    const std::string bodyPath = std::string(MainFrameTemplates::PAGES) + "/"
        + MainFrameTemplates::PAGE_NAMES[PaginationInterface::SHOP_PAGE] + "/Body";
    if (auto body = mainFrame.Find(bodyPath)) platform::engine::Instantiate(ShopPage(), body);
}
