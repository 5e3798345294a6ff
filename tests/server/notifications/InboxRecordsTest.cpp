/*
 * Reads inbox answers from JSON text and checks both what is kept and how bad input is reported.
 * Each case gives a name, a text, an expected log message and a check of the resulting model, with
 * nullptr where no model is to be checked. Most texts are the stored answer with one field
 * replaced, so a result can be traced to that field. A last step reads a list in place of a single
 * record.
 */
#include "support/RecordsFixture.h"

#include "core/api/DeserializerPool.h"
#include "core/locator/Core.h"
#include "platform/json/DateTime.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "server/notifications/NotificationsInboxDeserializer.h"

#include <gmock/gmock.h>

namespace {

using Action = NotificationMessageModel::NotificationAction;
using Type = NotificationMessageModel::NotificationType;

// Adds nothing to the fixture; it only gives these tests their own suite name.
class InboxRecordsTest : public RecordsFixture {};

// Reduces a list to its ids in order, which lets a case check both content and order in one line.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<NotificationMessageModel>>& messages)
{
    std::vector<std::string> ids;
    for (const auto& m : messages) ids.push_back(m->Id);
    return ids;
}

TEST_F(InboxRecordsTest, FixturesReadBothListsWithTheirDates)
{
    // One deserializer serves all cases, good and bad in turn, and the list at the end, so a
    // failed read must leave nothing behind that disturbs the next one.
    NotificationsInboxDeserializer deserializer;
    // The cases separate three degrees of failure. An unknown action name costs one message, an
    // unknown action number costs nothing but a log line, and a wrong type, a bad date or broken
    // text costs the whole record. A missing or null list is no failure and reads as empty.
    ExpectCases<InboxNotificationsModel>(deserializer,
        {
            {"full answer", Fixture("inbox_notifications.json"), "",
                [](const InboxNotificationsModel& m) {
                    // Both lists keep the order of the answer.
                    EXPECT_THAT(Ids(m.UnreadNotifications), testing::ElementsAre("n-41", "n-40"));
                    EXPECT_THAT(Ids(m.ReadNotifications), testing::ElementsAre("n-33", "n-31", "n-30"));
                    const auto& first = *m.UnreadNotifications[0];
                    EXPECT_EQ(first.MessageType, Type::INFO);
                    EXPECT_EQ(first.MessageAction, Action::GOTO_FORMATION_PLAYER_ADDED);
                    EXPECT_EQ(first.MessageTitle, "New signing");
                    EXPECT_EQ(first.MessageContent, "Tobin Marsh joined the squad.");
                    EXPECT_EQ(first.ActionLabel, "Line-up");
                    EXPECT_TRUE(first.Read) << "the flag is read as sent; the popup replaces it";
                    EXPECT_EQ(platform::json::FormatDateTime(first.Date), "2026-04-02 09:15:00.250");
                    EXPECT_EQ(
                        platform::json::FormatDateTime(m.UnreadNotifications[1]->Date), "2026-04-01 18:00:00.000");
                    EXPECT_EQ(m.UnreadNotifications[1]->MessageType, Type::WARNING);
                    // The unset date equals a default DateTime, so code that shows or sorts by
                    // date has to expect that value.
                    EXPECT_EQ(m.ReadNotifications[1]->Date, DateTime{}) << "a zero date leaves it unset";
                    EXPECT_EQ(m.ReadNotifications[2]->MessageAction, Action::NONE);
                }},
            {"missing lists read as empty", "{}", "",
                [](const InboxNotificationsModel& m) {
                    EXPECT_TRUE(m.UnreadNotifications.empty());
                    EXPECT_TRUE(m.ReadNotifications.empty());
                }},
            {"null list", With("inbox_notifications.json", "unread_notifications", "null"), "",
                [](const InboxNotificationsModel& m) {
                    EXPECT_TRUE(m.UnreadNotifications.empty());
                    // The null affects only the list it stands for; the three read messages of the
                    // stored answer still arrive.
                    EXPECT_EQ(m.ReadNotifications.size(), 3u);
                }},
            {"unknown action name dropped alone",
                With("inbox_notifications.json", "unread_notifications",
                    R"([{"id":"a","action":"GOTO_MOON"},{"id":"b","type":"INFO","action":"GOTO_AUCTIONS"}])"),
                "Error deserializing InboxNotificationsModel: ",
                [](const InboxNotificationsModel& m) {
                    // Message a has the unknown name and is left out, while b behind it is still
                    // read. The error is logged all the same, so a log line doesn't mean that the
                    // model is missing.
                    ASSERT_THAT(Ids(m.UnreadNotifications), testing::ElementsAre("b"));
                    EXPECT_EQ(m.UnreadNotifications[0]->MessageAction, Action::GOTO_AUCTIONS);
                }},
            {"unknown action number kept",
                With("inbox_notifications.json", "unread_notifications", R"([{"id":"a","action":11}])"),
                "[JSON] InboxNotificationsModel: unknown enum value 11 at 'unread_notifications[0].action', kept as "
                "its number.",
                [](const InboxNotificationsModel& m) {
                    ASSERT_THAT(Ids(m.UnreadNotifications), testing::ElementsAre("a"));
                    // The enum then holds a value that matches no enumerator. Code that switches
                    // on the action needs a path for such numbers.
                    EXPECT_EQ(static_cast<int>(m.UnreadNotifications[0]->MessageAction), 11);
                }},
            {"list of the wrong type", With("inbox_notifications.json", "read_notifications", R"({"id":"a"})"),
                "Error deserializing InboxNotificationsModel: ", nullptr},
            {"bad date", With("inbox_notifications.json", "unread_notifications", R"([{"id":"a","date":"soon"}])"),
                "Error deserializing InboxNotificationsModel: ", nullptr},
            {"not an object", "[]", "Error deserializing InboxNotificationsModel: ", nullptr},
            {"empty text", "", "Error deserializing InboxNotificationsModel: json object is missing", nullptr},
            {"badly formed", R"({"unread_notifications":[{"id":"a"},)",
                "Error deserializing InboxNotificationsModel: ", nullptr},
        });
    // Wraps the valid answer in an array. The content is fine but the shape isn't, since this
    // record is read as a single object: the result is a parse error without a model.
    const auto list = ReadList(deserializer, "[" + Fixture("inbox_notifications.json") + "]");
    EXPECT_FALSE(list.model);
    EXPECT_EQ(list.status, platform::json::ParseStatus::PARSE_ERROR);
    // The shared pool must offer this deserializer as well, as the test otherwise uses only its
    // own instance.
    EXPECT_TRUE(Core::DeserializerPool->NotificationsInboxDeserializer);
}

} // namespace
