#include "ui/navigation/MainFrameTemplates.h"

#include "core/text/LocalizedText.h"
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
#include "ui/navigation/BottomMenuBinding.h"
#include "ui/navigation/HorizontalSwipePageEnabler.h"
#include "ui/navigation/MenuTweener.h"
#include "ui/navigation/MultiTouchDisabler.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/navigation/SnapBelowTopBarSafeScreen.h"
#include "ui/navigation/SwipeNavigationEventTrigger.h"
#include "ui/navigation/TopBarBalances.h"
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

constexpr Color MENU = Color::Rgb(0x14202C);
constexpr Color HIGHLIGHT = Color::Rgb(0x2F6FB0);
constexpr Color BAR = Color::Rgb(0x0E1721, 235);
constexpr Color BADGE = Color::Rgb(0xD0342C);
constexpr Color INK = Color::Rgb(0xE8EEF4);
constexpr float TOP_BAR_HEIGHT = 85.0f;

// Positions in the shipped tutorial steps ("Tutorial/tutorial_steps.json") of the steps that send
// the player to each page.
constexpr int SQUAD_TUTORIAL_STEP = 1;
constexpr int HOME_TUTORIAL_STEPS[] = {5, 17};
constexpr int CLUB_TUTORIAL_STEP = 15;

struct PageLook {
    const char* name;
    const char* key;
    const char* english;
    Color color;
};

constexpr std::array<PageLook, 5> PAGES{{
    {"Shop", "main_menu_shop", "Shop", Color::Rgb(0x5C3A6E)},
    {"Market", "main_menu_market", "Market", Color::Rgb(0x2E5E4E)},
    {"Home", "main_menu_home", "Home", Color::Rgb(0x2A4D7A)},
    {"Squad", "main_menu_squad", "Squad", Color::Rgb(0x6B4A2B)},
    {"Club", "main_menu_club", "Club", Color::Rgb(0x4A4F5A)},
}};

Node Page(int number)
{
    const PageLook& look = PAGES[std::size_t(number)];
    Node body = ui::Box("Body", ui::Stretch(0, MainFrameTemplates::BOTTOM_MENU_HEIGHT, 0, 0),
        {ui::Text("Title", ui::TopBand(120, 20), LocalizedText::Get(look.key, look.english), 56, INK)});
    body.Add<SnapBelowTopBarSafeScreen>();
    if (number == PaginationInterface::CLUB_PAGE) {
        // The club's page leads to the settings until the club's own screens stand there.
        Node settings = ui::ButtonNode("SettingsButton", ui::At(Alignment::UPPER_RIGHT, 300, 100, -40, -160),
            LocalizedText::Get("settings_title", "Settings"), Color::Rgb(0x37474F));
        settings.Add<SubMenuOpener>([](SubMenuOpener& o) { o.subMenuToOpen = SubMenuType::SETTINGS; });
        body.Child(settings);
    }
    Node page = ui::Panel(look.name, ui::Stretch(), look.color, {body});
    page.Add<CanvasGroup>().Add<HorizontalSwipePageEnabler>(
        [number](HorizontalSwipePageEnabler& e) { e.pageNumber = number; });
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

Node MenuToggle(int number)
{
    const PageLook& look = PAGES[std::size_t(number)];
    Node highlight = ui::Box("Highlight", ui::Stretch(), {ui::Panel("Fill", ui::Stretch(6, 6, 6, 6), HIGHLIGHT)});
    highlight.Add<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.0f; });
    Node title = ui::Text("Title", ui::BottomBand(44, 8), LocalizedText::Get(look.key, look.english), 28, INK);
    title.Inactive();
    Node toggle = ui::Box(look.name, ui::Size(0, MainFrameTemplates::BOTTOM_MENU_HEIGHT),
        {
            highlight,
            ui::Panel("Icon", ui::At(Alignment::MIDDLE_CENTER, 64, 64, 0, 16), look.color),
            title,
        });
    toggle.Add<platform::gui::Image>([](platform::gui::Image& i) { i.color = platform::render::CLEAR; });
    toggle.Add<platform::gui::Toggle>();
    toggle.Add<platform::gui::LayoutElement>([](platform::gui::LayoutElement& e) {
        e.minWidth = 0.0f;
        e.flexibleWidth = 1.0f;
    });
    toggle.Add<MenuTweener>([](MenuTweener& m) { m.iconSpriteStates = {"", "", ""}; });
    return toggle;
}

} // namespace

