#include "squad/positioner/PlatePositioner.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/TutorialProgress.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"
#include "squad/areas/DropArea.h"
#include "squad/models/PlayerModel.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateHelper.h"

using platform::engine::GameObject;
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
    if (auto plates = self.Find("Plates")) platesContainer = plates->GetComponent<platform::gui::RectTransform>();
    if (auto areas = self.Find("Areas")) {
        for (const auto& area : areas->GetComponentsInChildren<DropArea>(true)) area->platesContainer = platesContainer;
    }
}

void PlatePositioner::Start()
{
    platform::tween::TweenManager::Current().DelayedCall(this, INITIALIZE_DELAY, [this] { Initialize(); });
}

const PlatePositioner::Configuration& PlatePositioner::Current() const
{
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
}

void PlatePositioner::PlaceAllPlatesInField(bool recalculateDepth)
{
    PlayerPlateManager* manager = Core::playerPlateManager.Get();
    if (manager == nullptr) return;
    for (DropArea* area : {gkArea.Get(), benchArea.Get(), notCalledArea.Get()}) {
        if (area == nullptr) continue;
        area->RemoveAllPlatesFromList();
        area->CreateMeasuresCache();
    }
    // A copy: placing may not change the list, but a plate's area may refill it.
    const auto plates = manager->GetLoadedPlates();
    for (const auto& plate : plates) PlacePlateInField(plate);
    // After placing, so the drawing order follows where the plates now stand.
    if (recalculateDepth) manager->SortAndDistributeSiblings();
}

void PlatePositioner::PlacePlateInField(const PlayerPlateManager::PlateCacheComponents& plate)
{
    if (!plate.IsAlive()) return;
    const auto& player = plate.plateController->GetPlayerModel();
    if (!player) return;
    const auto behaviour = Current().platesBehaviour;
    plate.plateStateBehaviour->SetBehaviourType(behaviour);
    if (behaviour == PlayerPlateStateBehavior::BehaviourType::SELECT_UNSELECT) {
        plate.plateStateBehaviour->Unselect(false);
    } else {
        plate.plateStateBehaviour->Select(false);
    }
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
    case Position::TUTORIAL_AUCTION:
        plate.plateObject->SetActive(false);
        break;
    default:
        plate.plateController->SetSortableArea(nullptr);
        plate.plateController->SetFieldRect(fieldRect);
        if (fieldRect) {
            const auto at = PlayerPlateHelper::GetPlatePositionRelativeToParent(player->FieldCoordinate, *fieldRect);
            plate.plateRect->SetAnchoredPosition(at);
            plate.plateController->SetPositionBeforeDrag(at);
        }
        plate.plateObject->SetActive(true);
        break;
    }
    plate.plateController->SetFieldRect(fieldRect);
}

void PlatePositioner::TogglePlatesInformation()
{
    if (Core::playerPlateManager) Core::playerPlateManager->TogglePlatesInformation();
}
