/*
 * Maps the JSON form of an inbox message to the model. Two name tables translate the type and
 * action strings into enumeration values, and the action table also serves the other way round, to
 * name an action in a log text. ReadShared wraps ReadModel for lists that hold shared pointers.
 */
#include "server/notifications/NotificationMessageModel.h"

#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"

using platform::json::EnumNames;

const EnumNames<NotificationMessageModel::NotificationType>& NotificationMessageModel::NotificationTypeNames()
{
    // Built at the first call and kept for the program's life, so callers may hold on to the
    // reference.
    static const EnumNames<NotificationType> names{
        {NotificationType::ALERT, "ALERT"},
        {NotificationType::WARNING, "WARNING"},
        {NotificationType::INFO, "INFO"},
    };
    return names;
}

const EnumNames<NotificationMessageModel::NotificationAction>& NotificationMessageModel::NotificationActionNames()
{
    // These strings are what the JSON is matched against; a new action needs an entry here as well
    // as in the enumeration.
    static const EnumNames<NotificationAction> names{
        {NotificationAction::NONE, "NONE"},
        {NotificationAction::GOTO_BUILDING, "GOTO_BUILDING"},
        {NotificationAction::GOTO_FORMATION_PLAYER_RETIRED, "GOTO_FORMATION_PLAYER_RETIRED"},
        {NotificationAction::GOTO_FORMATION_PLAYER_CONTRACT_EXPIRED, "GOTO_FORMATION_PLAYER_CONTRACT_EXPIRED"},
        {NotificationAction::GOTO_FORMATION_PLAYER_ADDED, "GOTO_FORMATION_PLAYER_ADDED"},
        {NotificationAction::GOTO_SPONSORS, "GOTO_SPONSORS"},
        {NotificationAction::GOTO_SECOND_COACH, "GOTO_SECOND_COACH"},
        {NotificationAction::GOTO_LEAGUE_STANDINGS, "GOTO_LEAGUE_STANDINGS"},
        {NotificationAction::GOTO_CUP_STANDINGS, "GOTO_CUP_STANDINGS"},
        {NotificationAction::GOTO_DAILY_PLAYER_OFFER, "GOTO_DAILY_PLAYER_OFFER"},
        {NotificationAction::GOTO_AUCTIONS, "GOTO_AUCTIONS"},
    };
    return names;
}

std::string NotificationMessageModel::ActionName(NotificationAction action)
{
    if (auto name = NotificationActionNames().Name(action)) {
        return std::string(*name);
    }
    // A value cast from 42, for example, gives "42", so a log line still shows what arrived.
    return std::to_string(static_cast<int>(action));
}

void NotificationMessageModel::ReadModel(platform::json::Reader& in, NotificationMessageModel& model)
{
    in.Read("id", model.Id);
    in.Read("type", model.MessageType, NotificationTypeNames());
    in.Read("title", model.MessageTitle);
    // The JSON key is "message", while the field is MessageContent.
    in.Read("message", model.MessageContent);
    in.Read("action", model.MessageAction, NotificationActionNames());
    in.Read("action_label", model.ActionLabel);
    in.Read("date", model.Date);
    in.Read("read", model.Read);
}

void NotificationMessageModel::ReadShared(platform::json::Reader& in, std::shared_ptr<NotificationMessageModel>& model)
{
    // A new object replaces whatever the pointer held, so other holders of the old message do not
    // see it change.
    model = std::make_shared<NotificationMessageModel>();
    ReadModel(in, *model);
}
