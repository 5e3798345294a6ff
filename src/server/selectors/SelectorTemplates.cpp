/*
 * Builds node trees for the selectors and attaches the behaviours that drive them. The role and
 * tactic lines are made from two tables, whose entries are matched by index to the path arrays in
 * the header, so a table and its array must change together. AddToSquadPage instantiates the
 * results into an existing main frame and connects the view dropdown to its contents, while
 * SelectorPopup and SelectorRow return templates for later use.
 */
#include "server/selectors/SelectorTemplates.h"

#include "core/text/LocalizedText.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/Dropdown.h"
#include "platform/gui/Ui.h"
#include "server/selectors/AlignementViewDropdownBehaviour.h"
#include "server/selectors/PlayerSelectorPopupController.h"
#include "server/selectors/PlayerSelectorTableRowView.h"
#include "server/selectors/TeamRolePlayerSelectorButton.h"
#include "server/selectors/TeamTacticDropdownBehavior.h"
#include "server/squadtables/PlayerTableRowData.h"
#include "server/squadtables/SquadTableTemplates.h"
#include "squad/plates/PitchTemplates.h"
#include "ui/dropdowns/DropdownTemplateEvents.h"
#include "ui/dropdowns/LocalizedDropdown.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/tables/TableRowType.h"
#include "ui/tables/TableView.h"

#include <string>
#include <vector>

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

