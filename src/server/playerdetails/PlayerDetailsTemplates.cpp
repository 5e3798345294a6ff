/*
 * Builds the node trees of the player details popup and the comparison popup. Small helpers make
 * the repeated pieces, such as a line with a value, a tab set or a confirmation panel; further
 * functions make the tabs, and the two public methods assemble them in a popup frame and attach
 * the controllers. The nodes carry no player data: the controllers find them by name later and
 * write the values. Node names are therefore a contract with the path constants in
 * PlayerDetailsTemplates, and renaming one side alone leaves a controller without its widget.
 */
#include "server/playerdetails/PlayerDetailsTemplates.h"

#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Dropdown.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "server/playerdetails/PlayerComparisionPopupController.h"
#include "server/playerdetails/PlayerDetailsAuctionController.h"
#include "server/playerdetails/PlayerDetailsBiddersList.h"
#include "server/playerdetails/PlayerDetailsContractController.h"
#include "server/playerdetails/PlayerDetailsGeneralController.h"
#include "server/playerdetails/PlayerDetailsGoToOffersShortcut.h"
#include "server/playerdetails/PlayerDetailsOffersController.h"
#include "server/playerdetails/PlayerDetailsPopupController.h"
#include "server/playerdetails/PlayerDetailsSkillsController.h"
#include "server/playerdetails/PlayerDetailsStatsController.h"
#include "server/playerdetails/SkillComparisionSliderController.h"
#include "server/signing/SigningTemplates.h"
#include "squad/clubimage/ClubImageTemplates.h"
#include "squad/models/CustomizationItem.h"
#include "squad/models/PlayerSkill.h"
#include "ui/buttons/LoadingButtonNode.h"
#include "ui/comparision/ComparisionSlider.h"
#include "ui/countdowns/CounterDown.h"
#include "ui/dropdowns/DropdownTemplateEvents.h"
#include "ui/navigation/TabButton.h"
#include "ui/navigation/TabManager.h"
#include "ui/popups/ConfirmationComponent.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/tutorial/TutorialFocusPlaceBidButton.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using Templates = PlayerDetailsTemplates;
namespace ui = platform::gui::ui;

