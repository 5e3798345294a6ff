/*
 * Keeps each usable plate's record in one of two lists, bound or free, and moves records between
 * them when the squad data changes. Start gathers the child plates into the free list, binds them
 * and subscribes to the squad events. Each refill hands the bound plates back, drops the dead ones
 * and binds again from the front of the free list. The lookups and sorts work on the bound list
 * alone, so their order is whatever the last refill or sort left, and a sort also changes which
 * plate the next refill hands out first.
 */
#include "squad/plates/PlayerPlateManager.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "platform/base/SafeSort.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "squad/models/TeamModel.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/plates/PlayerPlateStateBehavior.h"

#include <algorithm>

using platform::engine::GameObject;
using platform::engine::Ref;
using Position = PlayerModel::PlayerPosition;

namespace {

// Rules out the four values that mean no place on the pitch; everything else, the goalkeeper
// included, counts as in the field.
bool InField(Position p)
{
    return p != Position::UNDEFINED && p != Position::TUTORIAL_AUCTION && p != Position::BENCH
        && p != Position::NOT_CALLED;
}

// Null when the controller is gone or has no player. The lookups do not prune dead records first,
// so they test this result.
std::shared_ptr<PlayerModel> PlayerOf(const PlayerPlateManager::PlateCacheComponents& plate)
{
    return plate.plateController ? plate.plateController->GetPlayerModel() : nullptr;
}

} // namespace

void PlayerPlateManager::OnSingletonReady()
{
    // Plates reach the pool through this pointer when they are put down.
    Core::playerPlateManager = this;
    platesLoaded.clear();
    emptyPlates.clear();
}

void PlayerPlateManager::Start()
{
    GameObject& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        auto child = self.GetChild(i);
        if (!child) continue;
        // Every child goes dark first and only a fill lights it again, so a child that lacks one
        // of the four parts stays off and is not pooled.
        child->SetActive(false);
        PlateCacheComponents record{child, child->GetComponent<platform::gui::RectTransform>(),
            child->GetComponent<PlayerPlateController>(), child->GetComponent<PlayerPlateStateBehavior>()};
        if (record.IsAlive()) emptyPlates.push_back(record);
    }
    // The first fill bypasses RefillAndAnnounce, so no PlayerPlatesPoolUpdated is triggered here.
    FillPooledPlates();
    // The first subscription is assigned and the others are added to it, so this one has to come
    // first.
    subscriptions
        = Core::events->Subscribe(EventSystems::EventCallback<EventSystems::DataReceived::PlayerPurchased>::Calling(
            [this] { RefillAndAnnounce(); }, this));
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::EventCallback<EventSystems::DataReceived::PlayerSquadUpdated>::Calling(
            [this] { RefillAndAnnounce(); }, this)));
    subscriptions.Add(Core::events->Subscribe(
        EventSystems::EventCallback<EventSystems::DataReceived::AfterMatchUpdateDataRecieved>::Calling(
            [this] { RefillAndAnnounce(); }, this)));
    subscriptions.Add(Core::events->Subscribe(EventSystems::EventCallback<EventSystems::PlatesStartSwapping>::Calling(
        [this] { TogglePlatesInformation(); }, this)));
}

void PlayerPlateManager::RefillAndAnnounce()
{
    // Rebinding comes before the event so that listeners find the new players on the plates. The
    // plates themselves answer it by dropping their gesture and resetting their scale.
    FillPooledPlates();
    Core::events->Trigger(EventSystems::PlayerPlatesPoolUpdated{});
}

void PlayerPlateManager::ForgetDestroyedPlates()
{
    // Losing one of the four parts is enough to drop a record; the remaining records keep their
    // order.
    auto dead = [](const PlateCacheComponents& r) { return !r.IsAlive(); };
    platesLoaded.erase(std::remove_if(platesLoaded.begin(), platesLoaded.end(), dead), platesLoaded.end());
    emptyPlates.erase(std::remove_if(emptyPlates.begin(), emptyPlates.end(), dead), emptyPlates.end());
}

