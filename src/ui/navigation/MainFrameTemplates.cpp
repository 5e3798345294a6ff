/*
 * Builds the node trees for the main frame and the top bar as templates. Page and MenuToggle each
 * turn a page number into one page and one bottom-menu toggle, both reading the same PAGES entry,
 * and MainFrame puts five of each under the pager and the menu. TopBar builds its balances through
 * one local helper. Components find each other by node name and by position in the tree, so names,
 * nesting and page order have to agree with what those components look up.
 */
#include "ui/navigation/MainFrameTemplates.h"

#include "core/sound/GameSounds.h"
#include "core/text/LocalizedText.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "market/currency/CurrencyTopBarItemController.h"
#include "market/currency/UserEconomyBalanceChanged.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LinearLayoutGroup.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/Ui.h"
#include "squad/plates/PitchTemplates.h"
#include "ui/navigation/BottomMenuBinding.h"
#include "ui/navigation/HorizontalSwipePageEnabler.h"
#include "ui/navigation/MenuTweener.h"
#include "ui/navigation/MultiTouchDisabler.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/navigation/SnapBelowTopBarSafeScreen.h"
#include "ui/navigation/SwipeNavigationEventTrigger.h"
#include "ui/navigation/TopBarController.h"
#include "ui/navigation/TopBarSafeScreenAdapter.h"
#include "ui/submenus/MainSceneStopRendering.h"
#include "ui/submenus/SubMenuOpener.h"
#include "ui/tutorial/ClubTutorialOpener.h"
#include "ui/tutorial/FormationTabTutorialOpener.h"
#include "ui/tutorial/HomeTutorialOpener.h"

#include <array>
#include <iterator>
#include <string>

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::gui::CanvasGroup;
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

using Frame = MainFrameTemplates;

// Positions in the shipped tutorial steps ("Tutorial/tutorial_steps.json") of the steps that send
// the player to each page.
constexpr int SQUAD_TUTORIAL_STEP = 1;
// Home has two steps where the squad and club have one each, so its opener takes a list.
constexpr int HOME_TUTORIAL_STEPS[] = {5, 17};
constexpr int CLUB_TUTORIAL_STEP = 15;

// What a page and its menu toggle share. key and english go together into the text lookup, color
// fills the page, and icon is the sprite name shown on the toggle only.
struct PageLook {
    const char* key;
    const char* english;
    Color color;
    const char* icon;
};

// In page order, as Frame::PAGE_NAMES.
constexpr std::array<PageLook, 5> PAGES{{
    {"main_menu_shop", "Shop", Palette::SHOP_PAGE, ThemeSprites::SHOP_ICON},
    {"main_menu_market", "Market", Palette::MARKET_PAGE, ThemeSprites::MARKET_ICON},
    {"main_menu_home", "Home", Palette::HOME_PAGE, ThemeSprites::HOME_ICON},
    {"main_menu_squad", "Squad", Palette::SQUAD_PAGE, ThemeSprites::SQUAD_ICON},
    {"main_menu_club", "Club", Palette::CLUB_PAGE, ThemeSprites::CLUB_ICON},
}};

// Builds one full-screen page: a coloured panel holding a Body with the title, plus the extras
// that depend on the page number. The number indexes PAGES and PAGE_NAMES unchecked, so it must be
// 0 to 4.
Node Page(int number)
{
    const PageLook& look = PAGES[std::size_t(number)];
    // The inset of the menu's height keeps the body clear of the bottom menu. Leaf turns the path
    // "Body/Title" into "Title", since the enclosing box already supplies "Body".
    Node body = ui::Box("Body", ui::Stretch(0, Sizes::BOTTOM_MENU_HEIGHT, 0, 0),
        {ui::Text(ui::Leaf(Frame::PAGE_TITLE), ui::TopBand(Sizes::TITLE_BAND, 20),
            LocalizedText::Get(look.key, look.english), Sizes::PAGE_TITLE_TEXT, Palette::LIGHT_INK)});
    // Start of this component moves the body's top anchor, so the title band and everything else
    // in the body sit below the top bar.
    body.Add<SnapBelowTopBarSafeScreen>();
    if (number == PaginationInterface::SQUAD_PAGE) body.Child(PitchTemplates::Lineup());
    if (number == PaginationInterface::CLUB_PAGE) {
        // The club's page leads to the settings until the club's own screens stand there.
        Node settings
            = ui::ButtonNode(ui::Leaf(Frame::SETTINGS_BUTTON), ui::At(Alignment::UPPER_RIGHT, 300, 100, -40, -160),
                LocalizedText::Get("settings_title", "Settings"), Palette::DARK_SLATE);
        // The target is set per instance; the opener itself does not know which sub-menu it
        // belongs to.
        settings.Add<SubMenuOpener>([](SubMenuOpener& o) { o.subMenuToOpen = SubMenuType::SETTINGS; });
        body.Child(settings);
    }
    // The body gets all its children before it is handed to the panel, so later additions belong
    // on page, not on body.
    Node page = ui::Panel(Frame::PAGE_NAMES[std::size_t(number)], ui::Stretch(), look.color, {body});
    // The enabler takes the canvas group from its own object and the pager from its parents. Its
    // pageNumber has to equal the page's position under the pager, because it is compared with the
    // index the pager reports.
    page.Add<CanvasGroup>().Add<HorizontalSwipePageEnabler>(
        [number](HorizontalSwipePageEnabler& e) { e.pageNumber = number; });
    // Tutorial openers sit on the page they belong to. Shop and market match no branch and get
    // none.
    if (number == PaginationInterface::HOME_PAGE) {
        page.Add<HomeTutorialOpener>([](HomeTutorialOpener& o) {
            o.executeAfterTutorialSteps.assign(std::begin(HOME_TUTORIAL_STEPS), std::end(HOME_TUTORIAL_STEPS));
        });
    } else if (number == PaginationInterface::SQUAD_PAGE) {
        page.Add<FormationTabTutorialOpener>(
            [](FormationTabTutorialOpener& o) { o.executeAfterTutorialStep = SQUAD_TUTORIAL_STEP; });
    } else if (number == PaginationInterface::CLUB_PAGE) {
        page.Add<ClubTutorialOpener>([](ClubTutorialOpener& o) { o.executeAfterTutorialStep = CLUB_TUTORIAL_STEP; });
    }
    return page;
}

