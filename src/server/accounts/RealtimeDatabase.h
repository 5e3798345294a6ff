#pragma once

#include "core/locator/IRealtimeDatabase.h"
#include "platform/services/RealtimeDatabaseClient.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The client's one connection to the realtime database, through which the live auctions follow
// their end dates and bids. Made once a process; every start-up's Initialize opens it again on
// the same address. Without "realtime_database_url" in the settings there is no database: every
// operation does nothing, and the first one says so once.
class RealtimeDatabase : public IRealtimeDatabase {
public:
    using TokenSource = std::function<std::string()>;

    static constexpr const char* URL_SETTING = "realtime_database_url";

    // Opens the database named by the settings, keeping the open one when the address is the same;
    // without an address it leaves Database as it is.
    void Initialize();

    // The cloud sign-in's ID token, asked at every request; without one no token is sent.
    void SetIdTokenSource(TokenSource source);

    // Absent until Initialize found an address; may also be set.
    std::shared_ptr<Client> Database;

    void Read(std::string_view path, platform::engine::Owner owner, Client::SnapshotCallback done) override;
    ListenerId ListenValue(
        std::string_view path, platform::engine::Owner owner, Client::SnapshotCallback onValue) override;
    ListenerId ListenChild(std::string_view path, Client::ChildEvent event, platform::engine::Owner owner,
        Client::SnapshotCallback onChild) override;
    void RemoveListener(ListenerId id) override;

private:
    // The database, or none after saying once that there is none.
    Client* Open();

    std::string baseUrl;
    std::shared_ptr<TokenSource> idToken = std::make_shared<TokenSource>();
    bool saidAbsent = false;
};