namespace {

constexpr float WINDOW_WIDTH = 980;
constexpr float WINDOW_HEIGHT = 1760;
// The tabs and the contents are placed from this height and TABS_HEIGHT, so a taller header moves
// both down and leaves less room for the contents.
constexpr float HEADER_HEIGHT = 250;
constexpr float TABS_HEIGHT = 90;
constexpr float LINE = 64;
constexpr float ACTION_LINE = 110;

struct TabLook {
    const char* key;
    const char* english;
};

// By tab number.
const TabLook TABS[Templates::TAB_COUNT] = {
    {"player_details_tab_general", "General"},
    {"player_details_tab_skills", "Skills"},
    {"player_details_tab_trainer", "Trainer"},
    {"player_details_tab_stats", "Stats"},
    {"player_details_tab_recovery", "Recovery"},
    {"player_details_tab_contract", "Contract"},
    {"player_details_tab_offers", "Offers"},
};

struct Caption {
    const char* key;
    const char* english;
};

// LinesTab pairs these with SKILL_LINES by index and takes the count from SKILL_LINES. A missing
// caption would shift the later ones and make the loop read past the end of this array.
const Caption SKILL_CAPTIONS[] = {
    {"player_skills_goalkeeper", "Goalkeeper"},
    {"player_skills_defense", "Defense"},
    {"player_skills_attack", "Attack"},
    {"player_skills_shooting", "Shooting"},
    {"player_skills_freekick", "Free kick"},
    {"player_skills_mentality", "Mentality"},
    {"player_skills_passing", "Passing"},
    {"player_skills_heading", "Heading"},
    {"player_skills_speed", "Speed"},
    {"player_skills_stamina", "Stamina"},
    {"player_skills_strength", "Strength"},
};

// In the order of STAT_LINES, which the Line enum of the stats controller follows as well.
const Caption STAT_CAPTIONS[] = {
    {"player_stats_goals", "Goals"},
    {"player_stats_saves", "Saves"},
    {"player_stats_goals_received", "Goals received"},
    {"player_stats_reds", "Red cards"},
    {"player_stats_chances", "Chances"},
    {"player_stats_shots", "Shots"},
    {"player_stats_offsides", "Offsides"},
    {"player_stats_fouls", "Fouls"},
    {"player_stats_matches_played", "Matches played"},
    {"player_stats_penalty_goals", "Penalty goals"},
    {"player_stats_yellows", "Yellow cards"},
    {"player_stats_assists", "Assists"},
    {"player_stats_corners", "Corners"},
    {"player_stats_injuries", "Injuries"},
};

std::string Leaf(const char* path)
{
    // Turns a path constant into the name of its last node, so the builder and the controller's
    // search share one constant.
    return ui::Leaf(path);
}

// "Caption .... Value" on one line; the value is "<name>/Value".
Node ValueLine(const std::string& name, const char* key, const char* english, float height = LINE)
{
    // The caption stops 380 short of the right edge, just where the 380 wide value begins, so a
    // long value and the caption don't share space.
    return ui::Preferred(ui::Box(name, ui::Size(0, height),
                             {
                                 ui::Text("Caption", ui::Stretch(0, 0, 380, 0), LocalizedText::Get(key, english),
                                     Sizes::LABEL_TEXT, Palette::SLATE, Alignment::MIDDLE_LEFT),
                                 ui::Text("Value", ui::At(Alignment::MIDDLE_RIGHT, 380, height), "", Sizes::LABEL_TEXT,
                                     Palette::INK, Alignment::MIDDLE_RIGHT),
                             }),
        -1, height);
}

// A priced value: its label shows a price through its localizator.
Node PriceText(
    const std::string& name, const platform::gui::RectSpec& rect, Alignment alignment = Alignment::MIDDLE_RIGHT)
{
    return ui::Text(name, rect, "", Sizes::LABEL_TEXT, Palette::INK, alignment).Add<TextLocalizator>();
}

Node PriceLine(const std::string& name, const char* key, const char* english)
{
    // The same layout as ValueLine, but the value carries a TextLocalizator, the type the contract
    // controller holds for its prices.
    return ui::Preferred(ui::Box(name, ui::Size(0, LINE),
                             {
                                 ui::Text("Caption", ui::Stretch(0, 0, 380, 0), LocalizedText::Get(key, english),
                                     Sizes::LABEL_TEXT, Palette::SLATE, Alignment::MIDDLE_LEFT),
                                 PriceText("Value", ui::At(Alignment::MIDDLE_RIGHT, 380, LINE)),
                             }),
        -1, LINE);
}

Node Column(const std::string& name, std::initializer_list<Node> lines, float spacing = 6)
{
    return ui::Column(name, ui::Stretch(30, 20, 30, 20), spacing, lines);
}

// Builds one row of tab buttons, hidden until the popup controller picks it for the player. For
// the user's squad, tabs 0, 1, 3 and 5 show, while 2, 4 and 6 exist but stay inactive.
Node TabSet(const char* path, std::initializer_list<int> held)
{
    Node row = ui::Row(Leaf(path), ui::Stretch(), 8, {});
    for (int tab = 0; tab < Templates::TAB_COUNT; ++tab) {
        const bool holds = std::find(held.begin(), held.end(), tab) != held.end();
        Node button = ui::ButtonNode("Tab" + std::to_string(tab), ui::Size(0, TABS_HEIGHT), "", Palette::SLATE,
            {
                ui::Panel("Enabled", ui::Stretch(), Palette::HIGHLIGHT),
                ui::Box("Disabled", ui::Stretch()),
                ui::Text("Label", ui::Stretch(4, 0, 4, 0), LocalizedText::Get(TABS[tab].key, TABS[tab].english),
                    Sizes::SMALL_TEXT, Palette::WHITE),
            });
        // The number is captured by value, so each button keeps its own once the loop has moved
        // on.
        button.Add<TabButton>([tab](TabButton& b) { b.tabNumber = tab; });
        // A set keeps a button for every tab number, so each tab keeps its number in every set.
        if (!holds) button.Inactive();
        // The fullest sets show four buttons: 4 times 200 plus 3 gaps of 8 make 824, within the
        // window's 980.
        row.Child(ui::Preferred(button, 200, TABS_HEIGHT));
    }
    // The manager's contents stay empty here, because the popup controller fills them with the
    // content nodes that all sets share.
    row.Add<TabManager>();
    return row.Inactive();
}

Node Header()
{
    Node compare = ui::ButtonNode(Leaf(Templates::COMPARE), ui::At(Alignment::LOWER_RIGHT, 260, 80, -30, 20),
        LocalizedText::Get("player_details_compare", "Compare"), Palette::ACTION);
    // The number has the same rectangle as the jersey and comes after it, so it is drawn on the
    // shirt. The quality starts at 420, right of the age, which takes 210 to 410.
    return ui::Panel("Header", ui::TopBand(HEADER_HEIGHT), Palette::HEADER,
        {
            ClubImageTemplates::Preview(Leaf(Templates::JERSEY), ui::At(Alignment::MIDDLE_LEFT, 150, 150, 30, 0),
                CustomizationItem::LOCAL_JERSEY),
            ui::Text(Leaf(Templates::DORSAL), ui::At(Alignment::MIDDLE_LEFT, 150, 150, 30, 0), "", Sizes::HEADLINE_TEXT,
                Palette::WHITE),
            ui::Text(Leaf(Templates::NAME), ui::At(Alignment::UPPER_LEFT, 560, 80, 210, -30), "", Sizes::HEADLINE_TEXT,
                Palette::WHITE, Alignment::MIDDLE_LEFT),
            ui::Text(Leaf(Templates::AGE), ui::At(Alignment::UPPER_LEFT, 200, 60, 210, -120), "", Sizes::LABEL_TEXT,
                Palette::LIGHT_INK, Alignment::MIDDLE_LEFT),
            ui::Text(Leaf(Templates::QUALITY), ui::At(Alignment::UPPER_LEFT, 200, 60, 420, -120), "", Sizes::LABEL_TEXT,
                Palette::FOCUS, Alignment::MIDDLE_LEFT),
            ClubImageTemplates::Preview(
                Leaf(Templates::CREST), ui::At(Alignment::UPPER_RIGHT, 110, 110, -110, -20), CustomizationItem::CREST),
            compare,
        });
}

Node GeneralTab()
{
    Node shortcut = ui::ButtonNode(Leaf(Templates::OFFER_SHORTCUT), ui::Stretch(),
        LocalizedText::Get("player_details_go_to_offers", "Go to the auction"), Palette::ACTION);
    shortcut.Add<PlayerDetailsGoToOffersShortcut>();
    // The three controls fill the same box, one over the other; ShowProperContainer in the general
    // controller shows one of them at most.
    Node action = ui::Preferred(
        ui::Box("Action", ui::Size(0, ACTION_LINE),
            {
                ui::Box(Leaf(Templates::SIGN_CONTROL), ui::Stretch(), {SigningTemplates::SignContract(ui::Stretch())}),
                ui::Box(Leaf(Templates::RECOVERY_CONTROL), ui::Stretch()),
                shortcut,
            }),
        -1, ACTION_LINE);
    // Written out by hand since its value is an 80 by 54 picture, which ValueLine doesn't offer.
    Node country = ui::Preferred(
        ui::Box("CountryLine", ui::Size(0, LINE),
            {
                ui::Text("Caption", ui::Stretch(0, 0, 380, 0), LocalizedText::Get("player_details_country", "Country"),
                    Sizes::LABEL_TEXT, Palette::SLATE, Alignment::MIDDLE_LEFT),
                ui::Picture(Leaf(Templates::COUNTRY), ui::At(Alignment::MIDDLE_RIGHT, 80, 54), ""),
            }),
        -1, LINE);
    // The line names are spelled out here and must agree with the paths the general controller
    // searches, whose root is this node.
    Node general = Column("General",
        {
            ValueLine("Weight", "player_details_weight", "Weight"),
            ValueLine("Height", "player_details_height", "Height"),
            ValueLine("Foot", "player_details_foot", "Foot"),
            country,
            ValueLine("CurrentTeam", "player_details_team", "Club"),
            ValueLine("PendingBan", "player_details_pending_ban", "Matches banned"),
            action,
        });
    general.Add<PlayerDetailsGeneralController>();
    return general;
}

Node LinesTab(const char* name, const char* const* lines, const Caption* captions, std::size_t count)
{
    Node column = Column(name, {});
    // The skills and stats controllers look up their labels as line name plus "/Value", which is
    // what ValueLine creates from lines[i].
    for (std::size_t i = 0; i < count; ++i) column.Child(ValueLine(lines[i], captions[i].key, captions[i].english));
    return column;
}

// A caption on the left of a confirmation panel, `y` from its top.
Node PanelCaption(const char* name, const char* key, const char* english, float y)
{
    // Offsets down from the top are negative: captions at -60 and -110 with a height of 50 follow
    // each other without a gap.
    return ui::Text(name, ui::At(Alignment::UPPER_LEFT, 400, 50, 20, y), LocalizedText::Get(key, english),
        Sizes::DETAIL_TEXT, Palette::SLATE, Alignment::MIDDLE_LEFT);
}

// A panel with its own parts on top and an accept and a cancel button along the bottom. The
// buttons take 14 + 90 = 104, so the height must cover that and the parts: the renewal texts end
// at 110 + 50 = 160, and 160 + 104 = 264 fits in 270.
Node Confirmation(const char* path, float height, std::initializer_list<Node> parts)
{
    Node panel = ui::Panel(Leaf(path), ui::Size(0, height), Palette::PICTURE_BACKDROP, parts);
    panel.Child(LoadingButtonNode(Templates::ACCEPT, ui::At(Alignment::LOWER_RIGHT, 320, 90, -20, 14),
        "confirmation_popup_accept_button", Palette::ACCEPT, true));
    panel.Child(LoadingButtonNode(Templates::CANCEL, ui::At(Alignment::LOWER_LEFT, 320, 90, 20, 14),
        LocalizedText::Get("confirmation_popup_cancel_button", "CANCEL"), Palette::CANCEL));
    panel.Add<platform::gui::CanvasGroup>().Add<ConfirmationComponent>();
    return ui::Preferred(panel, -1, height);
}

Node ActionLine(const char* buttonPath, const char* key, const char* english, std::initializer_list<Node> extra)
{
    // The first part of the path names the line and the last part the button, as in "Line/Button".
    // Without a slash, find gives npos and substr returns the whole path.
    const std::string line = std::string(buttonPath).substr(0, std::string(buttonPath).find('/'));
    Node box = ui::Box(line, ui::Size(0, ACTION_LINE),
        {
            ui::ButtonNode(Leaf(buttonPath), ui::At(Alignment::MIDDLE_RIGHT, 420, 96), LocalizedText::Get(key, english),
                Palette::ACTION),
        });
    // Extras come after the main button. The withdraw button has the same rectangle as the
    // sell-at-auction button, so it covers that button when both are shown.
    for (const Node& part : extra) box.Child(part);
    return ui::Preferred(box, -1, ACTION_LINE);
}

Node ContractTab()
{
    // Each action line is followed by its confirmation panel in the column. The auction panel
    // needs 300: its price text ends at 140 + 50 = 190, and the buttons take 104 more. Selling now
    // has no figures in its panel, so 120 is enough for the buttons.
    Node contract = Column("Contract",
        {
            ui::Preferred(ui::Text(Templates::CONTRACT_TEXT, ui::Size(0, 90), "", Sizes::LABEL_TEXT, Palette::INK,
                              Alignment::MIDDLE_LEFT),
                -1, 90),
            PriceLine("SeasonWage", "player_details_season_wage", "Wage per season"),
            ActionLine(Templates::RENEW_BUTTON, "player_details_renew", "Renew", {}),
            Confirmation(Templates::RENEW_CONFIRMATION, 270,
                {
                    ui::Text(Leaf(Templates::RENEW_DURATION), ui::At(Alignment::UPPER_LEFT, 400, 50, 20, -10), "",
                        Sizes::LABEL_TEXT, Palette::INK, Alignment::MIDDLE_LEFT),
                    PanelCaption("NewWageCaption", "player_details_new_wage", "New wage", -60),
                    PriceText(Leaf(Templates::RENEW_NEW_WAGE), ui::At(Alignment::UPPER_RIGHT, 460, 50, -20, -60)),
                    PanelCaption("BonusCaption", "player_details_one_time_bonus", "One-time bonus", -110),
                    PriceText(Leaf(Templates::RENEW_BONUS), ui::At(Alignment::UPPER_RIGHT, 460, 50, -20, -110)),
                }),
            ActionLine(Templates::SELL_NOW_BUTTON, "player_details_sell_now", "Sell now",
                {PriceText(
                    Leaf(Templates::SELL_NOW_GAIN), ui::At(Alignment::MIDDLE_LEFT, 400, 96), Alignment::MIDDLE_LEFT)}),
            Confirmation(Templates::SELL_NOW_CONFIRMATION, 120, {}),
            ActionLine(Templates::SELL_AT_AUCTION_BUTTON, "player_details_sell_at_auction", "Sell at auction",
                {LoadingButtonNode(Leaf(Templates::CANCEL_AUCTION_BUTTON), ui::At(Alignment::MIDDLE_RIGHT, 420, 96),
                    LocalizedText::Get("player_details_cancel_auction", "Withdraw"), Palette::CANCEL)}),
            Confirmation(Templates::AUCTION_CONFIRMATION, 300,
                {
                    PanelCaption("MarketValueCaption", "player_details_market_value", "Market value", -10),
                    PriceText(Leaf(Templates::AUCTION_MARKET_VALUE), ui::At(Alignment::UPPER_RIGHT, 440, 50, -20, -10)),
                    ui::SliderNode(
                        Leaf(Templates::AUCTION_PRICE_SLIDER), ui::At(Alignment::UPPER_CENTER, 820, 50, 0, -80)),
                    PriceText(Leaf(Templates::AUCTION_INITIAL_PRICE), ui::At(Alignment::UPPER_CENTER, 600, 50, 0, -140),
                        Alignment::MIDDLE_CENTER),
                }),
        },
        8);
    contract.Add<PlayerDetailsContractController>();
    return contract;
}

Node BidderSlot(const char* name)
{
    // The picture ends at 16 + 50 = 66 and the texts start at 80. The name takes the upper 50 of
    // the 100, the offer the lower 50.
    return ui::Preferred(
        ui::Panel(name, ui::Size(0, 100), Palette::ROW,
            {
                ui::Picture("Leader", ui::At(Alignment::MIDDLE_LEFT, 50, 50, 16, 0), ThemeSprites::LEVEL_STAR),
                ui::Text(
                    "Name", ui::Stretch(80, 50, 20, 0), "", Sizes::LABEL_TEXT, Palette::INK, Alignment::MIDDLE_LEFT),
                ui::Text("Offer", ui::Stretch(80, 0, 20, 50), "", Sizes::DETAIL_TEXT, Palette::SLATE,
                    Alignment::MIDDLE_LEFT),
            }),
        -1, 100);
}

Node OffersTab()
{
    // Starts 110 below the top, under the 90 high countdown, and ends at 220; the bidders begin at
    // 260.
    Node nextOffer = ui::Box(Leaf(Templates::NEXT_OFFER), ui::TopBand(110, 110),
        {
            PriceText(Leaf(Templates::NEXT_OFFER_PRICE), ui::Stretch(0, 0, 380, 0), Alignment::MIDDLE_LEFT),
            ui::ButtonNode(Leaf(Templates::BID_BUTTON), ui::At(Alignment::MIDDLE_RIGHT, 340, 96),
                LocalizedText::Get("auction_bid", "Bid"), Palette::ACCEPT)
                .Add<TutorialFocusPlaceBidButton>(),
        });
    Node bidders = ui::Column(Leaf(Templates::BIDDERS), ui::Stretch(0, 0, 0, 260), 10,
        {BidderSlot(Templates::BIDDER_SLOTS[0]), BidderSlot(Templates::BIDDER_SLOTS[1]),
            BidderSlot(Templates::BIDDER_SLOTS[2])});
    bidders.Add<PlayerDetailsBiddersList>();
    // The countdown and the state text share one band at the top, so the state starts inactive to
    // keep it from lying over the running time.
    Node auction = ui::Box(Templates::AUCTION, ui::Stretch(30, 20, 30, 20),
        {
            ui::Text(Leaf(Templates::AUCTION_COUNTDOWN), ui::TopBand(90), "", Sizes::HEADLINE_TEXT, Palette::INK)
                .Add<CounterDown>(),
            ui::Text(Leaf(Templates::AUCTION_STATE), ui::TopBand(90), "", Sizes::HEADLINE_TEXT, Palette::ACTION)
                .Inactive(),
            nextOffer,
            bidders,
        });
    auction.Add<PlayerDetailsAuctionController>();
    // Both the no-offers line and the auction are present; SetPlayerModel of the offers controller
    // decides which is active, so their state here lasts only until a player is set.
    Node offers = ui::Box("Offers", ui::Stretch(),
        {
            ui::Text(Templates::NO_OFFERS, ui::TopBand(120, 40),
                LocalizedText::Get("player_details_no_offers", "No offers for this player"), Sizes::LABEL_TEXT,
                Palette::SLATE),
            auction,
        });
    offers.Add<PlayerDetailsOffersController>();
    return offers;
}

// A side's column of the comparison: jersey and crest, then the common values.
Node ComparisionSide(const char* path, Alignment alignment)
{
    // Captures the alignment, so the values of each side lean to the outer edge.
    auto value = [alignment](const char* name) {
        return ui::Preferred(ui::Text(name, ui::Size(0, 56), "", Sizes::LABEL_TEXT, Palette::INK, alignment), -1, 56);
    };
    Node pictures
        = ui::Preferred(ui::Box("Pictures", ui::Size(0, 130),
                            {
                                ClubImageTemplates::Preview(Templates::SIDE_JERSEY,
                                    ui::At(Alignment::MIDDLE_LEFT, 120, 120, 10, 0), CustomizationItem::LOCAL_JERSEY),
                                ClubImageTemplates::Preview(Templates::SIDE_CREST,
                                    ui::At(Alignment::MIDDLE_RIGHT, 100, 100, -10, 0), CustomizationItem::CREST),
                            }),
            -1, 130);
    // Any alignment but MIDDLE_LEFT counts as the right side. In a width of 980 each side gets 980
    // - 630 = 350, and the captions the 220 between 380 and 600.
    const bool left = alignment == Alignment::MIDDLE_LEFT;
    return ui::Column(ui::Leaf(path), left ? ui::Stretch(30, 0, 600, 0) : ui::Stretch(600, 0, 30, 0), 2,
        {
            pictures,
            value(Templates::SIDE_QUALITY),
            value(Templates::SIDE_AGE),
            value(Templates::SIDE_HEIGHT),
            value(Templates::SIDE_WEIGHT),
            value(Templates::SIDE_WAGE),
            value(Templates::SIDE_VALUE),
        });
}

// The middle column. Its row heights, spacing and order repeat those of ComparisionSide, with an
// empty box of 130 in place of the pictures, so each caption stands level with its values; a row
// added to one belongs in both.
Node ValueCaptions()
{
    auto caption = [](const char* key, const char* english) {
        return ui::Preferred(
            ui::Text("Caption", ui::Size(0, 56), LocalizedText::Get(key, english), Sizes::DETAIL_TEXT, Palette::SLATE),
            -1, 56);
    };
    return ui::Column("Captions", ui::Stretch(380, 0, 380, 0), 2,
        {
            ui::Preferred(ui::Box("Pictures", ui::Size(0, 130)), -1, 130),
            caption("player_details_quality", "Quality"),
            caption("player_details_age", "Age"),
            caption("player_details_height", "Height"),
            caption("player_details_weight", "Weight"),
            caption("player_details_wage", "Wage"),
            caption("player_details_value", "Value"),
        });
}

Node SkillBar(std::size_t index)
{
    // In the 66 high line the name takes the top 30 and the bar the 28 between the insets of 34
    // and 4. The values are 100 wide at each end, and the bar starts 110 in to leave them room.
    Node bar = ui::Preferred(ui::Box(Templates::SKILL_LINES[index], ui::Size(0, 66),
                                 {
                                     ui::Text("Name", ui::TopBand(30), "", Sizes::SMALL_TEXT, Palette::SLATE),
                                     ui::Box("Bar", ui::Stretch(110, 4, 110, 34),
                                         {
                                             ui::Picture("Left", ui::Stretch(), ""),
                                             ui::Picture("Right", ui::Stretch(), ""),
                                         }),
                                     ui::Text("LeftValue", ui::At(Alignment::LOWER_LEFT, 100, 34), "",
                                         Sizes::DETAIL_TEXT, Palette::INK, Alignment::MIDDLE_LEFT),
                                     ui::Text("RightValue", ui::At(Alignment::LOWER_RIGHT, 100, 34), "",
                                         Sizes::DETAIL_TEXT, Palette::INK, Alignment::MIDDLE_RIGHT),
                                 }),
        -1, 66);
    bar.Add<ComparisionSlider>();
    // The index is cast straight to PlayerSkill, so SKILL_LINES must keep the order of that enum's
    // values; otherwise a bar would compare a skill other than the one it is named for.
    bar.Add<SkillComparisionSliderController>(
        [index](SkillComparisionSliderController& c) { c.playerSkill = static_cast<PlayerSkill>(index); });
    return bar;
}

} // namespace

