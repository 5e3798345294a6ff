/*
 * Builds a list row around a shared inbox message and sets the row type that marks it as one.
 */
#include "server/notifications/NotificationMessageTableRowData.h"

#include "server/notifications/NotificationMessageModel.h"

NotificationMessageTableRowData::NotificationMessageTableRowData(
    std::shared_ptr<NotificationMessageModel> notificationMessage)
    : NotificationMessage(std::move(notificationMessage))
{
    rowType = TableRowType::NotificationMessageTableRowData;
}
