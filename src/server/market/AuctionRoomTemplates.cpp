/*
 * Builds the node trees of the auction room and draws, in code, the pictures they use. AuctionRoom
 * joins a clock, a table and a hidden error panel, and the table takes AuctionRow and SeparatorRow
 * as its cell templates, one for each row type. Parts and sprites are tied together by name, so a
 * node's name has to match the path constants, and the sprites are registered before a row refers
 * to them. AddToMarketPage puts a room under the page's body and then calls AddMenuGlow, which
 * adds an invisible glow to the page's menu toggle.
 */
#include "server/market/AuctionRoomTemplates.h"

#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "server/market/AuctionController.h"
#include "server/market/AuctionPlayerNameCroppedText.h"
#include "server/market/AuctionPlayersTableViewController.h"
#include "server/market/MarketUIAlertGlowEnabler.h"
#include "server/market/PlayerAuctionTableRowView.h"
#include "server/market/SinglePlayerAuctionTableRowData.h"
#include "server/playerpictures/PlayerPictureTemplates.h"
#include "ui/countdowns/CounterDown.h"
#include "ui/loading/FetchLoadingAndDismiss.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/tables/TableRowType.h"
#include "ui/tables/TableView.h"
#include "ui/tables/TextLineSeparatorTableRowView.h"

#include <string>

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::render::Color;
using platform::render::ShapePainter;
namespace ui = platform::gui::ui;

namespace {

using Parts = AuctionRoomTemplates;

// Comes from the row data, so the template and the height that the data declares cannot drift
// apart.
constexpr float ROW_HEIGHT = SinglePlayerAuctionTableRowData::HEIGHT;
// The bid button and the price column stand side by side at the row's right end. The name's right
// inset is computed from both widths, so changing one moves the name's limit too.
constexpr float BID_WIDTH = 360;
constexpr float PRICE_WIDTH = 340;
constexpr float STAR = 24;
constexpr Color ROW_WON = Color::Rgb(0xE4F3E2);
constexpr Color ROW_LOST = Color::Rgb(0xF6E3E1);
constexpr Color LOST_BID = Color::Rgb(0x8A939B);

// A button face of one colour, with a mark drawn over it in white.
void RegisterButton(const char* name, Color face, void (*mark)(ShapePainter&))
{
    // The painter captures the colour and the mark by value, because it can be called after this
    // function has returned.
    platform::render::SpriteRegistry::Shared().Register(name, [face, mark](ShapePainter& p) {
        p.Box(0, 0, 1, 1, face);
        p.Box(0, 0, 1, 0.08f, face.Multiplied(Color::Rgb(0xB0B0B0)));
        // The mark goes last so that it lies over the face and its darker edge strip. Null and
        // NoMark both leave the face plain.
        if (mark) mark(p);
    });
}

void NoMark(ShapePainter&)
{}

// A tick at the button's left end: the user's club leads.
void Tick(ShapePainter& p)
{
    // Two four-sided pieces, the short stroke and the long one, share the edge from (0.1, 0.26) to
    // (0.11, 0.4), so the tick shows no gap at its corner.
    p.Polygon({{0.04f, 0.52f}, {0.07f, 0.6f}, {0.11f, 0.4f}, {0.1f, 0.26f}}, Palette::WHITE);
    p.Polygon({{0.1f, 0.26f}, {0.11f, 0.4f}, {0.22f, 0.8f}, {0.24f, 0.7f}}, Palette::WHITE);
}

// An arrow up at the left end: another club bid more, bid again.
void ArrowUp(ShapePainter& p)
{
    // Coordinates are fractions of unequal sides. On the 360 by 71 button the shaft below is about
    // 22 wide (0.06 * 360) and 25 high (0.35 * 71), so equal fractions do not give equal lengths.
    p.Polygon({{0.12f, 0.84f}, {0.03f, 0.52f}, {0.21f, 0.52f}}, Palette::WHITE);
    p.Box(0.09f, 0.18f, 0.15f, 0.53f, Palette::WHITE);
}

// A cup at the left end.
void Cup(ShapePainter& p)
{
    p.Ellipse(0.12f, 0.4f, 0.07f, 0.2f, Palette::WHITE);
    p.Box(0.105f, 0.55f, 0.135f, 0.75f, Palette::WHITE);
    p.Box(0.07f, 0.75f, 0.17f, 0.82f, Palette::WHITE);
}

// The path constants start at the row's root while a node carries only its own name, hence Leaf.
// The text is looked up when the node is built, not when the caption is shown.
Node Caption(const char* path, const char* key, const char* english, Color color)
{
    return ui::Text(ui::Leaf(path), ui::Stretch(20, 0, 20, 0), LocalizedText::Get(key, english), Sizes::LABEL_TEXT,
        color, Alignment::MIDDLE_LEFT);
}

// The name as the room shows it, shortened by its label.
Node PlayerName(const platform::gui::RectSpec& rect)
{
    // A bare box rather than a Text node, because the cropping label is itself the text component
    // and needs its font, colour and alignment set here.
    Node name = ui::Box(ui::Leaf(Parts::ROW_NAME), rect);
    name.Add<AuctionPlayerNameCroppedText>([](AuctionPlayerNameCroppedText& label) {
        label.fontSize = Sizes::LABEL_TEXT;
        label.color = Palette::INK;
        label.alignment = Alignment::MIDDLE_LEFT;
        // The label takes no pointer hits itself and leaves them to the row's button.
        label.raycastTarget = false;
    });
    return name;
}

Template SeparatorRow()
{
    // As tall as an auction row. The label's name comes from the row view, so the view and this
    // template agree on where the text is.
    Node row = ui::Panel(Parts::SEPARATOR_ROW, ui::Size(0, ROW_HEIGHT), Palette::DARK_SLATE,
        {ui::Text(TextLineSeparatorTableRowView::LABEL, ui::Stretch(20, 0, 20, 0), "", Sizes::LABEL_TEXT,
            Palette::LIGHT_INK, Alignment::MIDDLE_LEFT)});
    row.Add<TextLineSeparatorTableRowView>();
    return row;
}

} // namespace

