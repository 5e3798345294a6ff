/*
 * Hands a screen's pitch rectangle and configuration to the shared plate positioner and shifts the
 * field camera's depth to match. A viewer flagged placeAtStart records itself in a static
 * reference and applies itself after a delay; others wait to be called. The start and finish
 * methods open and close one follow request through the same event, so they must be paired.
 */
#include "squad/positioner/FieldViewer.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/CameraManager.h"
#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"

void FieldViewer::Awake()
{
    rect = GetComponent<platform::gui::RectTransform>();
    if (!placeAtStart) return;
    startingFieldViewer = platform::engine::Ref<FieldViewer>(this);
    // This 0.5 s wait outlasts the positioner's own 0.2 s INITIALIZE_DELAY, so when both start
    // together its first placement comes before.
    platform::tween::TweenManager::Current().DelayedCall(
        this, START_DELAY, [this] { SetContainerMeasuresInPlatePositioner(); });
}

void FieldViewer::SetContainerMeasuresInPlatePositioner()
{
    PlatePositioner* positioner = Core::platePositioner.Get();
    if (positioner == nullptr || !rect) return;
    positioner->SetContainerMeasures(*rect, viewerType);
    // The starting viewer's screen may be hidden, so its active state overrides the camera enable
    // done inside SetContainerMeasures.
    if (startingFieldViewer.Get() == this) {
        positioner->SetVisibility(GetGameObject().ActiveInHierarchy());
        return;
    }
    positioner->SetVisibility(true);
    if (Core::cameraManager) Core::cameraManager->MoveFieldCameraToSpecialDepth();
}

void FieldViewer::SetInitialContainerMeasuresInPlatePositioner()
{
    if (FieldViewer* starting = startingFieldViewer.Get()) starting->SetContainerMeasuresInPlatePositioner();
    if (Core::cameraManager) Core::cameraManager->MoveFieldCameraToNormalDepth();
}

void FieldViewer::PlatePositionerStartUpdatePosition()
{
    Core::events->Trigger(EventSystems::PlatePositionerUpdatingStateChanged{true});
}

void FieldViewer::PlatePositionerFinishUpdatePosition()
{
    // Owned by the positioner, so the follow request it closes is closed even if this viewer goes.
    PlatePositioner* positioner = Core::platePositioner.Get();
    if (positioner == nullptr) return;
    platform::tween::TweenManager::Current().DelayedCall(positioner, PlatePositioner::INITIALIZE_DELAY,
        [] { Core::events->Trigger(EventSystems::PlatePositionerUpdatingStateChanged{false}); });
}
