/*
 * Builds the game's first download as a JSON document and feeds it to the game without a request
 * to a server. The constructor loads the fixture file, the chained setters change the document in
 * place, and Load hands the text to the game data receiver and runs frames until the result event
 * arrives. Later setters act on what earlier ones left, so their order matters.
 */
#include "InitialDownload.h"

#include "FakeGameServer.h"
#include "FramePump.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "server/api/DataReceiverPool.h"
#include "server/api/IDataReceiver.h"
#include "server/gamedata/GameDataInteractor.h"

#include <fstream>
#include <optional>
#include <stdexcept>

namespace testsupport {

namespace {

// Hears the one report of the download.
class Report {
public:
    void OnReceived(const EventSystems::DataReceived::GameDataReceived& received) { success = received.Success; }
    // Empty until the event arrives, which keeps "no answer yet" apart from "failed".
    std::optional<bool> success;
};

} // namespace

InitialDownload::InitialDownload()
{
    const auto path = FakeGameServer::DefaultFixtures() / "initial.json";
    std::ifstream file(path);
    if (!file) throw std::runtime_error("no fixture " + path.string());
    document = nlohmann::json::parse(file);
}

InitialDownload& InitialDownload::HardCoins(int coins)
{
    document["manager"]["hard_coins_balance"] = coins;
    return *this;
}

InitialDownload& InitialDownload::SoftCoins(double millions)
{
    document["team"]["soft_coins"] = millions;
    return *this;
}

InitialDownload& InitialDownload::Consumables(int injuries, int conditions, int morales)
{
    auto& team = document["team"];
    team["injury_consumible_balance"] = injuries;
    team["condition_consumible_balance"] = conditions;
    team["moral_consumible_balance"] = morales;
    return *this;
}

InitialDownload& InitialDownload::ManagerId(const std::string& id)
{
    document["manager"]["id"] = id;
    return *this;
}

InitialDownload& InitialDownload::ManagerName(const std::string& name)
{
    document["manager"]["name"] = name;
    return *this;
}

InitialDownload& InitialDownload::Locale(const std::string& locale)
{
    document["manager"]["locale"] = locale;
    return *this;
}

InitialDownload& InitialDownload::TeamName(const std::string& name)
{
    document["team"]["name"] = name;
    return *this;
}

InitialDownload& InitialDownload::Country(const std::string& isoCode)
{
    document["team"]["iso_country"] = isoCode;
    return *this;
}

InitialDownload& InitialDownload::AddPlayer(const std::string& id, const nlohmann::json& fields)
{
    auto& players = document["team"]["players"];
    // Copied from the first player so that fields the caller leaves out stay filled; at(0) throws
    // when the team has no players. `fields` goes in last and may replace even the id.
    nlohmann::json player = players.at(0);
    player["id"] = id;
    player["uid"] = "u-" + id;
    if (fields.is_object()) player.update(fields);
    players.push_back(std::move(player));
    return *this;
}

InitialDownload& InitialDownload::NoInbox()
{
    // A later AddMessage still works: indexing null creates the object, and push_back on null
    // creates the list.
    document["notifications"] = nullptr;
    return *this;
}

InitialDownload& InitialDownload::EmptyInbox()
{
    document["notifications"]
        = {{"unread_notifications", nlohmann::json::array()}, {"read_notifications", nlohmann::json::array()}};
    return *this;
}

InitialDownload& InitialDownload::AddMessage(bool unread, const std::string& title, const std::string& content,
    NotificationMessageModel::NotificationAction action)
{
    return AddMessage(unread, {{"title", title}, {"message", content}, {"action", int(action)}});
}

InitialDownload& InitialDownload::AddMessage(bool unread, const nlohmann::json& fields)
{
    // One counter serves both lists, so generated ids do not repeat.
    const int number = ++messages;
    nlohmann::json message{
        {"id", "test-msg-" + std::to_string(number)},
        {"type", 0},
        {"title", ""},
        {"message", ""},
        {"action", 0},
        {"action_label", ""},
        {"date", "2026-03-18 08:00:00"},
        {"read", !unread},
    };
    // Overrides the defaults, but the list is chosen by `unread` alone, even if `fields` sets
    // "read".
    if (fields.is_object()) message.update(fields);
    document["notifications"][unread ? "unread_notifications" : "read_notifications"].push_back(std::move(message));
    return *this;
}

InitialDownload& InitialDownload::Edit(const std::function<void(nlohmann::json&)>& change)
{
    change(document);
    return *this;
}

bool InitialDownload::Load(platform::engine::Application& app) const
{
    // Thrown early, since the lines below dereference all three.
    if (!Core::events || !Core::DataReceiverPool || !Core::DataReceiverPool->GameDataReceiver) {
        throw std::logic_error("the initial download needs a reset Core with its receivers");
    }
    Report report;
    // Declared after `report`, so it is destroyed before the object its callback points to.
    const auto heard = Core::events->Subscribe(EventSystems::Callback<&Report::OnReceived>(&report));
    Core::DataReceiverPool->GameDataReceiver->OnDataModelUpdate(GameDataInteractor::REQUEST_ID, Text());
    // Returns at once if the report came during the call above, as the condition is checked before
    // the first frame.
    PumpFramesUntil(app, [&report] { return report.success.has_value(); });
    // No report within the time bound counts as a failure too.
    return report.success.value_or(false);
}

} // namespace testsupport
