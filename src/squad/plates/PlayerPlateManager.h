#pragma once

#include "core/events/Subscription.h"
#include "core/locator/SceneSingleton.h"
#include "platform/engine/Ref.h"
#include "squad/models/PlayerModel.h"

#include <memory>
#include <vector>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class RectTransform;
}
class PlayerPlateController;
class PlayerPlateStateBehavior;

// The fixed pool of line-up plates: the direct children of its object. Binds one plate to each
// squad player, rebinds the pool when the squad changes, and keeps the drawing order so that a
// plate lower on the pitch covers the one above it.
class PlayerPlateManager : public SceneSingleton<PlayerPlateManager> {
public:
    struct PlateCacheComponents {
        platform::engine::Ref<platform::engine::GameObject> plateObject;
        platform::engine::Ref<platform::gui::RectTransform> plateRect;
        platform::engine::Ref<PlayerPlateController> plateController;
        platform::engine::Ref<PlayerPlateStateBehavior> plateStateBehaviour;

        bool IsEmpty() const { return !plateObject && !plateRect && !plateController && !plateStateBehaviour; }
        // All four parts still exist.
        bool IsAlive() const { return plateObject && plateRect && plateController && plateStateBehaviour; }
    };

    void FillPooledPlates();
    void DeactivateAllPlates();
    // The live list itself, without the records of plates destroyed since.
    std::vector<PlateCacheComponents>& GetLoadedPlates()
    {
        ForgetDestroyedPlates();
        return platesLoaded;
    }
    const std::vector<PlateCacheComponents>& GetEmptyPlates() const { return emptyPlates; }
    PlateCacheComponents GetPlateWithController(const PlayerPlateController* controller) const;
    std::vector<std::shared_ptr<PlayerModel>> GetSelectedPlayers() const;
    std::vector<platform::engine::Ref<PlayerPlateStateBehavior>> GetSelectedPlates() const;
    std::vector<platform::engine::Ref<platform::engine::GameObject>> GetPlatesInField() const;
    int GetNumberOfPlatesInField() const { return int(GetPlatesInField().size()); }
    std::vector<platform::engine::Ref<platform::engine::GameObject>> GetPlatesInBench() const;
    platform::engine::Ref<platform::engine::GameObject> GetTutorialSubstitutionPlate() const;
    platform::engine::Ref<platform::engine::GameObject> GetTutorialSubstitutionPlateSuggestion(
        PlayerModel::PlayerPosition position) const;
    static int PlatesPositionComparer(const PlateCacheComponents& firstItem, const PlateCacheComponents& secondItem);
    void SortAndDistributeSiblings();
    void ReorderPlatesByPosition(const platform::gui::RectTransform& movingPlate);
    void SetPlatesBehaviour(int behaviour);
    void TogglePlatesInformation();

protected:
    void OnSingletonReady() override;
    void Start() override;

private:
    void RefillAndAnnounce();
    // Drops the records of plates destroyed since the pool was built.
    void ForgetDestroyedPlates();

    std::vector<PlateCacheComponents> platesLoaded;
    std::vector<PlateCacheComponents> emptyPlates;
    EventSystems::Subscription subscriptions;
};
