#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"
#include "squad/models/PlayerModel.h"
#include "squad/plates/PlayerPlateManager.h"

#include <memory>
#include <vector>

namespace platform::gui {
class CanvasGroup;
class RectTransform;
} // namespace platform::gui
namespace platform::physics {
class Collider2D;
}
class PlayerPlateController;
namespace EventSystems {
struct PlayerPlateStartDraggin;
struct PlayerPlateEnterInArea;
} // namespace EventSystems

// A zone a lifted plate can be put down on. Grid areas (the goalkeeper, the bench, the reserves)
// keep their plates in cells ordered by the players' out-of-field order; pitch areas give the
// player their position and leave the plate where it was let go.
class DropArea : public platform::engine::Component {
public:
    static constexpr float TWEENS_TIME = 0.2f;
    // The highlights' part names, where the screen leaves them empty.
    static constexpr const char* RECOMMENDED_HIGHLIGHT = "Recommended";
    static constexpr const char* CURRENT_DROP_HIGHLIGHT = "Current";

    PlayerModel::PlayerPosition areaType = PlayerModel::PlayerPosition::UNDEFINED;
    bool isSortable = false;
    int columns = 1;
    int rows = 1;
    // The rectangle that holds the plates, against which the cells are computed.
    platform::engine::Ref<platform::gui::RectTransform> platesContainer;
    platform::engine::Ref<platform::gui::CanvasGroup> recomendedHighlight;
    platform::engine::Ref<platform::gui::CanvasGroup> currentDroppingHighlight;

    PlayerModel::PlayerPosition GetAreaType() const { return areaType; }
    bool IsSortable() const { return isSortable; }
    bool IsRecomended() const { return isRecomended; }
    bool IsCurrentDrop() const { return isCurrentDrop; }
    int GetMaxAllowedPlates() const { return isSortable ? columns * rows : -1; }
    int GetEmptySlots() const { return isSortable ? columns * rows - int(platesInside.size()) : -1; }
    const std::vector<PlayerPlateManager::PlateCacheComponents>& PlatesInside() const { return platesInside; }
    void AddPlateToList(const PlayerPlateManager::PlateCacheComponents& plate);
    void RemovePlateFromList(const PlayerPlateController* plateController);
    void RemoveAllPlatesFromList() { platesInside.clear(); }
    void CreateMeasuresCache();
    void ReorderPlates();
    static int ComparePlatesOrder(const PlayerPlateManager::PlateCacheComponents& firstPlate,
        const PlayerPlateManager::PlateCacheComponents& secondPlate);
    void HighlightAsRecomended();
    void UnHighlightAsRecomended();
    void HighlightAsCurrentDrop();
    void UnhighlightAsCurrentDrop();
    void SetVisible(bool visible);
    float Alpha() const { return alpha; }
    platform::math::Vec2 CellCenter(int row, int column) const;

    // A lifted plate starts or stops covering the area.
    void OnLiftedPlateEnter();
    void OnLiftedPlateExit();

    void OnStartDraggin(const EventSystems::PlayerPlateStartDraggin& e);
    void OnEnterInArea(const EventSystems::PlayerPlateEnterInArea& e);

protected:
    void Awake() override;
    void Start() override;

private:
    void FadeTo(float target, bool clearMarks);
    void FadeGroup(const platform::engine::Ref<platform::gui::CanvasGroup>& group, float target);

    std::vector<PlayerPlateManager::PlateCacheComponents> platesInside;
    std::vector<platform::math::Vec2> cellCenters;
    bool centersCalculated = false;
    bool isRecomended = false;
    bool isCurrentDrop = false;
    float alpha = 0.0f;
    platform::engine::Ref<platform::gui::RectTransform> rect;
    platform::engine::Ref<platform::gui::CanvasGroup> group;
    EventSystems::Subscription subscriptions;
};
