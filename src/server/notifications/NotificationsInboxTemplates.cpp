/*
 * Builds the inbox popup and its message row as object trees with their components attached. Popup
 * registers the row template with its table under a row type, and the controller later hands that
 * table the rows to show. The row's texts and picture start blank, while the popup's own texts get
 * theirs from localization keys. The controller finds its parts by the same name constants used
 * here, so a part must keep its place in the tree.
 */
#include "server/notifications/NotificationsInboxTemplates.h"

#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Ui.h"
#include "server/notifications/NotificationMessageTableRowView.h"
#include "server/notifications/NotificationsInboxPopupController.h"
#include "server/notifications/NotificationsSprites.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/tables/TableRowType.h"
#include "ui/tables/TableView.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

namespace {

using Inbox = NotificationsInboxTemplates;

} // namespace

Template NotificationsInboxTemplates::MessageRow()
{
    // The 150 high row is split into halves: insets of 75 and 10 leave 65 for the title, and the
    // message swaps them so the two do not overlap. The left inset of 140 clears the icon, which
    // ends at 20 + 100 = 120.
    Node row = ui::Panel(ROW, ui::Size(0, 150), Palette::ROW,
        {
            ui::Panel(ROW_UNREAD_BACKGROUND, ui::Stretch(), Palette::ROW_UNREAD),
            ui::Picture(ROW_ICON, ui::At(Alignment::MIDDLE_LEFT, 100, 100, 20, 0), ""),
            ui::Text(ROW_TITLE, ui::Stretch(140, 75, 20, 10), "", Sizes::ROW_TITLE_TEXT, Palette::INK,
                Alignment::MIDDLE_LEFT),
            ui::Text(ROW_MESSAGE, ui::Stretch(140, 10, 20, 75), "", Sizes::CAPTION_TEXT, Palette::INK,
                Alignment::MIDDLE_LEFT),
        });
    row.Add<platform::gui::Button>();
    row.Add<NotificationMessageTableRowView>([](NotificationMessageTableRowView& v) {
        v.notificationActionIcons = NotificationsSprites::Standard();
        v.unreadNotificationIconTint = Palette::WHITE;
        v.readNotificationIconTint = Palette::READ_ICON;
    });
    return row;
}

Template NotificationsInboxTemplates::Popup()
{
    Node table = ui::RecyclingColumn(ui::Leaf(MESSAGES), ui::Stretch(40, 40, 40, 180), 8);
    table.Add<TableView>([](TableView& t) {
        t.cellViewTemplates.SetCellOfType(TableRowType::NotificationMessageTableRowData, MessageRow());
    });
    // Hidden until the controller has at least one row; the no-messages text starts visible
    // instead.
    table.Inactive();

    Node popup = PopupTemplates::PopupFrame(INBOX_POPUP, 960, 1500,
        {
            ui::Text(ui::Leaf(TITLE), ui::TopBand(Sizes::TITLE_BAND, 40), "", Sizes::POPUP_TITLE_TEXT, Palette::INK)
                .Add<TextLocalizator>(LocalizationKey{"inbox_title"}),
            table,
            ui::Text(ui::Leaf(NO_MESSAGES), ui::Stretch(60, 200, 60, 400), "", Sizes::BODY_TEXT, Palette::INK)
                .Add<TextLocalizator>(LocalizationKey{"inbox_no_messages"}),
        });
    // Has to be on the same object as the controller, whose Awake looks for it with GetComponent.
    // Without it the dismiss callback is not hooked and the messages stay unread.
    popup.Add<PopupBehaviour>();
    popup.Add<NotificationsInboxPopupController>();
    return popup;
}
