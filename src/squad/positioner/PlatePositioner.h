#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "squad/plates/PlayerPlateManager.h"
#include "squad/plates/PlayerPlateStateBehavior.h"

#include <map>

class DropArea;
namespace EventSystems {
struct PlatePositionerUpdatingStateChanged;
}
class OpponentSquadController;
namespace platform::engine {
class GameObject;
}
namespace platform::engine {
class Camera;
}
namespace platform::gui {
class RectTransform;
}

// Places every bound plate: into the goalkeeper's, the bench's or the reserves' grid, or at its
// player's point on the pitch, and gives the plates the behaviour of the screen that shows them.
class PlatePositioner : public platform::engine::Component {
public:
    static constexpr float INITIALIZE_DELAY = 0.2f;
    // Frames the follow routine keeps following once no request is open.
    static constexpr int MAX_IDLE_FRAMES = 4;

    enum class ConfigType : int { TEAM_FORMATION = 0, TRAINING = 1, LIVE_FORMATION = 2 };

    struct Configuration {
        PlayerPlateStateBehavior::BehaviourType platesBehaviour
            = PlayerPlateStateBehavior::BehaviourType::DRAG_AND_DROP;
        bool notCalledAreaVisible = true;
        bool opponentSquadAvailable = false;
    };

    ConfigType currentConfigurationType = ConfigType::TEAM_FORMATION;
    std::map<ConfigType, Configuration> configurations{
        {ConfigType::TEAM_FORMATION, {PlayerPlateStateBehavior::BehaviourType::DRAG_AND_DROP, true, true}},
        {ConfigType::TRAINING, {PlayerPlateStateBehavior::BehaviourType::SELECT_UNSELECT, true, false}},
        {ConfigType::LIVE_FORMATION, {PlayerPlateStateBehavior::BehaviourType::DRAG_AND_DROP, false, false}}};
    // The opponent overlay that configurations may offer: its container, its swap button and its
    // controller, found by name when left empty.
    platform::engine::Ref<platform::engine::GameObject> opponentSquadContainer;
    platform::engine::Ref<platform::engine::GameObject> opponentSwapButton;
    platform::engine::Ref<OpponentSquadController> opponentSquadController;

    void Initialize();
    void PlaceAllPlatesInField(bool recalculateDepth);
    void PlacePlateInField(const PlayerPlateManager::PlateCacheComponents& plate);
    void SetConfiguration(ConfigType type);
    void ApplyCurrentFieldConfiguration();
    // A screen that shows the pitch: the container takes the viewer's place and size and the
    // screen's configuration, and the plates are placed again.
    void SetContainerMeasures(platform::gui::RectTransform& viewer, ConfigType type);
    void SetVisibility(bool visible);
    void TogglePlatesInformation();
    // Follows the followed rectangle every frame while a request is open, and a few frames after.
    platform::engine::Routine UpdatePositionConstantly();
    int OpenFollowRequests() const { return updatePositionEventsReceived; }
    void AddFollowRequest();
    void RemoveFollowRequest();
    void SubscribePlatesPoolUpdated();
    void UnsubscribePlatesPoolUpdated();
    DropArea* GKArea() const { return gkArea.Get(); }
    DropArea* BenchArea() const { return benchArea.Get(); }
    DropArea* NotCalledArea() const { return notCalledArea.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const Configuration& Current() const;
    void FollowViewer();
    void OnUpdatingStateChanged(const EventSystems::PlatePositionerUpdatingStateChanged& e);

    platform::engine::Ref<platform::gui::RectTransform> fieldRect;
    platform::engine::Ref<DropArea> gkArea;
    platform::engine::Ref<DropArea> benchArea;
    platform::engine::Ref<DropArea> notCalledArea;
    platform::engine::Ref<platform::engine::GameObject> notCalledLabel;
    platform::engine::Ref<platform::gui::RectTransform> platesContainer;
    platform::engine::Ref<platform::gui::RectTransform> followingFieldViewer;
    bool subscribedToPlayerPoolUpdates = false;
    int updatePositionEventsReceived = 0;
    EventSystems::Subscription poolUpdated;
    EventSystems::Subscription followEvents;
};
