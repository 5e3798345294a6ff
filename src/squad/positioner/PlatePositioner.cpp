/*
 * Lays the shared plates out on the pitch and in the grids beside it, and keeps their container
 * aligned with the viewer of the current screen. Awake finds the parts by name and subscribes to
 * the follow events; after a delay, Initialize applies the configuration, places the plates and
 * listens for pool changes. A viewer enters through SetContainerMeasures, which resizes the
 * container and runs configuration and placing again. Following is separate: open requests are
 * counted, and a routine moves the container while the count is above zero and for a few frames
 * after.
 */
#include "squad/positioner/PlatePositioner.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/CameraManager.h"
#include "core/locator/Core.h"
#include "core/settings/TutorialProgress.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineWait.h"
#include "platform/gui/RectTransform.h"
#include "platform/render/Affine.h"
#include "platform/tween/TweenManager.h"
#include "squad/areas/DropArea.h"
#include "squad/models/PlayerModel.h"
#include "squad/opponent/OpponentSquadController.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateHelper.h"

#include <algorithm>

using platform::engine::GameObject;
using platform::math::Vec2;
using Position = PlayerModel::PlayerPosition;

void PlatePositioner::Awake()
{
    Core::platePositioner = this;
    GameObject& self = GetGameObject();
    if (auto field = self.Find("Field")) fieldRect = field->GetComponent<platform::gui::RectTransform>();
    if (auto area = self.Find("Areas/GK")) gkArea = area->GetComponent<DropArea>();
    if (auto area = self.Find("Areas/Bench")) benchArea = area->GetComponent<DropArea>();
    if (auto area = self.Find("Areas/NotCalled")) notCalledArea = area->GetComponent<DropArea>();
    notCalledLabel = self.Find("NotCalledLabel");
    if (!opponentSquadContainer) opponentSquadContainer = self.Find("Opponent");
    if (!opponentSwapButton) opponentSwapButton = self.Find("OpponentSwapButton");
    // Comes after the container lookup because the controller is taken from that container.
    if (!opponentSquadController && opponentSquadContainer) {
        opponentSquadController = opponentSquadContainer->GetComponent<OpponentSquadController>();
    }
    if (auto plates = self.Find("Plates")) platesContainer = plates->GetComponent<platform::gui::RectTransform>();
    // Following its own rectangle means standing still: FollowViewer returns early until
    // SetContainerMeasures names a real viewer.
    followingFieldViewer = GetComponent<platform::gui::RectTransform>();
    using namespace EventSystems;
    // Swipes and the updating-state event feed the same request counter, so overlapping movements
    // keep the container following until the last of them ends.
    followEvents
        = Core::events->Subscribe(EventCallback<SwipeNavigationStarts>::Calling([this] { AddFollowRequest(); }, this));
    followEvents.Add(
        Core::events->Subscribe(EventCallback<SwipeNavigationEnds>::Calling([this] { RemoveFollowRequest(); }, this)));
    followEvents.Add(Core::events->Subscribe(Callback<&PlatePositioner::OnUpdatingStateChanged>(this)));
    if (auto areas = self.Find("Areas")) {
        for (const auto& area : areas->GetComponentsInChildren<DropArea>(true)) area->platesContainer = platesContainer;
    }
}

void PlatePositioner::OnDestroy()
{
    followEvents.Reset();
    UnsubscribePlatesPoolUpdated();
}

void PlatePositioner::Start()
{
    // If a viewer sets a configuration during this wait, Initialize applies that one again, since
    // it reads currentConfigurationType only when it runs.
    platform::tween::TweenManager::Current().DelayedCall(this, INITIALIZE_DELAY, [this] { Initialize(); });
}

const PlatePositioner::Configuration& PlatePositioner::Current() const
{
    // Static, so the returned reference stays valid. A type absent from the map gets the struct's
    // defaults: drag and drop, reserves shown, no opponent.
    static const Configuration fallback;
    auto found = configurations.find(currentConfigurationType);
    return found != configurations.end() ? found->second : fallback;
}

void PlatePositioner::Initialize()
{
    ApplyCurrentFieldConfiguration();
    PlaceAllPlatesInField(true);
    SubscribePlatesPoolUpdated();
}

