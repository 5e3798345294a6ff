/*
 * Describes the popup as a tree of nodes, then wraps it in a template whose build step adds the
 * controllers and hands them their widgets. Helper functions return single pieces, such as a tab,
 * a club column or a page, and Popup() joins them. Wiring goes by path: the build step looks parts
 * up by name, so a node renamed without its path is no longer found. Two orders must also agree
 * across the code: tab numbers with pages, and comparison rows with the overview controller's
 * data.
 */
#include "server/teampopup/TeamPopupTemplates.h"

#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/LinearLayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "server/formations/SingleTeamFormationPreview.h"
#include "server/manager/UserSearchTableRowData.h"
#include "server/manager/UserSearchTableRowView.h"
#include "server/manager/UserSearchTemplates.h"
#include "server/playerpictures/PlayerPictureTemplates.h"
#include "server/squadtables/SquadTableTemplates.h"
#include "server/squadtables/TeamCompareTableRowData.h"
#include "server/squadtables/TeamCompareTableRowView.h"
#include "server/standings/StandingTeamTableRowView.h"
#include "server/teampopup/TeamPopupController.h"
#include "server/teampopup/TeamPopupLeagueLoader.h"
#include "server/teampopup/TeamPopupOverviewController.h"
#include "server/teampopup/TeamPopupSquadController.h"
#include "squad/clubimage/BaseClubImagePreview.h"
#include "squad/clubimage/ClubImageTemplates.h"
#include "squad/models/CustomizationItem.h"
#include "ui/buttons/LoadingButtonNode.h"
#include "ui/loading/FetchLoadingAndDismiss.h"
#include "ui/navigation/TabButton.h"
#include "ui/navigation/TabManager.h"
#include "ui/pictures/ImageByNumberSelector.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/tables/TableRowType.h"
#include "ui/tables/TableView.h"

#include <string>

using platform::engine::GameObject;
using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::gui::ui::Part;
namespace ui = platform::gui::ui;

