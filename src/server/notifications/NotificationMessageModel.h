#pragma once

#include "core/time/DateTime.h"

#include <memory>
#include <string>

namespace platform::json {
class Reader;
template <typename E>
class EnumNames;
} // namespace platform::json

// One message of the inbox. Server messages carry server time; entries the client makes carry
// the device's local time.
class NotificationMessageModel {
public:
    enum class NotificationType { ALERT = 0, WARNING = 1, INFO = 2 };

    enum class NotificationAction {
        NONE = 0,
        GOTO_BUILDING = 1,
        GOTO_FORMATION_PLAYER_RETIRED = 2,
        GOTO_FORMATION_PLAYER_CONTRACT_EXPIRED = 3,
        GOTO_FORMATION_PLAYER_ADDED = 4,
        GOTO_SPONSORS = 5,
        GOTO_SECOND_COACH = 6,
        GOTO_LEAGUE_STANDINGS = 7,
        GOTO_CUP_STANDINGS = 8,
        GOTO_DAILY_PLAYER_OFFER = 9,
        GOTO_AUCTIONS = 10,
    };

    static constexpr const char* LOCAL_ID = "LOCAL";

    std::string Id;
    NotificationType MessageType = NotificationType::ALERT;
    std::string MessageTitle;
    std::string MessageContent;
    NotificationAction MessageAction = NotificationAction::NONE;
    std::string ActionLabel;
    DateTime Date{};
    bool Read = false;

    static const platform::json::EnumNames<NotificationType>& NotificationTypeNames();
    static const platform::json::EnumNames<NotificationAction>& NotificationActionNames();
    // The member's name, or its number for a value outside the enumeration.
    static std::string ActionName(NotificationAction action);

    // Not named Read: the read flag has that name.
    static void ReadModel(platform::json::Reader& in, NotificationMessageModel& model);
    static void ReadShared(platform::json::Reader& in, std::shared_ptr<NotificationMessageModel>& model);
};
