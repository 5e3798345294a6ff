#include "server/notifications/NotificationsInboxTemplates.h"

#include "core/text/TextLocalizator.h"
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
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

constexpr Color INK = Color::Rgb(0x1E2A36);
constexpr Color ROW = Color::Rgb(0xFFFFFF);
constexpr Color UNREAD_BACKGROUND = Color::Rgb(0xE3EEF8);
constexpr Color UNREAD_TINT = Color::Rgb(0xFFFFFF);
constexpr Color READ_TINT = Color::Rgb(0x9AA3AB);

} // namespace

Template NotificationsInboxTemplates::MessageRow()
{
    Node row = ui::Panel("NotificationMessageRow", ui::Size(0, 150), ROW,
        {
            ui::Panel("UnreadBackground", ui::Stretch(), UNREAD_BACKGROUND),
            ui::Picture("Icon", ui::At(Alignment::MIDDLE_LEFT, 100, 100, 20, 0), ""),
            ui::Text("Title", ui::Stretch(140, 75, 20, 10), "", 38, INK, Alignment::MIDDLE_LEFT),
            ui::Text("Message", ui::Stretch(140, 10, 20, 75), "", 30, INK, Alignment::MIDDLE_LEFT),
        });
    row.Add<platform::gui::Button>();
    row.Add<NotificationMessageTableRowView>([](NotificationMessageTableRowView& v) {
        v.notificationActionIcons = NotificationsSprites::Standard();
        v.unreadNotificationIconTint = UNREAD_TINT;
        v.readNotificationIconTint = READ_TINT;
    });
    return row;
}

Template NotificationsInboxTemplates::Popup()
{
    Node table = ui::ScrollColumn("Messages", ui::Stretch(40, 40, 40, 180), 8, {});
    table.Add<TableView>([](TableView& t) {
        t.cellViewTemplates.SetCellOfType(TableRowType::NotificationMessageTableRowData, MessageRow());
    });
    table.Inactive();

    Node popup = PopupTemplates::PopupFrame("NotificationsInboxPopup", 960, 1500,
        {
            ui::Text("Title", ui::TopBand(120, 40), "", 52, INK).Add<TextLocalizator>(LocalizationKey{"inbox_title"}),
            table,
            ui::Text("NoMessages", ui::Stretch(60, 200, 60, 400), "", 40, INK)
                .Add<TextLocalizator>(LocalizationKey{"inbox_no_messages"}),
        });
    popup.Add<PopupBehaviour>();
    popup.Add<NotificationsInboxPopupController>();
    return popup;
}
