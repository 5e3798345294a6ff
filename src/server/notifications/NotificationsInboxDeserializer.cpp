/*
 * Ties the inbox model's reader to the shared deserializer base and refuses any request for a
 * list.
 */
#include "server/notifications/NotificationsInboxDeserializer.h"

NotificationsInboxDeserializer::NotificationsInboxDeserializer()
    : BaseDeserializer("InboxNotificationsModel", &InboxNotificationsModel::Read)
{}

void NotificationsInboxDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