Template PlayerDetailsTemplates::DetailsPopup()
{
    ThemeSprites::RegisterMissing();
    const std::initializer_list<int> all = {GENERAL_TAB, SKILLS_TAB, STATS_TAB, CONTRACT_TAB};
    // The top inset is 250 + 90 + 20 = 360. The tabs below run from 260 to 350, which leaves 10
    // free above and beneath them. The empty trainer and recovery boxes hold a place for those two
    // tabs, though no set offers them.
    Node contents = ui::Box(Leaf(CONTENTS), ui::Stretch(0, 0, 0, HEADER_HEIGHT + TABS_HEIGHT + 20),
        {
            GeneralTab(),
            LinesTab("Skills", SKILL_LINES.data(), SKILL_CAPTIONS, SKILL_LINES.size())
                .Add<PlayerDetailsSkillsController>(),
            ui::Box("PersonalTrainer", ui::Stretch()),
            LinesTab("Stats", STAT_LINES.data(), STAT_CAPTIONS, STAT_LINES.size()).Add<PlayerDetailsStatsController>(),
            ui::Box("Recovery", ui::Stretch()),
            ContractTab(),
            OffersTab(),
        });
    // All four sets lie in the same band, which works because each starts hidden and one is
    // activated at a time. The offers tab belongs to the auction set alone and the contract tab to
    // the user's squad alone.
    Node tabs = ui::Box("Tabs", ui::TopBand(TABS_HEIGHT, HEADER_HEIGHT + 10),
        {
            TabSet(USER_SQUAD_TABS, all),
            TabSet(OPPONENT_SQUAD_TABS, {GENERAL_TAB, SKILLS_TAB, STATS_TAB}),
            TabSet(SCOUTED_PLAYER_TABS, {GENERAL_TAB, SKILLS_TAB}),
            TabSet(AUCTION_PLAYER_TABS, {GENERAL_TAB, SKILLS_TAB, STATS_TAB, OFFERS_TAB}),
        });
    Node popup = PopupTemplates::PopupFrame(DETAILS_POPUP, WINDOW_WIDTH, WINDOW_HEIGHT, {Header(), tabs, contents});
    popup.Add<PopupBehaviour>();
    popup.Add<PlayerDetailsPopupController>();
    return popup;
}