void PlayerPlateManager::FillPooledPlates()
{
    std::vector<std::shared_ptr<PlayerModel>> players;
    // Without a store or a team the player list stays empty, and the refill ends with every plate
    // switched off.
    if (IGameDataView* store = Core::GameDataView(); store != nullptr && store->GetTeam()) {
        for (const auto& player : store->GetTeam()->Players) {
            if (!player || player->CurrentPositionInField == Position::TUTORIAL_AUCTION) continue;
            // One plate per player object, even when the list holds it twice.
            if (std::find(players.begin(), players.end(), player) == players.end()) players.push_back(player);
        }
    }
    // Handing the bound plates back first means the prune that follows covers all records. The
    // loop below relies on that, since it uses the controller and the object unchecked.
    DeactivateAllPlates();
    ForgetDestroyedPlates();
    std::size_t next = 0;
    // Stops at whichever runs out first: with 20 plates and 23 players the last three players get
    // no plate, with 18 players two plates stay off.
    while (!emptyPlates.empty() && next < players.size()) {
        PlateCacheComponents record = emptyPlates.front();
        // The player is set before the plate is switched on, because enabling it runs a check that
        // asks for its player.
        record.plateController->FillWithPlayerData(players[next++]);
        record.plateObject->SetActive(true);
        platesLoaded.push_back(record);
        emptyPlates.erase(emptyPlates.begin());
    }
}

void PlayerPlateManager::DeactivateAllPlates()
{
    for (const auto& record : platesLoaded) {
        // A record whose object is gone still moves to the free list, where the next prune removes
        // it.
        if (record.plateObject) record.plateObject->SetActive(false);
        emptyPlates.push_back(record);
    }
    platesLoaded.clear();
}

PlayerPlateManager::PlateCacheComponents PlayerPlateManager::GetPlateWithController(
    const PlayerPlateController* controller) const
{
    for (const auto& record : platesLoaded) {
        // The null test keeps a null argument from matching a record whose controller has been
        // destroyed.
        if (controller != nullptr && record.plateController.Get() == controller) return record;
    }
    return {};
}

std::vector<std::shared_ptr<PlayerModel>> PlayerPlateManager::GetSelectedPlayers() const
{
    std::vector<std::shared_ptr<PlayerModel>> selected;
    for (const auto& record : platesLoaded) {
        // This reads the raw state, not IsSelected, so plates in drag mode count too: they also
        // stand at SELECTED.
        if (record.plateStateBehaviour
            && record.plateStateBehaviour->CurrentState == PlayerPlateStateBehavior::State::SELECTED) {
            // Plates without a player are skipped, so this list can be shorter than the one from
            // GetSelectedPlates.
            if (auto player = PlayerOf(record)) selected.push_back(player);
        }
    }
    return selected;
}

std::vector<Ref<PlayerPlateStateBehavior>> PlayerPlateManager::GetSelectedPlates() const
{
    std::vector<Ref<PlayerPlateStateBehavior>> selected;
    for (const auto& record : platesLoaded) {
        if (record.plateStateBehaviour
            && record.plateStateBehaviour->CurrentState == PlayerPlateStateBehavior::State::SELECTED) {
            selected.push_back(record.plateStateBehaviour);
        }
    }
    return selected;
}

std::vector<Ref<GameObject>> PlayerPlateManager::GetPlatesInField() const
{
    std::vector<Ref<GameObject>> plates;
    for (const auto& record : platesLoaded) {
        if (auto player = PlayerOf(record); player && InField(player->CurrentPositionInField)) {
            plates.push_back(record.plateObject);
        }
    }
    return plates;
}

std::vector<Ref<GameObject>> PlayerPlateManager::GetPlatesInBench() const
{
    std::vector<Ref<GameObject>> plates;
    for (const auto& record : platesLoaded) {
        if (auto player = PlayerOf(record); player && player->CurrentPositionInField == Position::BENCH) {
            plates.push_back(record.plateObject);
        }
    }
    return plates;
}

