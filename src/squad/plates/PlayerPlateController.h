#pragma once

#include "core/events/Subscription.h"
#include "core/sound/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec2.h"

#include <array>
#include <memory>
#include <vector>

class PlayerModel;
class DropArea;
class ImageLoader;
class PlayerPlateGlowAnimation;
class PlayerPlateStateBehavior;
namespace platform::engine {
class GameObject;
}
namespace EventSystems::DataReceived {
struct PlayerDataReceived;
}
namespace platform::gui {
class Image;
class Label;
class RectTransform;
} // namespace platform::gui
namespace platform::physics {
class Collider2D;
}
namespace platform::tween {
class Sequence;
}

// The card of one squad player on the line-up pitch. Drops write straight into the shared player
// models and hand the changed players to the line-up batch.
class PlayerPlateController : public platform::engine::Component {
public:
    static constexpr int MAX_PLATES_IN_FIELD = 11;
    static constexpr float TWEEN_HALF_DURATION = 0.1f;
    static constexpr float TWEEN_DURATION = 0.2f;
    static constexpr float PLATE_MAX_SCALE = 1.1f;

    enum StatusIcon : int {
        RED_CARD,
        YELLOW_CARD,
        INJURY,
        BAN,
        NO_CONTRACT,
        CANNOT_PLAY,
        MEDIUM_ALERT,
        HIGH_ALERT,
        ON_AUCTION,
        STATUS_ICON_COUNT,
    };

    // Found by their part names when the template leaves them empty.
    platform::engine::Ref<platform::gui::Label> playerNameText;
    platform::engine::Ref<platform::gui::Label> playerNumberFromRoles;
    platform::engine::Ref<platform::gui::Label> playerNumberFromConditionAndMorale;
    platform::engine::Ref<platform::gui::Label> playerQuality;
    platform::engine::Ref<platform::gui::Label> formationComponent;
    platform::engine::Ref<platform::gui::Image> moralArrow;
    platform::engine::Ref<platform::gui::Image> conditionBar;
    platform::engine::Ref<platform::gui::Image> primaryPattern;
    platform::engine::Ref<platform::gui::Image> secondaryPattern;
    // The pattern pictures over the two shirt layers; without a picture the layer keeps its shape.
    platform::engine::Ref<ImageLoader> primaryPatternImageLoader;
    platform::engine::Ref<ImageLoader> secondaryPatternImageLoader;
    platform::engine::Ref<platform::engine::GameObject> rolesFace;
    platform::engine::Ref<platform::engine::GameObject> moraleAndCondition;
    std::array<platform::engine::Ref<platform::engine::GameObject>, STATUS_ICON_COUNT> statusIcons{};
    // Found on the plate's own object when left empty; a plate may have none.
    platform::engine::Ref<PlayerPlateGlowAnimation> playerPlateGlowAnimation;
    Sound plateSwapSound;
    Sound plateCancelMovementSound;
    Sound buttonPressSound;
    std::uint32_t dropAreaMask = 0;
    std::uint32_t platesMask = 0;

    void FillWithPlayerData(const std::shared_ptr<PlayerModel>& playerModel);
    const std::shared_ptr<PlayerModel>& GetPlayerModel() const { return playerModel; }
    void ConfigureStatus();
    void DeactivateAllStatusIcons();
    bool HideStatusIcons();
    void ConfigureMoral();
    void ConfigureCondition();
    void ConfigureClubImageBackground();
    void ToggleInformation();
    void ToggleInformationContainers();
    void CalculateBeforeDragPosition();
    platform::math::Vec2 PositionBeforeDrag() const { return positionBeforeDrag; }
    void SetPositionBeforeDrag(platform::math::Vec2 position) { positionBeforeDrag = position; }
    void OnPlateDropChecks();
    bool HandlePlayerPlateOverlap();
    void HandleDroppableAreaOverlap();
    void ResetPosition();
    void PlaySubstitutionAnimation(PlayerPlateController& otherPlate);
    void StartGlowAnimation();
    void UpdatePlayerPositionInField(const DropArea& dropArea);
    void UpdateFieldCoordinates();
    void SetSortableArea(DropArea* area);
    DropArea* GetSortableArea() const;
    void SetFieldRect(const platform::engine::Ref<platform::gui::RectTransform>& pitch) { fieldRect = pitch; }
    void UpdateInteractable();
    void OnTinyDragDetectedAsAClick();
    // While lifted: marks the plate hovered as swap target and tells the areas what the plate covers.
    void TrackWhatLiesUnder();
    // Lets go of the hover marks and the areas when a lifted plate is put down.
    void ForgetWhatLiesUnder();
    static bool IsAvailable(const PlayerModel& player);
    void OnPlayerDataReceived(const EventSystems::DataReceived::PlayerDataReceived& e);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindParts();
    void BuildFlip();
    void ScalePlate(platform::gui::RectTransform& plate, float scale);
    // Slides to where the drag began, then takes its place in the drawing order.
    void MoveBackToStart(bool reenableInput);
    platform::math::Vec2 QueryCentre() const;

    std::shared_ptr<PlayerModel> playerModel;
    platform::engine::Ref<platform::gui::RectTransform> rect;
    platform::engine::Ref<platform::physics::Collider2D> attachedCollider;
    platform::engine::Ref<PlayerPlateStateBehavior> stateBehavior;
    platform::engine::Ref<platform::gui::RectTransform> fieldRect;
    platform::engine::Ref<DropArea> sortableAreaStoringMe;
    platform::engine::Ref<PlayerPlateController> hoveredPlate;
    std::vector<platform::engine::Ref<DropArea>> areasUnder;
    // Result buffers of the drop queries, made once per plate.
    std::array<platform::physics::Collider2D*, 2> plateOverlap{};
    std::array<platform::physics::Collider2D*, 5> areasOverlap{};
    // The flip between the two faces, built once and restarted.
    std::shared_ptr<platform::tween::Sequence> flipAnimation;
    float plateHalfWidth = 0.0f;
    platform::math::Vec2 positionBeforeDrag{};
    EventSystems::Subscription subscriptions;
};