void PlatePositioner::SubscribePlatesPoolUpdated()
{
    // Initialize is public and may run again; the flag keeps that from subscribing a second time
    // until Unsubscribe clears it.
    if (subscribedToPlayerPoolUpdates) return;
    subscribedToPlayerPoolUpdates = true;
    poolUpdated = Core::events->Subscribe(EventSystems::EventCallback<EventSystems::PlayerPlatesPoolUpdated>::Calling(
        [this] { PlaceAllPlatesInField(true); }, this));
}

void PlatePositioner::UnsubscribePlatesPoolUpdated()
{
    subscribedToPlayerPoolUpdates = false;
    poolUpdated.Reset();
}

// Leaves the sibling order of the plates as it is, unlike Initialize and pool updates, which also
// sort them.
void PlatePositioner::SetConfiguration(ConfigType type)
{
    currentConfigurationType = type;
    ApplyCurrentFieldConfiguration();
    PlaceAllPlatesInField(false);
}

void PlatePositioner::ApplyCurrentFieldConfiguration()
{
    const bool reserves = Current().notCalledAreaVisible;
    if (notCalledArea) notCalledArea->GetGameObject().SetActive(reserves);
    if (notCalledLabel) notCalledLabel->SetActive(reserves);
    const bool opponent = Current().opponentSquadAvailable;
    // The overlay is shut down while its container is still in its previous state, and refreshed
    // further down only after the container has been activated.
    if (!opponent && opponentSquadController) opponentSquadController->DisableOpponentSquad();
    if (opponentSquadContainer) opponentSquadContainer->SetActive(opponent);
    if (opponentSwapButton) opponentSwapButton->SetActive(opponent);
    if (opponent && opponentSquadController) opponentSquadController->UpdateUI();
}

void PlatePositioner::PlaceAllPlatesInField(bool recalculateDepth)
{
    PlayerPlateManager* manager = Core::playerPlateManager.Get();
    if (manager == nullptr) return;
    for (DropArea* area : {gkArea.Get(), benchArea.Get(), notCalledArea.Get()}) {
        if (area == nullptr) continue;
        // The lists are emptied first because the placing below adds the plates afresh. Measures
        // are cached here, once per pass, before any plate goes in.
        area->RemoveAllPlatesFromList();
        area->CreateMeasuresCache();
    }
    // A copy: placing may not change the list, but a plate's area may refill it.
    const auto plates = manager->GetLoadedPlates();
    for (const auto& plate : plates) PlacePlateInField(plate);
    // After placing, so the drawing order follows where the plates now stand.
    if (recalculateDepth) manager->SortAndDistributeSiblings();
}

// Puts one plate where its player's position says. A dead plate, or one without a player, is left
// untouched, including its visibility.
void PlatePositioner::PlacePlateInField(const PlayerPlateManager::PlateCacheComponents& plate)
{
    if (!plate.IsAlive()) return;
    const auto& player = plate.plateController->GetPlayerModel();
    if (!player) return;
    const auto behaviour = Current().platesBehaviour;
    plate.plateStateBehaviour->SetBehaviourType(behaviour);
    // Each placing resets the selection: under TRAINING the plates begin unselected, under the
    // other two configurations selected.
    if (behaviour == PlayerPlateStateBehavior::BehaviourType::SELECT_UNSELECT) {
        plate.plateStateBehaviour->Unselect(false);
    } else {
        plate.plateStateBehaviour->Select(false);
    }
    // A plate bound for a missing or inactive grid is hidden with it. Under LIVE_FORMATION, for
    // example, the reserves' area is switched off, so a NOT_CALLED player's plate goes dark
    // instead of being added.
    auto intoGrid = [&](DropArea* area) {
        if (area == nullptr || !area->GetGameObject().ActiveInHierarchy()) {
            plate.plateObject->SetActive(false);
            return;
        }
        plate.plateObject->SetActive(true);
        area->AddPlateToList(plate);
    };
    switch (player->CurrentPositionInField) {
    case Position::GK:
        intoGrid(gkArea.Get());
        break;
    case Position::BENCH:
        intoGrid(benchArea.Get());
        break;
    case Position::NOT_CALLED:
        intoGrid(notCalledArea.Get());
        break;
    // This position has no place on the pitch or in a grid, so the plate is only hidden.
    case Position::TUTORIAL_AUCTION:
        plate.plateObject->SetActive(false);
        break;
    default:
        // Outfield players stand freely, so the plate is released from any grid it was in before.
        plate.plateController->SetSortableArea(nullptr);
        plate.plateController->SetFieldRect(fieldRect);
        if (fieldRect) {
            // The same computed point serves as the plate's position and as its position before a
            // drag, so the two agree from the start. Without a field rectangle the plate is shown
            // where it already stood.
            const auto at = PlayerPlateHelper::GetPlatePositionRelativeToParent(player->FieldCoordinate, *fieldRect);
            plate.plateRect->SetAnchoredPosition(at);
            plate.plateController->SetPositionBeforeDrag(at);
        }
        plate.plateObject->SetActive(true);
        break;
    }
    // Reached after every case, so plates in a grid get the field rectangle too.
    plate.plateController->SetFieldRect(fieldRect);
}