namespace {

using Selectors = SelectorTemplates;
using Tactics = TeamTacticDropdownBehavior::Tactics;
constexpr float LINE_HEIGHT = 110;
constexpr float CONTROL_WIDTH = 560;

// One role line: the caption's localization key with its English text, and the role handed to the
// button.
struct RoleLook {
    const char* key;
    const char* english;
    TeamRole role;
};

// One tactic line: its caption, the tactic its dropdown controls and the choices offered.
struct TacticLook {
    const char* key;
    const char* english;
    Tactics tactic;
    // The localization keys of its values, from value 1 on.
    std::vector<std::string> options;
};

// In the order of ROLE_BUTTONS.
const RoleLook ROLES[] = {
    {"team_role_captain", "Captain", TeamRole::CAPTAIN},
    {"team_role_free_kick", "Free kicks", TeamRole::FREE_KICK_SHOOTER},
    {"team_role_corner", "Corners", TeamRole::CORNER_SHOOTER},
    {"team_role_penalty", "Penalties", TeamRole::PENALTY_SHOOTER},
};

// In the order of TACTIC_DROPDOWNS.
const TacticLook TACTICS[] = {
    {"tactic_intensity", "Intensity", Tactics::Intensity,
        {"tactic_intensity_very_low", "tactic_intensity_low", "tactic_intensity_normal", "tactic_intensity_high",
            "tactic_intensity_very_high"}},
    {"tactic_style_of_play", "Style of play", Tactics::StyleOfPlay,
        {"tactic_style_short_pass", "tactic_style_long_pass", "tactic_style_mixed"}},
    {"tactic_pressure", "Pressure", Tactics::Pressure,
        {"tactic_pressure_attack", "tactic_pressure_normal", "tactic_pressure_defense"}},
    {"tactic_tackling", "Tackling", Tactics::Tackling,
        {"tactic_tackling_hard", "tactic_tackling_normal", "tactic_tackling_soft"}},
    {"tactic_shooting", "Shooting", Tactics::Shooting,
        {"tactic_shooting_anywhere", "tactic_shooting_near_area", "tactic_shooting_certain_goal"}},
    {"tactic_offside_trap", "Offside trap", Tactics::PlayingOffsideTrap, {"tactic_offside_yes", "tactic_offside_no"}},
};

// Returns one path segment, the one after the first skip segments. For
// "Tactics/Roles/Captain/Button" and 2, the loop leaves "Captain/Button" and the cut at the slash
// gives "Captain". When no slash is left, find gives npos, npos + 1 wraps to 0 and the text stays
// whole, so skipping too far yields the last segment.
std::string LastSegmentsAfter(const char* path, std::size_t skip)
{
    std::string rest(path);
    for (std::size_t i = 0; i < skip; ++i) rest = rest.substr(rest.find('/') + 1);
    return rest.substr(0, rest.find('/'));
}

// A caption on the left and the control on the right, named as the control's path says.
Node Line(const char* path, const char* key, const char* english, Node control)
{
    // The box takes the third path segment as its name and the control brings the last one.
    // Together with the panel and column names this forms the full path in the header, by which
    // the control can be found.
    return ui::Preferred(
        ui::Box(LastSegmentsAfter(path, 2), ui::Size(0, LINE_HEIGHT),
            {
                ui::Text("Caption", ui::Stretch(0, 0, CONTROL_WIDTH + 20, 0), LocalizedText::Get(key, english),
                    Sizes::LABEL_TEXT, Palette::LIGHT_INK, Alignment::MIDDLE_LEFT),
                control,
            }),
        -1, LINE_HEIGHT);
}

Node RoleLine(std::size_t index)
{
    const RoleLook& look = ROLES[index];
    // The inner text starts empty; TeamRolePlayerSelectorButton finds it by the name ROLE_HOLDER
    // and writes the player into it.
    Node button = ui::ButtonNode(ui::Leaf(Selectors::ROLE_BUTTONS[index]),
        ui::At(Alignment::MIDDLE_RIGHT, CONTROL_WIDTH, LINE_HEIGHT - 20), "", Palette::FIELD,
        {ui::Text(Selectors::ROLE_HOLDER, ui::Stretch(16, 0, 16, 0), "", Sizes::LABEL_TEXT, Palette::FIELD_INK,
            Alignment::MIDDLE_LEFT)});
    button.Add<TeamRolePlayerSelectorButton>([role = look.role](TeamRolePlayerSelectorButton& b) {
        b.teamRole = role;
        b.noPlayerLocalizationString = "team_role_no_player";
    });
    return Line(Selectors::ROLE_BUTTONS[index], look.key, look.english, button);
}

Node TacticLine(std::size_t index)
{
    const TacticLook& look = TACTICS[index];
    Node dropdown = ui::DropdownNode(ui::Leaf(Selectors::TACTIC_DROPDOWNS[index]),
        ui::At(Alignment::MIDDLE_RIGHT, CONTROL_WIDTH, LINE_HEIGHT - 20), DropdownTemplateEvents::AddTo);
    // Only localization keys are put in; the texts stay empty here. Their order fixes the dropdown
    // values, so it must not be changed for looks alone.
    dropdown.Do([options = look.options](platform::engine::GameObject& o) {
        for (const auto& key : options) o.GetComponent<platform::gui::Dropdown>()->options.push_back({key, ""});
    });
    dropdown.Add<LocalizedDropdown>();
    dropdown.Add<TeamTacticDropdownBehavior>(
        [tactic = look.tactic](TeamTacticDropdownBehavior& t) { t.tactic = tactic; });
    return Line(Selectors::TACTIC_DROPDOWNS[index], look.key, look.english, dropdown);
}

Node TacticsPanel()
{
    Node roles
        = ui::Column("Roles", ui::TopBand(4 * LINE_HEIGHT), 0, {RoleLine(0), RoleLine(1), RoleLine(2), RoleLine(3)});
    // The four role lines take 4 * 110 = 440 from the top, so the tactics start at 480, which
    // leaves a gap of 40.
    Node tactics = ui::Column("Tactics", ui::Stretch(0, 0, 0, 4 * LINE_HEIGHT + 40), 0,
        {TacticLine(0), TacticLine(1), TacticLine(2), TacticLine(3), TacticLine(4), TacticLine(5)});
    // This box and the column inside it are both called "Tactics", which is why the dropdown paths
    // begin with "Tactics/Tactics".
    return ui::Box(Selectors::TACTICS, ui::Stretch(40, 20, 40, Sizes::TITLE_BAND + 20), {roles, tactics});
}

Node ViewDropdown()
{
    Node dropdown = ui::DropdownNode(
        Selectors::VIEW_DROPDOWN, ui::At(Alignment::UPPER_RIGHT, 300, 80, -30, -20), DropdownTemplateEvents::AddTo);
    // The order must match the contents set in AddToSquadPage: 0 is the line-up, 1 the tactics, 2
    // the list.
    dropdown.Do([](platform::engine::GameObject& o) {
        o.GetComponent<platform::gui::Dropdown>()->options
            = {{"alignement_view_lineup", ""}, {"alignement_view_tactics", ""}, {"alignement_view_list", ""}};
    });
    dropdown.Add<LocalizedDropdown>();
    dropdown.Add<AlignementViewDropdownBehaviour>();
    return dropdown;
}

} // namespace

