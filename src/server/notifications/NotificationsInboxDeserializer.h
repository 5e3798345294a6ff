#pragma once

#include "core/api/BaseDeserializer.h"
#include "server/notifications/InboxNotificationsModel.h"

// Reads the inbox of the initial download; it never comes as a list.
class NotificationsInboxDeserializer : public BaseDeserializer<InboxNotificationsModel> {
public:
    NotificationsInboxDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