void PlatePositioner::TogglePlatesInformation()
{
    if (Core::playerPlateManager) Core::playerPlateManager->TogglePlatesInformation();
}

void PlatePositioner::OnUpdatingStateChanged(const EventSystems::PlatePositionerUpdatingStateChanged& e)
{
    if (e.shouldUpdate) {
        AddFollowRequest();
    } else {
        RemoveFollowRequest();
    }
}

void PlatePositioner::AddFollowRequest()
{
    // A new routine on every rise from none, even while an old one still runs its idle frames.
    if (updatePositionEventsReceived++ == 0) StartRoutine(UpdatePositionConstantly());
}

void PlatePositioner::RemoveFollowRequest()
{
    // Held at zero so that an unmatched close is harmless: at -1 the next AddFollowRequest would
    // not see zero and would start no routine.
    updatePositionEventsReceived = std::max(0, updatePositionEventsReceived - 1);
}

platform::engine::Routine PlatePositioner::UpdatePositionConstantly()
{
    int idleFrames = 0;
    while (idleFrames <= MAX_IDLE_FRAMES) {
        FollowViewer();
        // Only frames without an open request count towards the end, and the count is not reset
        // when a request reopens.
        if (updatePositionEventsReceived == 0) ++idleFrames;
        co_await platform::engine::NextFrame();
    }
}

// Moves the container so that its pivot lands on the viewer's pivot, whatever parents the two
// have.
void PlatePositioner::FollowViewer()
{
    auto* container = GetComponent<platform::gui::RectTransform>().Get();
    auto* viewer = followingFieldViewer.Get();
    if (container == nullptr || viewer == nullptr || viewer == container) return;
    // Pivot onto pivot in world space, moved through the parent's inverse so scale is honoured.
    const Vec2 target = viewer->LocalToWorld().Apply({0.0f, 0.0f});
    const Vec2 now = container->LocalToWorld().Apply({0.0f, 0.0f});
    platform::render::Affine toParent{};
    const auto* parent = container->ParentRect();
    // A parent whose transform cannot be inverted, such as one scaled to zero, leaves the
    // container where it is.
    if (parent == nullptr || !parent->LocalToWorld().Invert(toParent)) return;
    // The gap is a difference of two points, so it is converted as a vector, without the parent's
    // translation. Under a parent scaled by 2, a world gap of 10 becomes a move of 5.
    const Vec2 delta = toParent.ApplyVector({target.x - now.x, target.y - now.y});
    const Vec2 at = container->AnchoredPosition();
    container->SetAnchoredPosition({at.x + delta.x, at.y + delta.y});
}

// The order matters. Pivot and size come before SetConfiguration, whose placing reads the field
// rectangle and caches the areas' measures, and before FollowViewer, which lines up the pivots.
// That last call aligns the container at once, without needing an open follow request.
void PlatePositioner::SetContainerMeasures(platform::gui::RectTransform& viewer, ConfigType type)
{
    SetVisibility(true);
    followingFieldViewer = platform::engine::Ref<platform::gui::RectTransform>(&viewer);
    if (auto container = GetComponent<platform::gui::RectTransform>()) {
        container->SetPivot(viewer.Pivot());
        container->SetSizeWithCurrentAnchors(0, viewer.Size().x);
        container->SetSizeWithCurrentAnchors(1, viewer.Size().y);
    }
    SetConfiguration(type);
    FollowViewer();
}

// Switches the field camera as a whole; the plates' own active flags stay unchanged.
void PlatePositioner::SetVisibility(bool visible)
{
    if (Core::cameraManager && Core::cameraManager->FieldCamera) Core::cameraManager->FieldCamera->SetEnabled(visible);
}