// Builds the bottom-menu button for one page in its unselected state; MenuTweener animates it from
// there. The number must be 0 to 4, as in Page.
Node MenuToggle(int number)
{
    const PageLook& look = PAGES[std::size_t(number)];
    Node highlight = ui::Box(
        Frame::MENU_HIGHLIGHT, ui::Stretch(), {ui::Panel("Fill", ui::Stretch(6, 6, 6, 6), Palette::HIGHLIGHT)});
    // Starts transparent, matching the alpha of 0 that MenuTweener begins with. MenuTweener takes
    // the first canvas group among the children as the highlight, so another group placed before
    // this one would be faded instead.
    highlight.Add<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.0f; });
    Node title = ui::Text(Frame::MENU_TITLE, ui::BottomBand(44, 8), LocalizedText::Get(look.key, look.english),
        Sizes::SMALL_TEXT, Palette::LIGHT_INK);
    // Hidden until the toggle is selected; MenuTweener switches the whole object on and off.
    title.Inactive();
    // The icon and title names must stay those of MENU_ICON and MENU_TITLE, by which MenuTweener
    // looks them up. The width of 0 leaves the sizing to the row.
    Node toggle = ui::Box(Frame::PAGE_NAMES[std::size_t(number)], ui::Size(0, Sizes::BOTTOM_MENU_HEIGHT),
        {
            highlight,
            ui::Picture(Frame::MENU_ICON, ui::At(Alignment::MIDDLE_CENTER, Sizes::MENU_ICON, Sizes::MENU_ICON, 0, 16),
                look.icon),
            title,
        });
    // Draws nothing itself; what is seen of the toggle comes from its children.
    toggle.Add<platform::gui::Image>([](platform::gui::Image& i) { i.color = platform::render::CLEAR; });
    toggle.Add<platform::gui::Toggle>();
    // Equal flexible widths share the row evenly while nothing is selected. MenuTweener then
    // raises minWidth on the selected toggle, which takes room from the others.
    toggle.Add<platform::gui::LayoutElement>([](platform::gui::LayoutElement& e) {
        e.minWidth = 0.0f;
        e.flexibleWidth = 1.0f;
    });
    // The same sprite in all three states: selection changes the icon's scale, not its picture.
    toggle.Add<MenuTweener>([icon = look.icon](MenuTweener& m) { m.iconSpriteStates = {icon, icon, icon}; });
    return toggle;
}

} // namespace

// Assembles the frame from the inside out: pages into content, content into the pager, toggles
// into the menu, and both into the screen root.
Template MainFrameTemplates::MainFrame()
{
    // Runs before any sprite name is put into the tree. TopBar does the same, so neither template
    // depends on the other being built first.
    ThemeSprites::RegisterMissing();
    // PAGES is the class's path "Pager/Content" here, not the table of looks above, which the
    // class member hides. The order of the calls is the page order the pager counts in.
    Node content = ui::Box(ui::Leaf(PAGES), ui::Stretch(), {Page(0), Page(1), Page(2), Page(3), Page(4)});
    Node pager = ui::Box(PAGER, ui::Stretch(), {content});
    pager.Add<platform::gui::HorizontalScrollSnap>(
        [](platform::gui::HorizontalScrollSnap& s) { s.startingScreen = PaginationInterface::HOME_PAGE; });
    // Both components look for the scroll snap on their own object, so they have to stay on the
    // pager node.
    pager.Add<SwipeNavigationEventTrigger>().Add<PaginationInterface>();

    // Same order as the pages, so that a toggle's position is its page number.
    Node buttons = ui::Row(ui::Leaf(MENU_BUTTONS), ui::Stretch(), 0,
        {MenuToggle(0), MenuToggle(1), MenuToggle(2), MenuToggle(3), MenuToggle(4)});
    // Expansion is switched on at the built object, where the layout group can be reached; it lets
    // the toggles fill the full width of the menu.
    buttons.Do([](platform::engine::GameObject& object) {
        if (auto row = object.GetComponent<platform::gui::HorizontalLayoutGroup>()) row->expandWidth = true;
    });
    Node menu = ui::Panel(BOTTOM_MENU, ui::BottomBand(BOTTOM_MENU_HEIGHT), Palette::MENU, {buttons});
    menu.Add<BottomMenuBinding>();

    Node root = ui::Screen(MAIN_FRAME, {pager, menu}, MAIN_FRAME_SORT_ORDER);
    root.Add<CanvasGroup>().Add<MainSceneStopRendering>().Add<MultiTouchDisabler>();
    return Template(root);
}