void AuctionRoomTemplates::RegisterSprites()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    // One name stands for the whole set: all eight sprites are registered in this function, so
    // finding the first means the others are there. Registering ROW_SPRITE anywhere else would
    // make this return early and leave the rest out.
    if (sprites.Contains(ROW_SPRITE)) return;
    sprites.Register(ROW_SPRITE, [](ShapePainter& p) {
        p.Fill(Palette::ROW);
        p.Box(0, 0, 1, 0.01f, Palette::PORTRAIT);
    });
    // The won and lost rows swap the thin bottom line of the plain row for a strip down the left
    // edge, 1.2% of the width, in the colour of the outcome.
    sprites.Register(ROW_WON_SPRITE, [](ShapePainter& p) {
        p.Fill(ROW_WON);
        p.Box(0, 0, 0.012f, 1, Palette::ACCEPT);
    });
    sprites.Register(ROW_LOST_SPRITE, [](ShapePainter& p) {
        p.Fill(ROW_LOST);
        p.Box(0, 0, 0.012f, 1, Palette::CANCEL);
    });
    RegisterButton(BID_SPRITE, Palette::ACTION, NoMark);
    RegisterButton(BID_LEADING_SPRITE, Palette::ACCEPT, Tick);
    RegisterButton(BID_OUTBID_SPRITE, Palette::MORALE, ArrowUp);
    RegisterButton(BID_WON_SPRITE, Palette::HARD_COIN_RIM, Cup);
    RegisterButton(BID_LOST_SPRITE, LOST_BID, NoMark);
}