namespace {

using Parts = TeamPopupTemplates;
constexpr float WIDTH = Sizes::POPUP_WIDTH;
constexpr float HEIGHT = 1640;
constexpr float TABS_HEIGHT = 100;
constexpr float CLUB_HEIGHT = 420;
constexpr float PITCH_HEIGHT = 400;

// Joins a page's path and a part's name: the squad page and MANAGER give
// "Window/Body/Content/Pages/Squad/Manager".
std::string Below(const char* page, const char* part)
{
    return std::string(page) + "/" + part;
}

// number picks the node's name from TABS and is kept as tabNumber, the place of the matching page
// in TabManager's tabContents. It has to stay within 0 to 2.
Node Tab(int number, const char* key, const char* english)
{
    Node tab = ui::ButtonNode(ui::Leaf(Parts::TABS[std::size_t(number)]), ui::Size(0, TABS_HEIGHT - 10), "",
        Palette::DARK_SLATE,
        {
            ui::Panel("Enabled", ui::Stretch(), Palette::ACTION).Inactive(),
            ui::Text("Caption", ui::Stretch(), LocalizedText::Get(key, english), Sizes::LABEL_TEXT, Palette::WHITE),
        });
    tab.Add<TabButton>([number](TabButton& b) { b.tabNumber = number; });
    return ui::Preferred(tab, -1, TABS_HEIGHT - 10);
}

// One club's column of the overview: name, crest, flag, rating and its stars.
Node Club(const char* name, Alignment side)
{
    // In a body WIDTH - 60 wide, a column of WIDTH / 2 - 60 set 20 in from its side ends 10 short
    // of the middle, which leaves 20 between the clubs. Down the column the name ends at 70, the
    // crest spans 80 to 240, the flag 250 to 290, the rating 300 to 360 and the stars 365 to 395,
    // all inside CLUB_HEIGHT.
    return ui::Box(name, ui::At(side, WIDTH / 2 - 60, CLUB_HEIGHT, side == Alignment::UPPER_LEFT ? 20 : -20, -10),
        {
            ui::Text("Name", ui::TopBand(70), "", Sizes::ROW_TITLE_TEXT, Palette::INK),
            ClubImageTemplates::Preview(
                "Crest", ui::At(Alignment::UPPER_CENTER, 160, 160, 0, -80), CustomizationItem::CREST),
            ui::Picture("Flag", ui::At(Alignment::UPPER_CENTER, 60, 40, 0, -250), ""),
            ui::Text("Rating", ui::At(Alignment::UPPER_CENTER, 300, 60, 0, -300), "", Sizes::LABEL_TEXT, Palette::INK),
            PlayerPictureTemplates::QualityStars("Stars", ui::At(Alignment::UPPER_CENTER, 150, 30, 0, -365), 30),
        });
}

// index gives both the name and the place: rows lie 110 apart, so index 2 starts 220 below the
// top.
Node CompareRow(int index, bool iconBased)
{
    auto value = [iconBased](const char* name, Alignment side) {
        Node text = ui::Text(name, ui::At(side, 240, 90, side == Alignment::MIDDLE_LEFT ? 20 : -20, 0), "",
            Sizes::LABEL_TEXT, Palette::INK);
        if (iconBased) text.Add<TextLocalizator>();
        return text;
    };
    Node row = ui::Panel(ui::Leaf(Parts::COMPARE_ROWS[std::size_t(index)]),
        ui::TopBand(TeamCompareTableRowData::HEIGHT, float(index) * 110), Palette::ROW,
        {
            value(TeamCompareTableRowView::CURRENT, Alignment::MIDDLE_LEFT),
            ui::Text(
                TeamCompareTableRowView::LABEL, ui::Stretch(260, 0, 260, 0), "", Sizes::DETAIL_TEXT, Palette::SLATE),
            value(TeamCompareTableRowView::OTHER, Alignment::MIDDLE_RIGHT),
        });
    row.Add<TeamCompareTableRowView>([iconBased](TeamCompareTableRowView& v) { v.iconBasedValues = iconBased; });
    return row;
}

Node OverviewPage()
{
    // The club columns end at 10 + 420 = 430, so the inset of 440 leaves 10 above the first row.
    // Row 3 alone is icon-based, because the overview controller puts the club value in fourth
    // place.
    Node compare = ui::Box("Compare", ui::Stretch(0, 0, 0, CLUB_HEIGHT + 20),
        {CompareRow(0, false), CompareRow(1, false), CompareRow(2, false), CompareRow(3, true)});
    return ui::Box(ui::Leaf(Parts::PAGES[0]), ui::Stretch(),
        {Club("Current", Alignment::UPPER_LEFT), Club("Other", Alignment::UPPER_RIGHT), compare});
}

Node SquadPage()
{
    // The list fills what the other two parts leave: 420 at the top for the pitch and its gap, and
    // the manager row's height plus 10 at the bottom.
    Node players = ui::RecyclingColumn(
        Parts::PLAYERS, ui::Stretch(0, UserSearchTableRowData::HEIGHT + 10, 0, PITCH_HEIGHT + 20), 2);
    players.Add<TableView>([](TableView& t) {
        t.cellViewTemplates.SetCellOfType(TableRowType::PlayerTableRowData, SquadTableTemplates::TeamRow());
    });
    // The manager's box stays empty here; Popup() builds the user search row into it. The pitch
    // gets its width from its height times PITCH_ASPECT.
    return ui::Box(ui::Leaf(Parts::PAGES[1]), ui::Stretch(),
        {
            PlayerPictureTemplates::FormationPreview(Parts::PITCH,
                ui::At(Alignment::UPPER_CENTER, PITCH_HEIGHT * PlayerPictureTemplates::PITCH_ASPECT, PITCH_HEIGHT)),
            players,
            ui::Box(Parts::MANAGER, ui::BottomBand(UserSearchTableRowData::HEIGHT)),
        })
        .Inactive();
}

Template StandingRow()
{
    // The name lies between two fixed columns: the position takes 10 to 90 from the left and the
    // points 10 to 130 from the right, so insets of 100 and 140 leave 10 on each side.
    Node row = ui::Panel("StandingRow", ui::Size(0, 100), Palette::ROW,
        {
            ui::Text(StandingTeamTableRowView::POSITION, ui::At(Alignment::MIDDLE_LEFT, 80, 90, 10, 0), "",
                Sizes::LABEL_TEXT, Palette::INK),
            ui::Text(StandingTeamTableRowView::NAME, ui::Stretch(100, 0, 140, 0), "", Sizes::LABEL_TEXT, Palette::INK,
                Alignment::MIDDLE_LEFT),
            ui::Text(StandingTeamTableRowView::POINTS, ui::At(Alignment::MIDDLE_RIGHT, 120, 90, -10, 0), "",
                Sizes::LABEL_TEXT, Palette::ACTION),
        });
    row.Add<platform::gui::Button>();
    row.Add<StandingTeamTableRowView>([](StandingTeamTableRowView& v) {
        v.normalColor = Palette::ROW;
        v.highlightColor = Palette::ROW_UNREAD;
    });
    return row;
}

Node LeaguePage()
{
    Node standings = ui::RecyclingColumn(ui::Leaf(Parts::STANDINGS), ui::Stretch(), 2);
    // The row type has to match the StandingTeamTableRowData that the league loader feeds in, as
    // the cell template is registered under that type.
    standings.Add<TableView>(
        [](TableView& t) { t.cellViewTemplates.SetCellOfType(TableRowType::StandingTeamTableRowData, StandingRow()); });
    // Table and error text share one area and are swapped by the loader's ShowData and ShowError,
    // so the text starts hidden.
    Node page = ui::Box(ui::Leaf(Parts::PAGES[2]), ui::Stretch(),
        {
            ui::Box("Content", ui::Stretch(), {standings}).Add<platform::gui::CanvasGroup>(),
            ui::Text(Parts::LEAGUE_ERROR, ui::Stretch(40, 0, 40, 0),
                LocalizedText::Get("teampopup_league_error", "The league table cannot be shown now"), Sizes::BODY_TEXT,
                Palette::SLATE)
                .Inactive(),
            LoadingSpinnerNode("Loading", ui::Centered(Sizes::SPINNER, Sizes::SPINNER)),
        });
    // The loader's Awake looks for FetchLoadingAndDismiss on its own object, so both belong on the
    // page and not on a child.
    page.Add<FetchLoadingAndDismiss>();
    page.Add<TeamPopupLeagueLoader>();
    // Starting inactive holds the fetch back: the loader asks for the table in OnEnable, which
    // then comes with the first opening of the tab.
    return page.Inactive();
}

} // namespace

