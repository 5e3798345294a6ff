#pragma once

namespace platform::engine {
class Scene;
}

namespace LiveMatchCore {
class LiveMatchManagerNew;
}

class TutorialManager;

// The live match manager's place in the main scene: its object with the live channel's socket,
// the host that reaches the store and the screens, and the tutorial's scripted match.
class LiveMatchSceneSetup {
public:
    static constexpr const char* MANAGER = "Live Match Manager";

    // The socket connects to the deployment's live channel; without one it stays unconnected
    // and a live match stops once its minutes do not come.
    static LiveMatchCore::LiveMatchManagerNew& AddManager(platform::engine::Scene& scene);
    // Continue on the tutorial's match step plays the scripted match, opening it first when no
    // screen has yet.
    static void LinkTutorial(LiveMatchCore::LiveMatchManagerNew& manager, TutorialManager& tutorial);
};
