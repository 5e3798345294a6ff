/*
 * Runs the live-match connection and turns the server's messages into bus events or manager calls.
 * Start hooks the handlers, and ConnectSocket remembers the match that Join announces once the
 * socket opens. Refresh messages are numbered on arrival, deserialized, and published in that
 * order, while errors and finishes go to the manager if its owner is still alive. Closing for an
 * application pause arms a flag, which the disconnect handler spends on one reconnection.
 */
#include "livematch/socket/LiveMatchSocket.h"

#include "competitions/matches/MatchModel.h"
#include "core/api/DeserializerPool.h"
#include "core/api/IDeserializer.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "livematch/records/LiveMatchSocketErrorModel.h"
#include "livematch/records/LiveMatchSocketFinishedModel.h"
#include "livematch/records/LiveMatchSocketSynchModel.h"
#include "livematch/socket/ILiveMatchManager.h"
#include "platform/net/SocketIoClient.h"

#include <nlohmann/json.hpp>

namespace {

// Must name the same events that StartListeningSocketEvents registers; one missing here would keep
// its handler after StopListeningSocketEvents.
constexpr const char* HANDLED_EVENTS[]
    = {"open", "match-refresh", "match-error", "match-finished", "match-finish", "disconnect", "error", "close"};

} // namespace

LiveMatchSocket::LiveMatchSocket() = default;

LiveMatchSocket::~LiveMatchSocket() = default;

// Pointer and owner are replaced together, because Manager() judges the pointer by this owner.
void LiveMatchSocket::SetManager(LiveMatchCore::ILiveMatchManager* manager, platform::engine::Owner owner)
{
    liveMatchManager = manager;
    managerOwner = std::move(owner);
}

LiveMatchCore::ILiveMatchManager* LiveMatchSocket::Manager() const
{
    return managerOwner.IsAlive() ? liveMatchManager : nullptr;
}

void LiveMatchSocket::Start()
{
    StartListeningSocketEvents();
}

void LiveMatchSocket::ConnectSocket(std::shared_ptr<MatchModel> matchToJoin)
{
    // While connected, the call is ignored and the earlier match stays, so changing to another
    // match needs a close first.
    if (socket && socket->IsConnected()) {
        return;
    }
    // Stored before connecting, so that Join finds the match when "open" is handled.
    matchToVisualize = std::move(matchToJoin);
    Log::DebugSocketInfo("[Live Socket] Connecting...");
    if (socket) {
        socket->Connect();
    }
}

void LiveMatchSocket::CloseSocket()
{
    // These checks make repeated requests harmless: "match-finished" and "match-finish" can both
    // ask for the close, and the second finds the socket closing or closed.
    if (!socket || !socket->IsConnected() || socket->IsClosing()) {
        return;
    }
    Log::DebugSocketInfo("[Live Socket] Closing socket...");
    socket->Close();
}

void LiveMatchSocket::CloseSocketOnApplicationPause()
{
    // Armed before the close, so the flag is already set when "disconnect" is handled.
    reconnectAfterDisconnection = true;
    CloseSocket();
}

void LiveMatchSocket::StartListeningSocketEvents()
{
    if (!socket) {
        return;
    }
    using platform::engine::BindToOwner;
    socket->On("open", BindToOwner(this, [this](const std::string&) { OnOpen(); }));
    socket->On("match-refresh", BindToOwner(this, [this](const std::string& payload) { OnMatchRefresh(payload); }));
    socket->On("match-error", BindToOwner(this, [this](const std::string& payload) { OnMatchError(payload); }));
    socket->On("match-finished", BindToOwner(this, [this](const std::string& payload) { OnMatchFinished(payload); }));
    socket->On("match-finish", BindToOwner(this, [this](const std::string&) { OnMatchFinish(); }));
    socket->On("disconnect", BindToOwner(this, [this](const std::string&) { OnDisconnect(); }));
    // The last two handlers only log and capture nothing, so they need no binding to this
    // component.
    socket->On(
        "error", [](const std::string& payload) { Log::DebugSocketInfo("[Live Socket] Socket error: " + payload); });
    socket->On("close", [](const std::string&) { Log::DebugSocketInfo("[Live Socket] Socket closed."); });
}

void LiveMatchSocket::StopListeningSocketEvents()
{
    if (!socket) {
        return;
    }
    for (const char* event : HANDLED_EVENTS) {
        socket->Off(event);
    }
}

void LiveMatchSocket::OnOpen()
{
    Log::DebugSocketInfo("[Live Socket] Socket connected.");
    const LiveMatchCore::ILiveMatchManager* manager = Manager();
    // A match whose final minute is stored is not joined again when the connection reopens.
    // Without a living manager the join still goes ahead.
    if ((manager && manager->IsFinishedEventReceived()) || !socket || !socket->IsConnected() || socket->IsClosing()) {
        return;
    }
    Join();
}