// Info hangs from the top and State from the bottom, each ROW_HEIGHT tall. At the template's own
// height the two bands cover the same area, and in a row twice as tall they would stack without
// overlap. The captions in State start inactive, so they do not print over Info.
Template AuctionRoomTemplates::AuctionRow()
{
    RegisterSprites();
    PlayerPictureTemplates::RegisterMissing();
    // The button's own caption stays empty, and the price is a separate child that can be found by
    // ROW_NEXT_BID. Its left inset of 56, against 8 on the right, shifts it away from the marks at
    // the left end.
    Node bid = ui::ButtonNode(ui::Leaf(ROW_BID_BUTTON), ui::At(Alignment::MIDDLE_RIGHT, BID_WIDTH, 71, -10, 0), "",
        Palette::WHITE,
        {ui::Text(ui::Leaf(ROW_NEXT_BID), ui::Stretch(56, 0, 8, 0), "", Sizes::CAPTION_TEXT, Palette::WHITE)
                .Add<TextLocalizator>()});
    bid.Do([](platform::engine::GameObject& o) { o.GetComponent<platform::gui::Image>()->sprite = BID_SPRITE; });
    // Distances from the row's right edge: the button covers 10 to 370, the price column 380 to
    // 720, and the name stops at 360 + 340 + 30 = 730, which leaves gaps of 10.
    constexpr float PRICE_RIGHT = -(BID_WIDTH + 20);
    // The lower line runs from the left: age from 20 to 90, stars from 100 to 100 + 24 * 5 = 220,
    // and the formation from 240. The name's bottom inset of 40 keeps it above the age text, which
    // ends at 4 + 34 = 38.
    Node info = ui::Box("Info", ui::TopBand(ROW_HEIGHT),
        {
            PlayerName(ui::Stretch(20, 40, BID_WIDTH + PRICE_WIDTH + 30, 4)),
            ui::Text(ui::Leaf(ROW_AGE), ui::At(Alignment::LOWER_LEFT, 70, 34, 20, 4), "", Sizes::CAPTION_TEXT,
                Palette::SLATE, Alignment::MIDDLE_LEFT),
            PlayerPictureTemplates::QualityStars(
                ui::Leaf(ROW_QUALITY), ui::At(Alignment::LOWER_LEFT, STAR * 5, STAR, 100, 9), STAR),
            PlayerPictureTemplates::Formation(ui::Leaf(ROW_POSITIONS),
                ui::At(Alignment::LOWER_LEFT, 36 * PlayerPictureTemplates::PITCH_ASPECT, 36, 100 + STAR * 5 + 20, 3)),
            ui::Text(ui::Leaf(ROW_TIME_LEFT), ui::At(Alignment::UPPER_RIGHT, PRICE_WIDTH, 40, PRICE_RIGHT, -4), "",
                Sizes::CAPTION_TEXT, Palette::SLATE, Alignment::MIDDLE_RIGHT)
                .Add<CounterDown>(),
            ui::Text(ui::Leaf(ROW_VALUE), ui::At(Alignment::LOWER_RIGHT, PRICE_WIDTH, 44, PRICE_RIGHT, 4), "",
                Sizes::CAPTION_TEXT, Palette::INK, Alignment::MIDDLE_RIGHT)
                .Add<TextLocalizator>(),
            bid,
        });
    // The five captions fill the same rectangle, so two active at once would print over each
    // other.
    Node state = ui::Box("State", ui::BottomBand(ROW_HEIGHT),
        {
            Caption(ROW_AUCTION_STATE, "auction_row_live", "Your bid is in: bid again to stay ahead", Palette::INK)
                .Inactive(),
            Caption(ROW_WAITING_STATE, "auction_row_waiting", "The auction is closing...", Palette::SLATE).Inactive(),
            Caption(ROW_WIN_STATE, "auction_row_won", "You signed this player", Palette::ACCEPT).Inactive(),
            Caption(ROW_LOSE_STATE, "auction_row_lost", "Another club signed this player", Palette::CANCEL).Inactive(),
            Caption(ROW_LOADING_STATE, "auction_row_loading", "Placing your bid...", Palette::SLATE).Inactive(),
        });
    Node row = ui::Panel(AUCTION_ROW, ui::Size(0, ROW_HEIGHT), Palette::WHITE, {info, state});
    row.Do([](platform::engine::GameObject& o) { o.GetComponent<platform::gui::Image>()->sprite = ROW_SPRITE; });
    row.Add<platform::gui::Button>();
    // These are the names registered by RegisterSprites. Despite its name, defaultRowSprite takes
    // the bid button's plain face; the row's own picture goes to defaultBackgroundSprite.
    row.Add<PlayerAuctionTableRowView>([](PlayerAuctionTableRowView& v) {
        v.valueTextDefaultColor = Palette::INK;
        v.valueTextFocusedColor = Palette::ACTION;
        v.defaultBackgroundSprite = ROW_SPRITE;
        v.defaultRowSprite = BID_SPRITE;
        v.liveWiningBidSprite = BID_LEADING_SPRITE;
        v.liveLosingBidSprite = BID_OUTBID_SPRITE;
        v.finishedWinBackgroundSprite = ROW_WON_SPRITE;
        v.finishedWiningBidSprite = BID_WON_SPRITE;
        v.finishedLoseBackgroundSprite = ROW_LOST_SPRITE;
        v.finishedLosingBidSprite = BID_LOST_SPRITE;
    });
    return row;
}

