/*
 * Shows the next opponent's line-up as an overlay on the user's own pitch. Calendar and
 * after-match events start FetchOpponentData, which asks the source for a team;
 * NextOpponentTeamCached then leads to UpdateUI, which fills and orders the plates. The swap event
 * only fades the overlay in or out and does not load anything. showingOpponentSquad holds which of
 * the two views is active, and the enable and disable methods rely on it to act once per change.
 * The opponent itself stays with Core::NextOpponentSource(), so it is fetched from there each
 * time.
 */
#include "squad/opponent/OpponentSquadController.h"

#include "core/assets/StreamingAssetsLoader.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/locator/INextOpponentSource.h"
#include "core/settings/TutorialProgress.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/opponent/OpponentPlayerPlateController.h"
#include "squad/swap/SwapButton.h"

#include <algorithm>

using platform::engine::Ref;
using platform::gui::CanvasGroup;
using Position = PlayerModel::PlayerPosition;

void OpponentSquadController::Awake()
{
    canvasGroup = GetComponent<CanvasGroup>();
    // The overlay starts transparent; EnableOpponentSquad fades it in later.
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    // Plates assigned beforehand are kept as they are; only an empty list is filled from the
    // children.
    if (opponentPlates.empty()) {
        for (auto& plate : GetGameObject().GetComponentsInChildren<OpponentPlayerPlateController>(true))
            opponentPlates.push_back(plate);
    }
    // The pitch and the own plates are the overlay's siblings on the line-up sheet.
    if (auto sheet = GetGameObject().Parent()) {
        if (!fieldRect) {
            if (auto field = sheet->Find("Field")) fieldRect = field->GetComponent<platform::gui::RectTransform>();
        }
        if (!currenTeamPlatesContainerCanvasGroup) {
            if (auto plates = sheet->Find("Plates"))
                currenTeamPlatesContainerCanvasGroup = plates->GetComponent<CanvasGroup>();
        }
    }
}

void OpponentSquadController::Start()
{
    namespace Data = EventSystems::DataReceived;
    // The first subscription is assigned and the following ones are added to it, so this one has
    // to stay first or it would replace the others.
    subscriptions = Core::events->Subscribe(
        EventSystems::EventCallback<Data::NextOpponentTeamCached>::Calling([this] { UpdateUI(); }, this));
    subscriptions.Add(Core::events->Subscribe(
        EventSystems::EventCallback<Data::CalendarDataReceived>::Calling([this] { FetchOpponentData(); }, this)));
    subscriptions.Add(Core::events->Subscribe(EventSystems::EventCallback<Data::AfterMatchUpdateDataRecieved>::Calling(
        [this] { FetchOpponentData(); }, this)));
    subscriptions.Add(
        Core::events->Subscribe(EventSystems::EventCallback<EventSystems::OpponentPlatesSwapping>::Calling(
            [this] {
                // One event serves both directions, so the flag decides which way the swap goes.
                if (showingOpponentSquad) {
                    DisableOpponentSquad();
                } else {
                    EnableOpponentSquad();
                }
            },
            this)));
    // Comes after the subscriptions because FetchOpponentData can raise NextOpponentTeamCached
    // right away when there is no next match, and UpdateUI must already be listening.
    FetchOpponentData();
}

void OpponentSquadController::OnDestroy()
{
    // The callbacks hold a raw this, so they must be released before the controller is gone.
    subscriptions.Reset();
}

void OpponentSquadController::FetchOpponentData()
{
    INextOpponentSource* source = Core::NextOpponentSource();
    if (source == nullptr) return;
    // Cleared ahead of the checks below, so the former opponent is dropped even when one of them
    // ends the method early.
    source->ClearNextOpponentTeam();
    if (!TutorialProgress::IsTutorialFinished()) {
        if (Core::streamingAssetsLoader) {
            // The file arrives later, so the callback is bound to this controller as its owner
            // instead of being passed bare.
            Core::streamingAssetsLoader->LoadJsonAsynch(TUTORIAL_FOLDER, TUTORIAL_RIVAL_FILE,
                platform::engine::BindToOwner(
                    this, [this](const std::string& json) { SetTutorialNextOponentTeam(json); }));
        }
        // The tutorial's rival comes from the file alone; the calendar is not consulted, even if
        // no loader was there.
        return;
    }
    if (!source->UserTeamHasCalendar()) return;
    const auto match = source->GetNextMatchToBePlayed();
    if (!match) {
        // With no match to play nothing will be fetched, so the event is raised here to make
        // UpdateUI run and close the overlay if no opponent is left.
        Core::events->Trigger(EventSystems::DataReceived::NextOpponentTeamCached{});
        return;
    }
    IGameDataView* store = Core::GameDataView();
    const auto& own = store != nullptr ? store->GetTeam() : nullptr;
    // The opponent is whichever side is not ours. With own id 5, a match of 5 against 9 and one of
    // 9 against 5 both fetch 9. While the own team is not known, atHome is false and the local
    // side is fetched.
    const bool atHome = own && match->localTeamId == own->Id;
    source->FetchNextOpponentTeam(atHome ? match->awayTeamId : match->localTeamId);
}

