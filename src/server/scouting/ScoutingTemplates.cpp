/*
 * Builds the node tree of the scouting tab: a page with the countdown, speed-up button, table,
 * error line and confirmation, and a loading picture beside it. Texts that depend on data start
 * empty and are filled by ScoutingController and PlayerScoutedTableRowView. Both find the parts
 * through the constants in ScoutingTemplates, so a renamed node has to stay in step with its
 * constant.
 */
#include "server/scouting/ScoutingTemplates.h"

#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Ui.h"
#include "server/playerpictures/PlayerPictureTemplates.h"
#include "server/scouting/PlayerScoutedTableRowView.h"
#include "server/scouting/ScoutingController.h"
#include "server/signing/SigningTemplates.h"
#include "ui/animation/RadialLoadingView.h"
#include "ui/countdowns/CounterDown.h"
#include "ui/loading/FetchLoadingAndDismiss.h"
#include "ui/tables/TableRowType.h"
#include "ui/tables/TableView.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

namespace {

using Parts = ScoutingTemplates;

Template ScoutedRow()
{
    // Measured from the right edge, the price takes 10 to 270 and the age 280 to 400, so the name
    // stops at 420. On the left the positions end at 10 + 90 = 100 and the name starts at 115.
    Node value = ui::Text(Parts::ROW_VALUE, ui::At(Alignment::MIDDLE_RIGHT, 260, Parts::ROW_HEIGHT, -10, 0), "",
        Sizes::DETAIL_TEXT, Palette::INK);
    value.Add<TextLocalizator>();
    Node row = ui::Panel(Parts::ROW, ui::Size(0, Parts::ROW_HEIGHT), Palette::ROW,
        {
            PlayerPictureTemplates::Formation(Parts::ROW_POSITIONS, ui::At(Alignment::MIDDLE_LEFT, 90, 60, 10, 0)),
            ui::Text(Parts::ROW_NAME, ui::Stretch(115, 30, 420, 0), "", Sizes::LABEL_TEXT, Palette::INK,
                Alignment::MIDDLE_LEFT),
            PlayerPictureTemplates::QualityStars(
                Parts::ROW_QUALITY, ui::At(Alignment::LOWER_LEFT, 125, 25, 115, 5), 25),
            ui::Text(Parts::ROW_AGE, ui::At(Alignment::MIDDLE_RIGHT, 120, Parts::ROW_HEIGHT, -280, 0), "",
                Sizes::DETAIL_TEXT, Palette::SLATE),
            value,
        });
    // The button sits on the row itself, since PlayerScoutedTableRowView::Awake looks for it on
    // its own object.
    row.Add<platform::gui::Button>().Add<PlayerScoutedTableRowView>();
    return row;
}

} // namespace

Node ScoutingTemplates::ScoutingTab()
{
    // Registered before the nodes that use the pictures are built.
    ThemeSprites::RegisterMissing();
    PlayerPictureTemplates::RegisterMissing();
    Node timer
        = ui::Text("Timer", ui::Stretch(20, 0, 20, 0), "", Sizes::LABEL_TEXT, Palette::WHITE, Alignment::MIDDLE_LEFT);
    Node countdown = ui::Panel("Countdown", ui::At(Alignment::UPPER_LEFT, 680, 90, 20, -15), Palette::HEADER, {timer});
    // `timer` isn't set here; ScoutingController::Awake points it at the Timer label when it is
    // still empty.
    countdown.Add<CounterDown>([](CounterDown& c) {
        c.hasEmbededDescription = true;
        c.desciptionFormatKey = "market_scouting_next_list";
    });
    Node price = ui::Text("Price", ui::Stretch(10, 5, 10, 5), "", Sizes::BUTTON_TEXT, Palette::WHITE);
    price.Add<TextLocalizator>();
    Node speedUp
        = ui::ButtonNode("SpeedUp", ui::At(Alignment::UPPER_RIGHT, 300, 90, -20, -15), "", Palette::ACCEPT, {price});
    // The 120 at the top leaves room for the header line, whose countdown and button end at 15 +
    // 90 = 105.
    Node table = ui::RecyclingColumn("Table", ui::Stretch(0, 0, 0, 120), 2);
    // The row type has to match what ScoutingController puts in the table, PlayerTableRowData.
    table.Add<TableView>(
        [](TableView& t) { t.cellViewTemplates.SetCellOfType(TableRowType::PlayerTableRowData, ScoutedRow()); });
    // Hidden until ShowList(false) puts it in place of the table and countdown.
    Node error = ui::Text("Error", ui::Centered(800, 200),
        LocalizedText::Get("market_scouting_error", "The scouting report could not be fetched."), Sizes::BODY_TEXT,
        Palette::WHITE)
                     .Inactive();
    Node content = ui::Box(CONTENT, ui::Stretch(),
        {countdown, speedUp, table, error,
            SigningTemplates::Confirmation("SpeedUpConfirmation", ui::At(Alignment::UPPER_RIGHT, 600, 190, -20, -115),
                "market_scouting_speed_up_question", "A new report now?")});
    content.Add<platform::gui::CanvasGroup>();
    Node loading = ui::Picture(LOADING, ui::Centered(Sizes::SPINNER, Sizes::SPINNER), "loading_spinner")
                       .Add<platform::gui::CanvasGroup>()
                       .Add<RadialLoadingView>();
    Node tab = ui::Panel(TAB, ui::Stretch(), Palette::MARKET_PAGE, {content, loading});
    // ScoutingController::Fetch calls ShowLoading itself. Showing the spinner on every enable
    // would also start it on a return to a tab that has its list, where no fetch follows to hide
    // it.
    tab.Add<FetchLoadingAndDismiss>([](FetchLoadingAndDismiss& f) { f.showOnEnable = false; })
        .Add<ScoutingController>();
    return tab;
}
