/*
 * Builds the object trees of the sub-menus from one table of names and titles. Panel turns a table
 * row into a tree whose outer object carries the SubMenu component; SubMenuPanel wraps one such
 * tree in a template, and SubmenusRoot puts one for each row under a common screen with the touch
 * blocker.
 */
#include "ui/submenus/SubMenuTemplates.h"

#include "core/text/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "ui/navigation/SnapBelowTopBarSafeScreen.h"
#include "ui/submenus/BlurBackground.h"
#include "ui/submenus/SubMenu.h"
#include "ui/submenus/SubMenuRaycastBlockerBehaviour.h"
#include "ui/submenus/SubmenuActivator.h"
#include "ui/theme/Palette.h"
#include "ui/theme/Sizes.h"

#include <array>

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

namespace {

using Menus = SubMenuTemplates;

// One row per sub-menu: its type, the name of its panel object, and the key and English text of
// its title.
struct Look {
    SubMenuType type;
    const char* name;
    const char* key;
    const char* english;
};

// The first row must stay UNDEFINED, because PanelName and SubMenuPanel fall back to index 0. Keep
// the size equal to the number of rows: too many rows don't compile, but too few leave empty rows
// at the end with null names.
constexpr std::array<Look, 15> LOOKS{{
    {SubMenuType::UNDEFINED, "UndefinedSubmenu", "", ""},
    {SubMenuType::TRAINING, "TrainingSubmenu", "submenu_title_training", "Training"},
    {SubMenuType::STADIUM, "StadiumSubmenu", "submenu_title_stadium", "Stadium"},
    {SubMenuType::SPONSORS, "SponsorsSubmenu", "submenu_title_sponsors", "Sponsors"},
    {SubMenuType::LIVE_MATCH, "LiveMatchSubmenu", "submenu_title_live_match", "Live match"},
    {SubMenuType::LEAGUE, "LeagueSubmenu", "submenu_title_league", "League"},
    {SubMenuType::LEAGUE_CUP, "LeagueCupSubmenu", "submenu_title_league_cup", "Cup"},
    {SubMenuType::DIVISION_CUP, "DivisionCupSubmenu", "submenu_title_division_cup", "Division cup"},
    {SubMenuType::CALENDAR, "CalendarSubmenu", "submenu_title_calendar", "Calendar"},
    {SubMenuType::SETTINGS, "SettingsSubmenu", "submenu_title_settings", "Settings"},
    {SubMenuType::LOCAL_JERSEY_CUSTOMIZATION, "LocalJerseySubmenu", "submenu_title_local_jersey", "Home kit"},
    {SubMenuType::AWAY_JERSEY_CUSTOMIZATION, "AwayJerseySubmenu", "submenu_title_away_jersey", "Away kit"},
    {SubMenuType::CLUB_CREST_CUSTOMIZATION, "ClubCrestSubmenu", "submenu_title_club_crest", "Crest"},
    {SubMenuType::FINANCES, "FinancesSubmenu", "submenu_title_finances", "Finances"},
    {SubMenuType::FRIENDLY_TOUR, "FriendlyTourSubmenu", "submenu_title_friendly_tour", "Friendly tour"},
}};

// SubMenu::Awake finds the container and the close button through the constants CONTAINER and
// CLOSE_BUTTON, so a change to their place in this tree has to match those.
Node Panel(const Look& look)
{
    Node blur(ui::Leaf(Menus::BLUR));
    blur.Add<platform::gui::RectTransform>(platform::gui::RectSpec::Stretch());
    blur.Add<platform::gui::RawImage>();
    blur.Add<BlurBackground>();
    // The title is looked up once, while the tree is being built; this code doesn't refresh it
    // afterwards.
    Node body = ui::Box(ui::Leaf(Menus::BODY), ui::Stretch(),
        {ui::Text(ui::Leaf(Menus::TITLE), ui::TopBand(Sizes::TITLE_BAND, 30),
            LocalizedText::Get(look.key, look.english), Sizes::PAGE_TITLE_TEXT, Palette::LIGHT_INK)});
    body.Add<SnapBelowTopBarSafeScreen>();
    constexpr float close = Sizes::SUBMENU_CLOSE_BUTTON;
    // The order of the children matters: the tint lies over the blurred picture, and the title and
    // close button over both. Only the body gets SnapBelowTopBarSafeScreen, so the backdrop still
    // fills the whole container.
    Node container = ui::Box(Menus::CONTAINER, ui::Stretch(),
        {
            blur,
            ui::Panel(ui::Leaf(Menus::TINT), ui::Stretch(), Palette::SUBMENU_TINT),
            body,
            ui::ButtonNode(ui::Leaf(Menus::CLOSE_BUTTON), ui::At(Alignment::LOWER_RIGHT, close, close, -30, 30), "X",
                Palette::SLATE),
        });
    // The outer object stays in place while SubMenu slides the container inside it.
    Node panel = ui::Box(look.name, ui::Stretch(), {container});
    // Copied, so the lambda that sets up the component doesn't depend on the `look` reference.
    const SubMenuType type = look.type;
    panel.Add<platform::gui::CanvasGroup>().Add<SubMenu>([type](SubMenu& s) { s.type = type; });
    return panel;
}

} // namespace

const char* SubMenuTemplates::PanelName(SubMenuType type)
{
    for (const Look& look : LOOKS) {
        if (look.type == type) return look.name;
    }
    // A type without a row gets the name "UndefinedSubmenu", not null.
    return LOOKS[0].name;
}

Template SubMenuTemplates::SubMenuPanel(SubMenuType type)
{
    for (const Look& look : LOOKS) {
        if (look.type == type) return Template(Panel(look));
    }
    // The fallback panel also carries the type UNDEFINED, not the one asked for.
    return Template(Panel(LOOKS[0]));
}

Template SubMenuTemplates::SubmenusRoot()
{
    // Invisible, and listed before the menus so that it lies beneath them: it can stop touches
    // meant for what is behind without covering the open panel.
    Node blocker = ui::Panel(RAYCAST_BLOCKER, ui::Stretch(), Palette::CLEAR);
    blocker.Add<SubMenuRaycastBlockerBehaviour>();
    Node menus = ui::Box(MENUS, ui::Stretch());
    // Panels start inactive. A SubMenu subscribes to SubMenuEnter in its Start, so it can't react
    // to that event until its Start has run.
    for (const Look& look : LOOKS) menus.Child(Panel(look).Inactive());
    Node root = ui::Screen(SUBMENUS, {blocker, menus}, SUBMENUS_SORT_ORDER);
    root.Add<SubmenuActivator>();
    return Template(root);
}
