#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "squad/plates/PlayerPlateManager.h"
#include "squad/plates/PlayerPlateStateBehavior.h"

#include <map>

class DropArea;
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class RectTransform;
}

// Places every bound plate: into the goalkeeper's, the bench's or the reserves' grid, or at its
// player's point on the pitch, and gives the plates the behaviour of the screen that shows them.
class PlatePositioner : public platform::engine::Component {
public:
    static constexpr float INITIALIZE_DELAY = 0.2f;

    enum class ConfigType : int { TEAM_FORMATION = 0, TRAINING = 1, LIVE_FORMATION = 2 };

    struct Configuration {
        PlayerPlateStateBehavior::BehaviourType platesBehaviour
            = PlayerPlateStateBehavior::BehaviourType::DRAG_AND_DROP;
        bool notCalledAreaVisible = true;
    };

    ConfigType currentConfigurationType = ConfigType::TEAM_FORMATION;
    std::map<ConfigType, Configuration> configurations{{ConfigType::TEAM_FORMATION, {}},
        {ConfigType::TRAINING, {PlayerPlateStateBehavior::BehaviourType::SELECT_UNSELECT, true}},
        {ConfigType::LIVE_FORMATION, {PlayerPlateStateBehavior::BehaviourType::DRAG_AND_DROP, false}}};

    void Initialize();
    void PlaceAllPlatesInField(bool recalculateDepth);
    void PlacePlateInField(const PlayerPlateManager::PlateCacheComponents& plate);
    void SetConfiguration(ConfigType type);
    void ApplyCurrentFieldConfiguration();
    void TogglePlatesInformation();
    void SubscribePlatesPoolUpdated();
    void UnsubscribePlatesPoolUpdated();
    DropArea* GKArea() const { return gkArea.Get(); }
    DropArea* BenchArea() const { return benchArea.Get(); }
    DropArea* NotCalledArea() const { return notCalledArea.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    const Configuration& Current() const;

    platform::engine::Ref<platform::gui::RectTransform> fieldRect;
    platform::engine::Ref<DropArea> gkArea;
    platform::engine::Ref<DropArea> benchArea;
    platform::engine::Ref<DropArea> notCalledArea;
    platform::engine::Ref<platform::engine::GameObject> notCalledLabel;
    platform::engine::Ref<platform::gui::RectTransform> platesContainer;
    bool subscribedToPlayerPoolUpdates = false;
    EventSystems::Subscription poolUpdated;
};