Template MainFrameTemplates::MainFrame()
{
    Node content = ui::Box("Content", ui::Stretch(), {Page(0), Page(1), Page(2), Page(3), Page(4)});
    Node pager = ui::Box("Pager", ui::Stretch(), {content});
    pager.Add<platform::gui::HorizontalScrollSnap>(
        [](platform::gui::HorizontalScrollSnap& s) { s.startingScreen = PaginationInterface::HOME_PAGE; });
    pager.Add<SwipeNavigationEventTrigger>().Add<PaginationInterface>();

    Node buttons = ui::Row(
        "Buttons", ui::Stretch(), 0, {MenuToggle(0), MenuToggle(1), MenuToggle(2), MenuToggle(3), MenuToggle(4)});
    buttons.Do([](platform::engine::GameObject& object) {
        if (auto row = object.GetComponent<platform::gui::HorizontalLayoutGroup>()) row->expandWidth = true;
    });
    Node menu = ui::Panel("BottomMenu", ui::BottomBand(BOTTOM_MENU_HEIGHT), MENU, {buttons});
    menu.Add<BottomMenuBinding>();

    Node root = ui::Screen("MainFrame", {pager, menu}, MAIN_FRAME_SORT_ORDER);
    root.Add<CanvasGroup>().Add<MainSceneStopRendering>().Add<MultiTouchDisabler>();
    return Template(root);
}

Template MainFrameTemplates::TopBar()
{
    // Each wide enough for its largest realistic value: "-999.99 M" of soft coins, five digits of
    // the others.
    auto balance = [](const char* name, Color tint, float width) {
        return ui::Preferred(ui::Box(name, ui::Size(width, 60),
                                 {
                                     ui::Panel("Icon", ui::At(Alignment::MIDDLE_LEFT, 40, 40, 4, 0), tint),
                                     ui::Text("Value", ui::Stretch(52, 0, 0, 0), "-", 30, INK, Alignment::MIDDLE_LEFT),
                                 }),
            width, 60);
    };
    Node badge = ui::Panel(
        "Badge", ui::At(Alignment::UPPER_RIGHT, 40, 40, 6, 6), BADGE, {ui::Text("Count", ui::Stretch(), "0", 24, INK)});
    badge.Add<CanvasGroup>();
    Node inbox = ui::ButtonNode("Inbox", ui::At(Alignment::MIDDLE_RIGHT, 70, 60, -16, 0), "@", HIGHLIGHT, {badge});
    Node content = ui::Box("Content", ui::BottomBand(TOP_BAR_HEIGHT),
        {
            ui::Row("Balances", ui::Stretch(16, 12, 110, 12), 6,
                {
                    balance("HardCoin", Color::Rgb(0xE3B341), 160),
                    balance("SoftCoin", Color::Rgb(0x58B368), 212),
                    balance("Condition", Color::Rgb(0x4FA3D9), 160),
                    balance("Morale", Color::Rgb(0xE07B39), 160),
                    balance("Injuries", Color::Rgb(0xD0342C), 160),
                }),
            inbox,
        });
    content.Add<TopBarController>().Add<TopBarBalances>();
    Node bar = ui::Panel("Bar", ui::TopBand(TOP_BAR_HEIGHT), BAR, {content});
    bar.Add<TopBarSafeScreenAdapter>();
    Node root = ui::Screen("TopBar", {bar}, TOP_BAR_SORT_ORDER);
    return Template(root);
}