void OpponentSquadController::SetTutorialNextOponentTeam(const std::string& teamJson)
{
    // Looked up again because this runs after the load has finished, when the source may no longer
    // be there.
    if (INextOpponentSource* source = Core::NextOpponentSource()) source->SetTutorialNextOponentTeam(teamJson);
}

void OpponentSquadController::UpdateUI()
{
    INextOpponentSource* source = Core::NextOpponentSource();
    const auto opponent = source != nullptr ? source->GetNextOpponentTeam() : nullptr;
    // Losing the opponent closes an open overlay but leaves the plates' contents alone.
    if (!opponent) {
        if (showingOpponentSquad) DisableOpponentSquad();
        return;
    }
    std::vector<std::shared_ptr<PlayerModel>> eleven;
    for (const auto& player : opponent->Players) {
        // Whoever is neither on the bench nor left out counts as a starter. The order of Players
        // is kept and the number is not checked here.
        if (player && player->CurrentPositionInField != Position::BENCH
            && player->CurrentPositionInField != Position::NOT_CALLED)
            eleven.push_back(player);
    }
    if (eleven.empty()) return;
    // The smaller count bounds both lists: 11 starters with 9 plates fill 9, and 10 starters with
    // 11 plates fill 10.
    const std::size_t count = std::min(eleven.size(), opponentPlates.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!opponentPlates[i]) continue;
        // The pitch goes first, because FillWithPlayerData places the plate only when it has one.
        opponentPlates[i]->SetFieldRect(fieldRect);
        opponentPlates[i]->FillWithPlayerData(eleven[i]);
    }
    // Plates beyond a short eleven keep whom they showed; one that never showed anybody stays out
    // of sight rather than an empty card in the corner.
    for (const auto& plate : opponentPlates) {
        if (plate) plate->GetGameObject().SetActive(plate->GetPlayerModel() != nullptr);
    }
    // Sorting waits until the plates are filled, since filling is what moves them. It reorders
    // opponentPlates itself, so the next update may give a player a different plate.
    SortAndDistributeSiblings();
}

// Three-way by height, lower first: y of -120 against 80 gives -1. A plate without a rect counts
// as standing at 0.
int OpponentSquadController::PlatesPositionComparer(
    const OpponentPlayerPlateController& firstItem, const OpponentPlayerPlateController& secondItem)
{
    const float a = firstItem.Rect() != nullptr ? firstItem.Rect()->AnchoredPosition().y : 0.0f;
    const float b = secondItem.Rect() != nullptr ? secondItem.Rect()->AnchoredPosition().y : 0.0f;
    return a < b ? -1 : (a > b ? 1 : 0);
}

void OpponentSquadController::SortAndDistributeSiblings()
{
    // Empty references must go before the sort, whose comparison dereferences both plates.
    std::erase_if(opponentPlates, [](const auto& plate) { return !plate; });
    // Ascending by y, and each plate is then moved to the front of its siblings, which reverses
    // the order: heights -120, 0 and 80 end up as 80, 0, -120. The stable sort keeps plates of
    // equal height from changing places among themselves.
    std::stable_sort(opponentPlates.begin(), opponentPlates.end(),
        [](const auto& a, const auto& b) { return PlatesPositionComparer(*a, *b) < 0; });
    // The lower a plate stands, the later it is drawn.
    for (const auto& plate : opponentPlates) plate->GetGameObject().SetAsFirstSibling();
}

// Both groups fade over the same time, so one view gives way to the other in a single movement.
void OpponentSquadController::FadeOverlay(float overlayAlpha, float ownPlatesAlpha)
{
    SwapButton::FadeGroup(*this, canvasGroup, overlayAlpha, FADE_TIME);
    SwapButton::FadeGroup(*this, currenTeamPlatesContainerCanvasGroup, ownPlatesAlpha, FADE_TIME);
}

void OpponentSquadController::EnableOpponentSquad()
{
    INextOpponentSource* source = Core::NextOpponentSource();
    // Without an opponent the overlay stays closed and listeners hear nothing, so a swap request
    // has no effect until a team is there.
    if (showingOpponentSquad || source == nullptr || !source->GetNextOpponentTeam()) return;
    FadeOverlay(1.0f, DIMMED_PLATES_ALPHA);
    // Set before the listeners are called, so one that asks for another swap is taken as a request
    // to close.
    showingOpponentSquad = true;
    onOpponentSquadActivated.Invoke();
}

void OpponentSquadController::DisableOpponentSquad()
{
    // Repeated calls end here, which gives listeners one deactivation for each activation.
    if (!showingOpponentSquad) return;
    FadeOverlay(0.0f, 1.0f);
    showingOpponentSquad = false;
    onOpponentSquadDeactivated.Invoke();
}
