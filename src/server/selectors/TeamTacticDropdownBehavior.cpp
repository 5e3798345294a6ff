/*
 * Keeps a dropdown and one tactic of the shared team in step, in both directions. A pick is
 * written into Core::GameData->Team at once and then sent through the interactor, whose answer
 * comes back through OnSuccess or OnError. Until then sentValues holds one entry for each update
 * in flight and confirmedValue holds the value to go back to, so answers are matched to updates
 * purely by their order. Team values count from 1 and dropdown positions from 0;
 * UpdateDropdownValue and ValueChanged do the shift.
 */
#include "server/selectors/TeamTacticDropdownBehavior.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Dropdown.h"
#include "server/gamedata/GameData.h"
#include "server/team/TeamInteractor.h"
#include "squad/models/TeamModel.h"
#include "ui/toast/ToastController.h"

TeamTacticDropdownBehavior::TeamTacticDropdownBehavior() = default;
TeamTacticDropdownBehavior::~TeamTacticDropdownBehavior() = default;

int TeamTacticDropdownBehavior::GetTactic(const TeamModel& team, Tactics tactic)
{
    switch (tactic) {
    case Tactics::Intensity:
        return int(team.Intensity);
    case Tactics::StyleOfPlay:
        return int(team.StyleOfPlay);
    case Tactics::Pressure:
        return int(team.Pressure);
    case Tactics::Tackling:
        return int(team.Tackling);
    case Tactics::Shooting:
        return int(team.Shooting);
    case Tactics::PlayingOffsideTrap:
        return int(team.PlayOffsideTrap);
    }
    // Reached only by a number outside the enumerators, since each case returns. 0 lies below the
    // values counted from 1.
    return 0;
}

void TeamTacticDropdownBehavior::SetTactic(TeamModel& team, Tactics tactic, int value)
{
    switch (tactic) {
    case Tactics::Intensity:
        team.Intensity = TeamModel::TacticalIntensity(value);
        break;
    case Tactics::StyleOfPlay:
        team.StyleOfPlay = TeamModel::TacticalStyleOfPlay(value);
        break;
    case Tactics::Pressure:
        team.Pressure = TeamModel::TacticalPressure(value);
        break;
    case Tactics::Tackling:
        team.Tackling = TeamModel::TacticalTackling(value);
        break;
    case Tactics::Shooting:
        team.Shooting = TeamModel::TacticalShooting(value);
        break;
    case Tactics::PlayingOffsideTrap:
        team.PlayOffsideTrap = TeamModel::TacticalPlayOffsideTrap(value);
        break;
    }
}

void TeamTacticDropdownBehavior::Awake()
{
    if (!dropdown) dropdown = platform::engine::Ref(GetGameObject().GetComponent<platform::gui::Dropdown>());
    if (dropdown) dropdown->onValueChanged.AddListener(this, [this](int position) { ValueChanged(position); });
    teamInteractor = std::make_unique<TeamInteractor>();
    UpdateDropdownValue();
}

void TeamTacticDropdownBehavior::OnDestroy()
{
    // The interactor is created in Awake, so it is null on an object destroyed before that.
    if (teamInteractor) teamInteractor->StopInteracting();
}

int TeamTacticDropdownBehavior::GetValue() const
{
    return dropdown ? dropdown->Value() : 0;
}

void TeamTacticDropdownBehavior::UpdateDropdownValue()
{
    if (!Core::GameData || !Core::GameData->Team) {
        Log::Warning("Unable to set dropdown values. Core team is null.");
        return;
    }
    // Showing a value must not send it.
    if (dropdown) dropdown->SetValueWithoutNotify(GetTactic(*Core::GameData->Team, tactic) - 1);
}

void TeamTacticDropdownBehavior::ValueChanged(int position)
{
    if (!Core::GameData || !Core::GameData->Team) {
        Log::Warning("Dropdown value changed, but unable to update team because is null.");
        return;
    }
    TeamModel& team = *Core::GameData->Team;
    // Read before SetTactic overwrites it, and only with nothing in flight: while updates are
    // pending the team holds an unanswered pick. Going from 2 to 3 and then to 4 keeps 2 here
    // until the first answer.
    if (sentValues.empty()) confirmedValue = GetTactic(team, tactic);
    SetTactic(team, tactic, position + 1);
    // With the flag off the pick stays in the local team and nothing is queued, because no answer
    // will follow.
    if (!updateTeamOnChange) return;
    // Queued before the call, so an answer given during UpdateTeam already finds its entry.
    sentValues.push_back(position + 1);
    teamInteractor->StartInteracting();
    teamInteractor->UpdateTeam(platform::engine::Ref<TeamTacticDropdownBehavior>(this));
}

void TeamTacticDropdownBehavior::OnSuccess()
{
    if (sentValues.empty()) return;
    confirmedValue = sentValues.front();
    sentValues.pop_front();
}

void TeamTacticDropdownBehavior::OnError(std::optional<ApiError>)
{
    if (Core::toastController) Core::toastController->ShowToast("generic_error");
    if (sentValues.empty()) return;
    sentValues.pop_front();
    // A later pick is still on its way; its own answer decides what is shown.
    if (!sentValues.empty() || !Core::GameData || !Core::GameData->Team) return;
    // With 2 confirmed and 3 and 4 sent, accepting 3 and refusing 4 empties the queue, puts the
    // team back to 3 and shows position 2.
    SetTactic(*Core::GameData->Team, tactic, confirmedValue);
    UpdateDropdownValue();
}