Template PlayerDetailsTemplates::ComparisionPopup()
{
    ThemeSprites::RegisterMissing();
    // The name ends 560 from the right and the dropdown starts 110 + 420 = 530 from it, so 30 lies
    // between them.
    Node names = ui::Box("Names", ui::TopBand(110, 30),
        {
            ui::Text(Leaf(MAIN_PLAYER_NAME), ui::Stretch(30, 0, 560, 0), "", Sizes::ROW_TITLE_TEXT, Palette::INK,
                Alignment::MIDDLE_LEFT),
            ui::DropdownNode(Leaf(SECONDARY_PLAYERS), ui::At(Alignment::MIDDLE_RIGHT, 420, 90, -110, 0),
                DropdownTemplateEvents::AddTo),
        });
    // Six value rows of 56, the 130 high pictures and six gaps of 2 make 478, so the columns fit
    // in 520. The band ends at 150 + 520 = 670, above the bars that begin at 700.
    Node sides = ui::Box("Sides", ui::TopBand(520, 150),
        {
            ComparisionSide(SIDES[0], Alignment::MIDDLE_LEFT),
            ValueCaptions(),
            ComparisionSide(SIDES[1], Alignment::MIDDLE_RIGHT),
        });
    Node skills = ui::Column(ui::Leaf(SKILL_BARS), ui::Stretch(40, 30, 40, 700), 6, {});
    // Eleven bars of 66 with ten gaps of 6 take 786; the column has 1760 - 700 - 30 = 1030 if the
    // frame gives its full height.
    for (std::size_t i = 0; i < SKILL_LINES.size(); ++i) skills.Child(SkillBar(i));
    Node popup = PopupTemplates::PopupFrame(COMPARISION_POPUP, WINDOW_WIDTH, WINDOW_HEIGHT, {names, sides, skills});
    popup.Add<PopupBehaviour>();
    popup.Add<PlayerComparisionPopupController>();
    return popup;
}
