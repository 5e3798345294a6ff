/*
 * Builds the market page as a tree of nodes and hands it out as a template. The nested room,
 * scouting and daily offer parts come from their own template classes; once the tree is built into
 * an object, the room and the promises part get new rectangles, since their own templates do not
 * know of the tab bar. A TabManager is added last, because it needs the finished tab contents,
 * found by path. AddToMarketPage puts one such page into the main frame.
 */
#include "server/market/MarketPageTemplates.h"

#include "core/text/LocalizedText.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "server/dailyoffer/DailyOfferTemplates.h"
#include "server/dailyoffer/DailyPlayerUIAlertGlowEnabler.h"
#include "server/market/AuctionRoomTemplates.h"
#include "server/promises/PromisesTemplates.h"
#include "server/scouting/ScoutUIAlertGlowEnabler.h"
#include "server/scouting/ScoutingTemplates.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/TabButton.h"
#include "ui/navigation/TabManager.h"

#include <string>

using platform::engine::GameObject;
using platform::engine::Node;
using platform::engine::Template;
namespace ui = platform::gui::ui;

namespace {

using Parts = MarketPageTemplates;

// The glow of a tab with something new: faded out until its enabler says so.
template <typename Enabler>
Node Glow()
{
    // The panel covers the whole tab, so it must neither take input nor block raycasts: otherwise
    // it would swallow the taps meant for the button below it, even while invisible at alpha 0.
    Node glow = ui::Panel(Parts::GLOW, ui::Stretch(), Palette::FOCUS_GLOW);
    glow.Add<platform::gui::CanvasGroup>([](platform::gui::CanvasGroup& g) {
        g.alpha = 0;
        g.interactable = false;
        g.blocksRaycasts = false;
    });
    glow.Add<Enabler>();
    return glow;
}

// The number picks the button's name without a range check, so it must be 0, 1 or 2. The extra
// nodes go in before the caption, which therefore is drawn over the glow.
Node Tab(int number, const char* key, const char* english, std::initializer_list<Node> extra = {})
{
    Node tab = ui::ButtonNode(ui::Leaf(Parts::TAB_BUTTONS[std::size_t(number)]), ui::Size(0, Parts::TABS_HEIGHT - 10),
        "", Palette::DARK_SLATE, {ui::Panel("Enabled", ui::Stretch(), Palette::ACTION).Inactive()});
    for (const Node& child : extra) tab.Child(child);
    tab.Child(ui::Text(
        Parts::CAPTION, ui::Stretch(8, 0, 8, 0), LocalizedText::Get(key, english), Sizes::LABEL_TEXT, Palette::WHITE));
    tab.Add<TabButton>([number](TabButton& b) { b.tabNumber = number; });
    return ui::Preferred(tab, 340, Parts::TABS_HEIGHT - 10);
}

} // namespace

Template MarketPageTemplates::MarketPage()
{
    Node tabs = ui::Row(TABS, ui::TopBand(TABS_HEIGHT, 0), 8,
        {
            Tab(AUCTIONS_TAB, "market_tab_auctions", "Auctions"),
            Tab(SCOUTING_TAB, "market_tab_scouting", "Scouting", {Glow<ScoutUIAlertGlowEnabler>()}),
            Tab(DAILY_OFFER_TAB, "market_tab_daily_offer", "Daily offer", {Glow<DailyPlayerUIAlertGlowEnabler>()}),
        });
    // The top inset leaves room for the tab bar and the folded promises button: contents start 100
    // plus FOLDED_HEIGHT plus GAP below the top of the page.
    Node contents = ui::Box(CONTENTS,
        ui::Stretch(0, 0, 0, TABS_HEIGHT + PromisesTemplates::FOLDED_HEIGHT + PromisesTemplates::GAP),
        {AuctionRoomTemplates::AuctionRoom(), ScoutingTemplates::ScoutingTab(), DailyOfferTemplates::DailyOfferTab()});
    // Drawn over the tab contents, so that its panel folds out above the tab shown.
    Node promises = PromisesTemplates::PromisesPanel();
    Node page = ui::Box(MARKET_PAGE, ui::Stretch(0, 0, 0, Sizes::TITLE_BAND), {contents, promises, tabs});
    // The node tree is captured by value, so the template can still be built after this method has
    // returned, and more than once.
    return Template([page](GameObject& root) {
        page.BuildInto(root);
        // The room is made to sit on a page of its own; here the tab bar is its title.
        const std::string room = std::string(CONTENTS) + "/" + AuctionRoomTemplates::AUCTION_ROOM;
        if (auto made = root.Find(room)) {
            made->GetComponent<platform::gui::RectTransform>()->SetSpec(ui::Stretch(20, 20, 20, 0));
        }
        if (auto promisesRoot = root.Find(PromisesTemplates::ROOT)) {
            // Moves the promises down by the 100 of the tab bar, into the band the contents leave
            // free.
            promisesRoot->GetComponent<platform::gui::RectTransform>()->SetSpec(ui::Stretch(0, 0, 0, TABS_HEIGHT));
        }
        // The contents are added in the order of the tab numbers 0, 1 and 2 that the buttons
        // carry. A part that is not found still takes its place as an empty entry, so the later
        // ones do not shift.
        auto& manager = root.AddComponent<TabManager>();
        for (const char* content :
            {AuctionRoomTemplates::AUCTION_ROOM, ScoutingTemplates::TAB, DailyOfferTemplates::TAB}) {
            manager.tabContents.push_back(root.Find(std::string(CONTENTS) + "/" + content));
        }
    });
}

void MarketPageTemplates::AddToMarketPage(GameObject& mainFrame)
{
    const std::string bodyPath
        = std::string(MainFrameTemplates::PAGES) + "/" + MainFrameTemplates::PAGE_NAMES[1] + "/Body";
    // In a main frame without this body no page is made, but the menu glow is still added.
    if (auto body = mainFrame.Find(bodyPath)) platform::engine::Instantiate(MarketPage(), body);
    AuctionRoomTemplates::AddMenuGlow(mainFrame);
}
