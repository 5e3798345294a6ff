/*
 * Builds the live match object with its socket and manager, and hooks the tutorial's start
 * callback to that manager. AddManager comes first, as LinkTutorial needs the manager it returns.
 */
#include "server/livematch/LiveMatchSceneSetup.h"

#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "livematch/manager/LiveMatchManagerNew.h"
#include "livematch/socket/LiveMatchSocket.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/net/SocketIoClient.h"
#include "server/livematch/LiveMatchHost.h"
#include "ui/tutorial/TutorialManager.h"

#include <memory>
#include <string>

LiveMatchCore::LiveMatchManagerNew& LiveMatchSceneSetup::AddManager(platform::engine::Scene& scene)
{
    platform::engine::GameObject& object = scene.CreateRoot(MANAGER);
    auto& socket = object.AddComponent<LiveMatchSocket>();
    const std::string url = Core::configuration ? Core::configuration->GetSocketIOHostProd() : std::string();
    // With no address the component is still added but gets no client, so the manager's socket
    // pointer is valid either way.
    if (!url.empty()) {
        platform::net::SocketIoClient::Options options;
        options.url = url;
        socket.socket = std::make_unique<platform::net::SocketIoClient>(options);
    }
    auto& manager = object.AddComponent<LiveMatchCore::LiveMatchManagerNew>();
    // A plain pointer to a component on the same object; the host, in contrast, is shared.
    manager.liveMatchSocket = &socket;
    manager.host = std::make_shared<LiveMatchHost>();
    return manager;
}

void LiveMatchSceneSetup::LinkTutorial(LiveMatchCore::LiveMatchManagerNew& manager, TutorialManager& tutorial)
{
    // The lambda keeps a bare pointer to the manager, so the callback is bound to the manager as
    // its owner.
    tutorial.startTutorialMatch = platform::engine::BindToOwner(&manager, [live = &manager] {
        // A match already running is not opened a second time; starting follows in both cases.
        if (live->GetState() != LiveMatchCore::LiveMatchManagerNew::State::RUNNING) {
            live->OpenTutorialMatch();
        }
        live->StartTutorialMatch();
    });
}