void LiveMatchSocket::Join()
{
    if (!matchToVisualize) {
        return;
    }
    // The enum's number is what the server receives, so renumbering the enum would change the
    // message.
    const int competitionType = static_cast<int>(matchToVisualize->CompetitionType);
    const nlohmann::json join{{"id", matchToVisualize->Id}, {"competition_type", competitionType}};
    socket->Emit("match-join", join.dump());
    Log::DebugSocketInfo(
        "[Live Socket] Match join emitted. ID: " + matchToVisualize->Id + " Type " + std::to_string(competitionType));
}

void LiveMatchSocket::OnMatchRefresh(const std::string& payload)
{
    // Leaves before a sequence number is taken: a counted chunk that never reached RaiseInOrder
    // would hold back all later ones.
    if (!Core::DeserializerPool || !Core::DeserializerPool->LiveMatchSocketSynchDeserializer) {
        return;
    }
    const std::uint64_t sequence = chunksReceived++;
    Core::DeserializerPool->LiveMatchSocketSynchDeserializer->Deserialize(payload,
        platform::engine::BindToOwner(this, [this, sequence](IDeserializer<LiveMatchSocketSynchModel>::Result result) {
            RaiseInOrder(sequence,
                result.model ? std::make_shared<LiveMatchSocketSynchModel>(std::move(*result.model)) : nullptr);
        }));
}

void LiveMatchSocket::RaiseInOrder(std::uint64_t sequence, std::shared_ptr<LiveMatchSocketSynchModel> chunk)
{
    // If chunk 1 is read before chunk 0, it waits under key 1 while chunksRaised is 0. Once chunk
    // 0 comes in, the loop raises 0, then 1, and stops because key 2 is absent.
    chunksRead[sequence] = std::move(chunk);
    for (auto next = chunksRead.find(chunksRaised); next != chunksRead.end(); next = chunksRead.find(chunksRaised)) {
        std::shared_ptr<LiveMatchSocketSynchModel> ready = std::move(next->second);
        // The entry is removed and the counter advanced before the event goes out, so a listener
        // that leads back here finds both up to date. The loop looks the next key up afresh for
        // the same reason.
        chunksRead.erase(next);
        ++chunksRaised;
        if (ready && Core::events) {
            Core::events->Trigger(EventSystems::DataReceived::LiveMatchDataReceived{std::move(ready)});
        }
    }
}

void LiveMatchSocket::OnMatchError(const std::string& payload)
{
    auto stop = platform::engine::BindToOwner(this, [this](IDeserializer<LiveMatchSocketErrorModel>::Result result) {
        std::string text;
        // The server's text is passed on only for codes that ShowsServerMessage accepts; otherwise
        // the manager gets an empty text.
        if (result.model && LiveMatchSocketErrorModel::ShowsServerMessage(result.model->ErrorCode)) {
            text = result.model->ErrorMessage;
        }
        Log::DebugSocketInfo("[Live Socket] Match error received: " + text);
        if (LiveMatchCore::ILiveMatchManager* manager = Manager()) {
            manager->StopMatchOnError(text);
        }
    });
    // Without a deserializer the same handler runs on a default result, so the manager is still
    // told to stop the match.
    if (!Core::DeserializerPool || !Core::DeserializerPool->LiveMatchSocketErrorDeserializer) {
        stop(IDeserializer<LiveMatchSocketErrorModel>::Result{});
        return;
    }
    Core::DeserializerPool->LiveMatchSocketErrorDeserializer->Deserialize(payload, std::move(stop));
}

void LiveMatchSocket::OnMatchFinished(const std::string& payload)
{
    // Once the final minute is stored, showing it ends the match, so this message is dropped and
    // the connection left as it is.
    if (const LiveMatchCore::ILiveMatchManager* manager = Manager(); manager && manager->IsFinishedEventReceived()) {
        return;
    }
    auto end = platform::engine::BindToOwner(this, [this](IDeserializer<LiveMatchSocketFinishedModel>::Result result) {
        if (LiveMatchCore::ILiveMatchManager* manager = Manager(); manager && result.model) {
            manager->EndMatch(result.model->WinnerId);
        }
        // Reached also when the payload could not be read or the manager is gone, so the
        // connection does not outlive the match.
        CloseSocket();
    });
    if (!Core::DeserializerPool || !Core::DeserializerPool->LiveMatchSocketFinishedDeserializer) {
        end(IDeserializer<LiveMatchSocketFinishedModel>::Result{});
        return;
    }
    Core::DeserializerPool->LiveMatchSocketFinishedDeserializer->Deserialize(payload, std::move(end));
}

// The match itself ends through "match-finished" or the showing of the minute carrying
// MATCH_ENDED; this message only says the server is done with the connection.
void LiveMatchSocket::OnMatchFinish()
{
    Log::DebugSocketInfo("[Live Socket] Match finish received.");
    CloseSocket();
}

void LiveMatchSocket::OnDisconnect()
{
    Log::DebugSocketInfo("[Live Socket] Socket disconnected.");
    if (reconnectAfterDisconnection && matchToVisualize) {
        // Cleared before connecting, so one pause leads to one reconnection and later disconnects
        // are not answered with another.
        reconnectAfterDisconnection = false;
        ConnectSocket(matchToVisualize);
    }
}