void SelectorTemplates::AddToSquadPage(platform::engine::GameObject& mainFrame)
{
    // Index 3 names the squad page here and its menu button further down; both lookups rely on the
    // same position in PAGE_NAMES.
    const std::string bodyPath
        = std::string(MainFrameTemplates::PAGES) + "/" + MainFrameTemplates::PAGE_NAMES[3] + "/Body";
    auto body = mainFrame.Find(bodyPath);
    // Without the page body nothing is added, not even the glow on the menu button.
    if (!body) return;
    // The tactics and the list start inactive because the view behaviour acts only on a change of
    // value; until then the line-up alone should show.
    auto tactics = platform::engine::Instantiate(Template(TacticsPanel().Inactive()), body);
    auto list = platform::engine::Instantiate(Template(SquadTableTemplates::SquadList().Inactive()), body);
    auto view = platform::engine::Instantiate(Template(ViewDropdown()), body);
    // The contents are objects of this main frame, so they can be set only after instantiation,
    // not in the template. A line-up that is not found leaves an empty entry, which the behaviour
    // skips.
    if (auto behaviour = view ? view->GetComponent<AlignementViewDropdownBehaviour>() : nullptr) {
        behaviour->contents = {body->Find(PitchTemplates::LINEUP), tactics, list};
    }
    const std::string squadButton
        = std::string(MainFrameTemplates::MENU_BUTTONS) + "/" + MainFrameTemplates::PAGE_NAMES[3];
    if (auto button = mainFrame.Find(squadButton)) {
        platform::engine::Instantiate(Template(SquadTableTemplates::SquadMenuGlow()), button);
    }
}

Template SelectorTemplates::SelectorRow()
{
    Node row = SquadTableTemplates::CompactRow(false);
    // The row component turns a tap on the compact squad row into a PlayerSelected event.
    row.Add<PlayerSelectorTableRowView>();
    return row;
}

Template SelectorTemplates::SelectorPopup()
{
    Node table = ui::RecyclingColumn(ui::Leaf(PLAYERS), ui::Stretch(40, 40, 40, Sizes::TITLE_BAND + 40), 6);
    // The row template is registered under the type of row data that PlayerSelectorPopupController
    // generates.
    table.Add<TableView>(
        [](TableView& t) { t.cellViewTemplates.SetCellOfType(TableRowType::PlayerTableRowData, SelectorRow()); });
    Node popup = PopupTemplates::PopupFrame(SELECTOR_POPUP, Sizes::POPUP_WIDTH, 1400,
        {
            ui::Text("Title", ui::TopBand(Sizes::TITLE_BAND, 40),
                LocalizedText::Get("player_selector_title", "Choose a player"), Sizes::POPUP_TITLE_TEXT, Palette::INK),
            table,
        });
    // Must sit on the same object as the controller, which looks for it there in Start.
    popup.Add<PopupBehaviour>();
    popup.Add<PlayerSelectorPopupController>();
    return popup;
}
