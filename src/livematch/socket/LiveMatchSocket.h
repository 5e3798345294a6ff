#pragma once

#include "platform/engine/Bind.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class LiveMatchSocketSynchModel;
class MatchModel;

namespace LiveMatchCore {
class ILiveMatchManager;
}

namespace platform::net {
class SocketIoClient;
}

// The client end of the live-match channel: joins the match on every "open", turns the server's
// messages into records on a worker and hands them to the live match manager or the bus.
class LiveMatchSocket : public platform::engine::Component {
public:
    LiveMatchSocket();
    ~LiveMatchSocket() override;

    // Set in the scene, with the connection address and settings of the deployment.
    std::unique_ptr<platform::net::SocketIoClient> socket;
    std::shared_ptr<MatchModel> matchToVisualize;
    bool reconnectAfterDisconnection = false;

    // The manager that owns this component; calls stop once `managerOwner` is gone.
    void SetManager(LiveMatchCore::ILiveMatchManager* manager, platform::engine::Owner managerOwner);

    void ConnectSocket(std::shared_ptr<MatchModel> matchToJoin);
    void CloseSocket();
    void CloseSocketOnApplicationPause();
    void StartListeningSocketEvents();
    void StopListeningSocketEvents();

protected:
    void Start() override;

private:
    void OnOpen();
    void OnMatchRefresh(const std::string& payload);
    void OnMatchError(const std::string& payload);
    void OnMatchFinished(const std::string& payload);
    void OnMatchFinish();
    void OnDisconnect();
    void Join();
    // Raises the chunks read so far in the order they arrived in; a chunk that could not be read
    // holds its place as null.
    void RaiseInOrder(std::uint64_t sequence, std::shared_ptr<LiveMatchSocketSynchModel> chunk);
    // The manager while it lives, else null.
    LiveMatchCore::ILiveMatchManager* Manager() const;

    LiveMatchCore::ILiveMatchManager* liveMatchManager = nullptr;
    platform::engine::Owner managerOwner;
    // Workers may finish chunks out of order.
    std::uint64_t chunksReceived = 0;
    std::uint64_t chunksRaised = 0;
    std::map<std::uint64_t, std::shared_ptr<LiveMatchSocketSynchModel>> chunksRead;
};