Template TeamPopupTemplates::Popup()
{
    PlayerPictureTemplates::RegisterMissing();
    ClubImageTemplates::RegisterMissing();
    ThemeSprites::RegisterMissing();
    Node tabs = ui::Row("Tabs", ui::TopBand(TABS_HEIGHT), 10,
        {Tab(0, "teampopup_tab_overview", "Overview"), Tab(1, "teampopup_tab_squad", "Squad"),
            Tab(2, "teampopup_tab_league", "League")});
    // The tabs are created with width 0, so the row has to stretch them across its own width.
    tabs.Do([](GameObject& o) {
        if (auto row = o.GetComponent<platform::gui::HorizontalLayoutGroup>()) row->expandWidth = true;
    });
    Node pages = ui::Box("Pages", ui::Stretch(0, 0, 0, TABS_HEIGHT + 10), {OverviewPage(), SquadPage(), LeaguePage()});
    // The title starts at 20 and is TITLE_BAND high, so the body begins just where it ends.
    Node body = ui::Box("Body", ui::Stretch(30, 30, 30, Sizes::TITLE_BAND + 20),
        {
            ui::Box("Content", ui::Stretch(), {tabs, pages}).Add<platform::gui::CanvasGroup>(),
            LoadingSpinnerNode("Loading", ui::Centered(Sizes::SPINNER * 2, Sizes::SPINNER * 2)),
        });
    body.Add<FetchLoadingAndDismiss>();
    Node popup = PopupTemplates::PopupFrame(TEAM_POPUP, WIDTH, HEIGHT,
        {
            ui::Text("Title", ui::TopBand(Sizes::TITLE_BAND, 20), LocalizedText::Get("teampopup_title", "Club"),
                Sizes::POPUP_TITLE_TEXT, Palette::INK),
            ui::Picture(ui::Leaf(FOLLOWING), ui::At(Alignment::UPPER_LEFT, 60, 60, 30, -40), ThemeSprites::LEVEL_STAR)
                .Inactive(),
            body,
        });
    popup.Add<PopupBehaviour>();
    // popup is captured by copy because the build step runs after Popup() has returned. The
    // lookups below work on the root just built, so each popup gets its own components.
    return Template([popup](GameObject& root) {
        popup.BuildInto(root);
        auto content = root.Find(std::string(BODY) + "/Content");
        auto& tabManager = content->AddComponent<TabManager>();
        // Pushing in PAGES order gives page n the index that tab n carries as tabNumber.
        for (const char* page : PAGES) tabManager.tabContents.push_back(root.Find(page));

        auto manager = root.Find(Below(PAGES[1], MANAGER));
        // The row is built into the empty box, then name and rect are set again, so that the
        // MANAGER path and the bottom band hold whatever the row's own template put there.
        UserSearchTemplates::Row().Build(*manager);
        manager->SetName(MANAGER);
        manager->GetComponent<platform::gui::RectTransform>()->SetSpec(ui::BottomBand(UserSearchTableRowData::HEIGHT));

        auto overview = root.Find(PAGES[0]);
        auto& overviewController = overview->AddComponent<TeamPopupOverviewController>();
        // These paths start at the overview page, not at the root: "Current" and "Other" are the
        // names given to Club(), and what follows the slash is one of its children.
        overviewController.currentTeamName = Part<platform::gui::Label>(*overview, CURRENT_NAME);
        overviewController.otherTeamName = Part<platform::gui::Label>(*overview, OTHER_NAME);
        overviewController.currentTeamCrest = Part<BaseClubImagePreview>(*overview, "Current/Crest");
        overviewController.otherTeamCrest = Part<BaseClubImagePreview>(*overview, "Other/Crest");
        overviewController.currentTeamGeneralRatingText = Part<platform::gui::Label>(*overview, CURRENT_RATING);
        overviewController.otherTeamGeneralRatingText = Part<platform::gui::Label>(*overview, OTHER_RATING);
        overviewController.currentTeamGeneralRatingQualityImage
            = Part<ImageByNumberSelector>(*overview, "Current/Stars");
        overviewController.otherTeamGeneralRatingQualityImage = Part<ImageByNumberSelector>(*overview, "Other/Stars");
        overviewController.mainCountryImage = Part<platform::gui::Image>(*overview, CURRENT_FLAG);
        overviewController.secondaryCountryImage = Part<platform::gui::Image>(*overview, OTHER_FLAG);
        for (const char* row : COMPARE_ROWS) {
            // The push order pairs view i with data row i in the overview controller.
            overviewController.compareViews.push_back(Part<TeamCompareTableRowView>(*overview, row));
        }

        auto squad = root.Find(PAGES[1]);
        auto& squadController = squad->AddComponent<TeamPopupSquadController>();
        squadController.playersTable = Part<TableView>(*squad, PLAYERS);
        squadController.field = Part<SingleTeamFormationPreview>(*squad, PITCH);

        auto league = root.Find(PAGES[2]);
        // LeaguePage() already added this component, so it is looked up and not added a second
        // time. Its loading animation is left unset here because its Awake finds it.
        auto loader = league->GetComponent<TeamPopupLeagueLoader>();
        loader->leagueStandingsTableView = Part<TableView>(*league, STANDINGS);
        loader->dataContainer = league->Find("Content");
        loader->errorContainer = league->Find(LEAGUE_ERROR);

        // The popup's main controller comes last, as it takes references to the parts wired above.
        // Its loading animation is the one on the body, apart from the league page's own.
        auto& controller = root.AddComponent<TeamPopupController>();
        controller.followingImage = root.Find(FOLLOWING);
        controller.loadingAnimation = Part<FetchLoadingAndDismiss>(root, BODY);
        controller.overviewController = platform::engine::Ref<TeamPopupOverviewController>(&overviewController);
        controller.squadController = platform::engine::Ref<TeamPopupSquadController>(&squadController);
        controller.leagueStandingsLoader = loader;
        controller.managerDataContainer = manager->GetComponent<UserSearchTableRowView>();
        controller.popupBehaviour = root.GetComponent<PopupBehaviour>();
    });
}