Node AuctionRoomTemplates::AuctionRoom()
{
    // Content and Loading occupy the same spot, each under its own CanvasGroup, so one can be
    // shown in place of the other. The names Content and Time also spell out CLOCK_TIME and must
    // change together with it.
    Node clock = ui::Panel(CLOCK, ui::TopBand(CLOCK_HEIGHT), Palette::HEADER,
        {
            ui::Text("Caption", ui::Stretch(20, 0, 400, 0), LocalizedText::Get("auction_room_ends", "Room ends in"),
                Sizes::LABEL_TEXT, Palette::LIGHT_INK, Alignment::MIDDLE_LEFT),
            ui::Box("Content", ui::At(Alignment::MIDDLE_RIGHT, 380, CLOCK_HEIGHT, -20, 0),
                {ui::Text("Time", ui::Stretch(), "", Sizes::LABEL_TEXT, Palette::WHITE, Alignment::MIDDLE_RIGHT)
                        .Add<CounterDown>()})
                .Add<platform::gui::CanvasGroup>(),
            ui::Box("Loading", ui::At(Alignment::MIDDLE_RIGHT, 380, CLOCK_HEIGHT, -20, 0),
                {ui::Text("Dots", ui::Stretch(), "...", Sizes::LABEL_TEXT, Palette::WHITE, Alignment::MIDDLE_RIGHT)})
                .Add<platform::gui::CanvasGroup>(),
        });
    clock.Add<FetchLoadingAndDismiss>([](FetchLoadingAndDismiss& f) { f.showOnEnable = false; });
    Node table = ui::RecyclingColumn("Table", ui::Stretch(), 2);
    // The table finds a row's template by its type, so a new kind of row needs its own entry here.
    table.Add<TableView>([](TableView& t) {
        t.sortAtStart = true;
        t.cellViewTemplates.SetCellOfType(TableRowType::SinglePlayerAuctionTableRowData, AuctionRow());
        t.cellViewTemplates.SetCellOfType(TableRowType::TextLineSeparatorTableData, SeparatorRow());
    });
    table.Add<AuctionPlayersTableViewController>();
    // The top inset of 90 + 6 = 96 clears the clock. The error panel has the same insets and comes
    // later among the children, so it covers the table when visible.
    Node content = ui::Box(CONTENT, ui::Stretch(0, 0, 0, CLOCK_HEIGHT + 6), {table});
    Node error = ui::Panel(ERROR_PANEL, ui::Stretch(0, 0, 0, CLOCK_HEIGHT + 6), Palette::PAPER,
        {ui::Text("Message", ui::Centered(800, 300),
            LocalizedText::Get("auction_room_error", "The auction room could not be loaded. Come back in a moment."),
            Sizes::LABEL_TEXT, Palette::INK)});
    // The panel stays active but is transparent and lets pointer hits through to the table.
    // Showing it as a working panel means restoring all three values, not just alpha.
    error.Add<platform::gui::CanvasGroup>([](platform::gui::CanvasGroup& g) {
        g.alpha = 0;
        g.interactable = false;
        g.blocksRaycasts = false;
    });
    Node room = ui::Box(AUCTION_ROOM, ui::Stretch(20, 20, 20, Sizes::TITLE_BAND + 10), {clock, content, error});
    room.Add<AuctionController>();
    return room;
}

void AuctionRoomTemplates::AddToMarketPage(platform::engine::GameObject& mainFrame)
{
    // Index 1 is the market page, both here and for the menu toggle in AddMenuGlow, so the two
    // must stay in step.
    const std::string bodyPath
        = std::string(MainFrameTemplates::PAGES) + "/" + MainFrameTemplates::PAGE_NAMES[1] + "/Body";
    // Without a body no room is made, but the glow is still tried. Nothing looks for an existing
    // room, so each call adds another one.
    if (auto body = mainFrame.Find(bodyPath)) platform::engine::Instantiate(Template(AuctionRoom()), body);
    AddMenuGlow(mainFrame);
}

void AuctionRoomTemplates::AddMenuGlow(platform::engine::GameObject& mainFrame)
{
    const std::string togglePath
        = std::string(MainFrameTemplates::MENU_BUTTONS) + "/" + MainFrameTemplates::PAGE_NAMES[1];
    auto toggle = mainFrame.Find(togglePath);
    auto pager = mainFrame.Find(MainFrameTemplates::PAGER);
    // The glow needs both its parent toggle and the pager it refers to, so if either is absent
    // nothing is made.
    if (!toggle || !pager) return;
    platform::engine::Ref<platform::gui::HorizontalScrollSnap> snap
        = pager->GetComponent<platform::gui::HorizontalScrollSnap>();
    Node glow = ui::Panel(GLOW, ui::Stretch(), Palette::FOCUS_GLOW);
    // The glow stretches over the whole toggle, so it must not take hits, or it would catch the
    // taps meant for the toggle.
    glow.Add<platform::gui::CanvasGroup>([](platform::gui::CanvasGroup& g) {
        g.alpha = 0;
        g.interactable = false;
        g.blocksRaycasts = false;
    });
    glow.Add<MarketUIAlertGlowEnabler>([snap](MarketUIAlertGlowEnabler& e) { e.horizontalScrollSnap = snap; });
    auto made = platform::engine::Instantiate(Template(glow), toggle);
    // Behind the icon and the title.
    if (made) made->SetSiblingIndex(0);
}
