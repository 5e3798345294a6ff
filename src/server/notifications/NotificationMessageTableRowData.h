#pragma once

#include "ui/tables/TableRowData.h"

#include <memory>

class NotificationMessageModel;

// One inbox message as a list row; it holds the inbox's own message object.
class NotificationMessageTableRowData : public TableRowData {
public:
    static constexpr float HEIGHT = 150.0f;

    explicit NotificationMessageTableRowData(std::shared_ptr<NotificationMessageModel> notificationMessage);

    std::shared_ptr<NotificationMessageModel> NotificationMessage;

    float GetHeight() const override { return HEIGHT; }
};
