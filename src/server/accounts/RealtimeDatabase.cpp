/*
 * Keeps one client for the address in the settings and sends reads and listeners through it.
 * Initialize builds that client with hooks for the ID token, main-thread scheduling and parsing on
 * the task pool. Reads and new listeners pass through Open, which gives null while Database is
 * unset; a read is then dropped and a listener gets id 0.
 */
#include "server/accounts/RealtimeDatabase.h"

#include "core/log/Log.h"
#include "core/settings/ClientSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/TaskPool.h"

#include <utility>

void RealtimeDatabase::Initialize()
{
    const std::string url = ClientSettings::Load().GetText(URL_SETTING);
    if (url.empty()) {
        return;
    }
    // The same address keeps the open client, so listeners added to it stay reachable through
    // RemoveListener; a different address replaces it.
    if (Database != nullptr && url == baseUrl) {
        return;
    }
    Client::Options options;
    options.baseUrl = url;
    // The client outlives no start-up's token source: it asks the one set now at each request.
    options.idToken = [source = std::weak_ptr<TokenSource>(idToken)] {
        const auto held = source.lock();
        return held != nullptr && *held ? (*held)() : std::string();
    };
    options.schedule = Client::ScheduleOnMainThread(
        [] { return platform::engine::Application::Current().GetTime().UnscaledTime(); });
    options.parseOffMainThread = [](std::function<void()> work) {
        platform::engine::Application::Current().GetTaskPool().Post(std::move(work));
    };
    Database = Client::OnSharedHttpClient(std::move(options));
    baseUrl = url;
}

// Changes the function inside the shared holder, not the holder itself, so a client that is
// already open uses the new source at its next request.
void RealtimeDatabase::SetIdTokenSource(TokenSource source)
{
    *idToken = std::move(source);
}

RealtimeDatabase::Client* RealtimeDatabase::Open()
{
    if (Database == nullptr && !saidAbsent) {
        saidAbsent = true;
        Log::Warning("[RealtimeDatabase] No \"realtime_database_url\" in the settings: live auctions are not followed");
    }
    return Database.get();
}

void RealtimeDatabase::Read(std::string_view path, platform::engine::Owner owner, Client::SnapshotCallback done)
{
    if (Client* client = Open()) {
        client->Read(path, std::move(owner), std::move(done));
    }
}

RealtimeDatabase::ListenerId RealtimeDatabase::ListenValue(
    std::string_view path, platform::engine::Owner owner, Client::SnapshotCallback onValue)
{
    Client* client = Open();
    return client != nullptr ? client->ListenValue(path, std::move(owner), std::move(onValue)) : 0;
}

RealtimeDatabase::ListenerId RealtimeDatabase::ListenChild(
    std::string_view path, Client::ChildEvent event, platform::engine::Owner owner, Client::SnapshotCallback onChild)
{
    Client* client = Open();
    return client != nullptr ? client->ListenChild(path, event, std::move(owner), std::move(onChild)) : 0;
}

void RealtimeDatabase::RemoveListener(ListenerId id)
{
    // The Listen methods return 0 when there is no client, so 0 names no listener.
    if (Database != nullptr && id != 0) {
        Database->RemoveListener(id);
    }
}