Ref<GameObject> PlayerPlateManager::GetTutorialSubstitutionPlate() const
{
    Ref<GameObject> pick;
    // Only a quality below 100 can be picked, and the strict comparison keeps the first of equals:
    // 70, 62, 62 gives the second plate. With no candidate the result is empty.
    int lowest = 100;
    for (const auto& record : platesLoaded) {
        auto player = PlayerOf(record);
        if (!player || !InField(player->CurrentPositionInField) || player->CurrentPositionInField == Position::GK)
            continue;
        if (player->Quality < lowest) {
            lowest = player->Quality;
            pick = record.plateObject;
        }
    }
    return pick;
}

Ref<GameObject> PlayerPlateManager::GetTutorialSubstitutionPlateSuggestion(Position position) const
{
    std::vector<PlateCacheComponents> bench;
    for (const auto& record : platesLoaded) {
        if (auto player = PlayerOf(record); player && player->CurrentPositionInField == Position::BENCH) {
            bench.push_back(record);
        }
    }
    // The first bench player who has the position among his natural ones wins, in list order and
    // whatever his quality.
    for (const auto& record : bench) {
        const auto& natural = PlayerOf(record)->Positions;
        if (std::find(natural.begin(), natural.end(), position) != natural.end()) return record.plateObject;
    }
    if (bench.empty()) return {};
    // Nobody fits, so the best bench player is offered; the stable sort keeps ties in list order,
    // and 64, 71, 71 gives the second plate.
    std::stable_sort(bench.begin(), bench.end(),
        [](const auto& a, const auto& b) { return PlayerOf(a)->Quality > PlayerOf(b)->Quality; });
    return bench.front().plateObject;
}

int PlayerPlateManager::PlatesPositionComparer(
    const PlateCacheComponents& firstItem, const PlateCacheComponents& secondItem)
{
    // A missing rect counts as height 0. The lower plate comes first: -120 against 40 gives -1.
    const float a = firstItem.plateRect ? firstItem.plateRect->AnchoredPosition().y : 0.0f;
    const float b = secondItem.plateRect ? secondItem.plateRect->AnchoredPosition().y : 0.0f;
    return a < b ? -1 : (a > b ? 1 : 0);
}

void PlayerPlateManager::SortAndDistributeSiblings()
{
    ForgetDestroyedPlates();
    std::stable_sort(platesLoaded.begin(), platesLoaded.end(),
        [](const auto& a, const auto& b) { return PlatesPositionComparer(a, b) < 0; });
    // Each plate in turn goes to the front of the siblings, so the last one handled ends up first.
    // Heights 10, 50, 90 become the sibling order 90, 50, 10, and the lowest plate is drawn over
    // the others.
    for (const auto& record : platesLoaded) record.plateObject->SetAsFirstSibling();
}

void PlayerPlateManager::ReorderPlatesByPosition(const platform::gui::RectTransform& movingPlate)
{
    ForgetDestroyedPlates();
    std::stable_sort(platesLoaded.begin(), platesLoaded.end(),
        [](const auto& a, const auto& b) { return PlatesPositionComparer(a, b) < 0; });
    const int count = int(platesLoaded.size());
    for (int i = 0; i < count; ++i) {
        if (platesLoaded[std::size_t(i)].plateRect.Get() == &movingPlate) {
            // The list runs from low to high and the siblings the other way: of five plates the
            // lowest, at 0, gets index 4 and the highest gets 0. Only the moved plate changes its
            // index.
            platesLoaded[std::size_t(i)].plateObject->SetSiblingIndex(count - 1 - i);
            return;
        }
    }
}

void PlayerPlateManager::SetPlatesBehaviour(int behaviour)
{
    // Free plates keep the behaviour they had; the number is cast to BehaviourType without a range
    // check.
    for (const auto& record : platesLoaded) {
        if (record.plateStateBehaviour) {
            record.plateStateBehaviour->SetBehaviourType(PlayerPlateStateBehavior::BehaviourType(behaviour));
        }
    }
}

void PlayerPlateManager::TogglePlatesInformation()
{
    // Free plates are toggled as well, since a toggle they missed would leave them out of step
    // with the bound ones.
    for (const auto* list : {&platesLoaded, &emptyPlates}) {
        for (const auto& record : *list) {
            if (record.plateController) record.plateController->ToggleInformation();
        }
    }
}