// Assembles the bar from five balances and the inbox button. The content node carries the
// controllers, and paths such as "Balances/HardCoin" are relative to it.
Template MainFrameTemplates::TopBar()
{
    ThemeSprites::RegisterMissing();
    // Each wide enough for its largest realistic value: "-999.99 M" of soft coins, five digits of
    // the others.
    auto balance = [](const char* path, const char* sprite, float width, bool isFloatBased = false) {
        constexpr float icon = Sizes::BALANCE_ICON;
        // The width is given twice, as the box's size and as its preferred size for the row. The
        // value starts as "-" until a balance is set.
        Node counter
            = ui::Preferred(ui::Box(ui::Leaf(path), ui::Size(width, Sizes::BALANCE_HEIGHT),
                                {
                                    ui::Picture(BALANCE_ICON, ui::At(Alignment::MIDDLE_LEFT, icon, icon, 4, 0), sprite),
                                    ui::Text(BALANCE_VALUE, ui::Stretch(52, 0, 0, 0), "-", Sizes::CAPTION_TEXT,
                                        Palette::LIGHT_INK, Alignment::MIDDLE_LEFT),
                                }),
                width, Sizes::BALANCE_HEIGHT);
        // Only the soft coin is float based. Its ceiling is 999.99, the number in front of a
        // suffix such as M; the other four stop at 99999, the five digits their width allows for.
        counter.Add<CurrencyTopBarItemController>([isFloatBased](CurrencyTopBarItemController& c) {
            c.isFloatBased = isFloatBased;
            c.maxAllowedValue = isFloatBased ? 999.99f : 99999.0f;
            c.buySound = Sound{GameSounds::COINS};
            c.particlesSound = Sound{GameSounds::COIN_LANDED};
            c.incrmentalStepSound = Sound{GameSounds::COIN_COUNT_TICK};
        });
        return counter;
    };
    // The offsets of 6 push the badge slightly past the button's upper right corner.
    Node badge = ui::Panel(ui::Leaf(INBOX_BADGE), ui::At(Alignment::UPPER_RIGHT, 40, 40, 6, 6), Palette::BADGE,
        {ui::Text(ui::Leaf(INBOX_BADGE_COUNT), ui::Stretch(), "0", Sizes::BADGE_TEXT, Palette::LIGHT_INK)});
    badge.Add<CanvasGroup>();
    Node inbox = ui::ButtonNode(INBOX, ui::At(Alignment::MIDDLE_RIGHT, 70, 60, -16, 0), "", Palette::HIGHLIGHT,
        {
            ui::Picture(ui::Leaf(INBOX_ICON), ui::Stretch(12, 8, 12, 8), ThemeSprites::INBOX),
            badge,
        });
    // A band of fixed height at the bottom of the bar: when the bar grows by the unsafe band, the
    // content keeps its height and stays below that band. The balances need 4 * 160 + 212 plus
    // four gaps of 6, 876 units. Their right inset of 110 leaves room for the inbox, which takes
    // 70 + 16 = 86.
    Node content = ui::Box(ui::Leaf(TOP_BAR_CONTENT), ui::BottomBand(Sizes::TOP_BAR_HEIGHT),
        {
            ui::Row(BALANCES, ui::Stretch(16, 12, 110, 12), 6,
                {
                    balance(HARD_COIN, ThemeSprites::HARD_COIN, 160),
                    balance(SOFT_COIN, ThemeSprites::SOFT_COIN, 212, true),
                    balance(CONDITION, ThemeSprites::CONDITION, 160),
                    balance(MORALE, ThemeSprites::MORALE, 160),
                    balance(INJURIES, ThemeSprites::INJURY, 160),
                }),
            inbox,
        });
    content.Add<TopBarController>().Add<UserEconomyBalanceChanged>();
    Node bar = ui::Panel(BAR, ui::TopBand(Sizes::TOP_BAR_HEIGHT), Palette::BAR, {content});
    // Sits on the bar rather than on the content, because the bar is what has to grow.
    bar.Add<TopBarSafeScreenAdapter>();
    Node root = ui::Screen(TOP_BAR, {bar}, TOP_BAR_SORT_ORDER);
    return Template(root);
}
