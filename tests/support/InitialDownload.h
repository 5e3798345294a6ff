#pragma once

#include "server/notifications/NotificationMessageModel.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace platform::engine {
class Application;
}

namespace testsupport {

// The fake server's initial download (fixtures/initial.json), changed by a test before it is
// read: the test's own club goes through the same readers into GameData as at a real start-up,
// instead of models made by hand.
//
//   testsupport::InitialDownload().HardCoins(250).SoftCoins(4.5).Load(app);
class InitialDownload {
public:
    InitialDownload();

    InitialDownload& HardCoins(int coins);
    // Millions.
    InitialDownload& SoftCoins(double millions);
    InitialDownload& Consumables(int injuries, int conditions, int morales);
    InitialDownload& ManagerId(const std::string& id);
    InitialDownload& ManagerName(const std::string& name);
    InitialDownload& Locale(const std::string& locale);
    InitialDownload& TeamName(const std::string& name);
    InitialDownload& Country(const std::string& isoCode);
    // A copy of the first player with its own ids ("<id>" and "u-<id>"), changed by `fields`.
    InitialDownload& AddPlayer(const std::string& id, const nlohmann::json& fields = {});
    // No inbox at all (the server sent none), or one without messages to which messages are then
    // added one by one, oldest last.
    InitialDownload& NoInbox();
    InitialDownload& EmptyInbox();
    InitialDownload& AddMessage(bool unread, const std::string& title, const std::string& content,
        NotificationMessageModel::NotificationAction action = NotificationMessageModel::NotificationAction::NONE);
    // A message whose members ("id", "title", "message", "action", "read", ...) replace the
    // defaults of the one above.
    InitialDownload& AddMessage(bool unread, const nlohmann::json& fields);
    // Any other change of the document.
    InitialDownload& Edit(const std::function<void(nlohmann::json&)>& change);

    nlohmann::json& Json() { return document; }
    std::string Text() const { return document.dump(); }

    // Hands the text to the game-data receiver as the request executor would and runs frames
    // until it reports; true when the download was stored whole.
    bool Load(platform::engine::Application& app) const;

private:
    nlohmann::json document;
    int messages = 0;
};

} // namespace testsupport
