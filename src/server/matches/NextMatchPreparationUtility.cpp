/*
 * Rates the fielded players and the training still due as one preparation value, and adds up what
 * recovery would cost. Each subscribed event leads to ComputePreparationAndNotify, which resets
 * the public fields, gathers totals player by player, derives the value from them and announces
 * it. CalculatePreparationValue reads those totals, so it is meaningful only after the players
 * have been gone through.
 */
#include "server/matches/NextMatchPreparationUtility.h"

#include "club/recovery/PlayerRecoveryModel.h"
#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/GlobalConsts.h"
#include "core/time/DateUtils.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>

namespace {

using Position = PlayerModel::PlayerPosition;
using Steps = std::vector<PlayerRecoveryModel::RecoverPrice>;

const PlayerRecoveryModel* Recoveries()
{
    return Core::GameData ? Core::GameData->PlayerRecoveries.get() : nullptr;
}

// The member pointer chooses which price list to read. The static empty list gives the returned
// reference something lasting to refer to when no recovery data is loaded, and the costs then stay
// at 0.
const Steps& StepsOf(Steps PlayerRecoveryModel::*list)
{
    static const Steps none;
    const auto* recoveries = Recoveries();
    return recoveries ? recoveries->*list : none;
}

int MatchesToday()
{
    const auto team = Core::GameData ? Core::GameData->Team : nullptr;
    if (!team || !Core::dateUtils) {
        return 0;
    }
    const auto& matches = team->Calendar().Matches;
    if (!matches) {
        return 0;
    }
    // Counts by scheduled day alone, whether or not a match has been played.
    return static_cast<int>(std::count_if(matches->begin(), matches->end(),
        [](const auto& match) { return match && Core::dateUtils->IsToday(match->Schedule); }));
}

} // namespace

NextMatchPreparationUtility::NextMatchPreparationUtility()
{
    // Without an event system nothing triggers a recomputation, and the fields change only through
    // direct calls.
    if (!Core::events) {
        return;
    }
    using namespace EventSystems;
    using namespace EventSystems::DataReceived;
    using Self = NextMatchPreparationUtility;
    subscriptions.Add(Core::events->Subscribe(Callback<&Self::OnGameData>(this)));
    subscriptions.Add(Core::events->Subscribe(Callback<&Self::Recompute<PlayerRecoveryResultDataReceived>>(this)));
    subscriptions.Add(Core::events->Subscribe(Callback<&Self::Recompute<TrainingResultDataReceived>>(this)));
    subscriptions.Add(Core::events->Subscribe(Callback<&Self::Recompute<PlayerSold>>(this)));
    subscriptions.Add(Core::events->Subscribe(Callback<&Self::Recompute<PlayerPlateStopDraggin>>(this)));
    subscriptions.Add(Core::events->Subscribe(Callback<&Self::Recompute<PlayerRenewed>>(this)));
    subscriptions.Add(Core::events->Subscribe(Callback<&Self::Recompute<AfterMatchUpdateDataRecieved>>(this)));
}

void NextMatchPreparationUtility::OnGameData(const EventSystems::DataReceived::GameDataReceived& e)
{
    // A failed load keeps the former values and sends no notification.
    if (e.Success) {
        ComputePreparationAndNotify();
    }
}

void NextMatchPreparationUtility::ComputePreparationAndNotify()
{
    InitializeValues();
    const auto team = Core::GameData ? Core::GameData->Team : nullptr;
    if (team) {
        for (const auto& player : team->Players) {
            // Only players on the field count; the bench and those not called are passed over.
            if (!player || player->CurrentPositionInField == Position::BENCH
                || player->CurrentPositionInField == Position::NOT_CALLED) {
                continue;
            }
            if (player->CanPlayNextMatch()) {
                // A condition below 40 counts as a deduction: 35 adds -5, while 40 adds the full
                // 40.
                TotalFieldPlayersCondition += player->Condition < CONDITION_LOW_THRESHOLD_PENALTY_VALUE
                    ? player->Condition - CONDITION_LOW_THRESHOLD_PENALTY_VALUE
                    : player->Condition;
                TotalFieldPlayersMorale += static_cast<float>(player->Moral);
                ComputeConditionConsumiblesToFullyRest(player->Condition);
                ComputeMoraleConsumiblesToFullyBoost(static_cast<float>(player->Moral));
                if (player->IsMediumAlertPosition()) {
                    // These are penalty points rather than a count of players: a medium alert
                    // weighs 1 and a high alert 2, so one of each makes 3.
                    PlayersNotInProperPosition += 1;
                } else if (player->IsHighAlertPosition()) {
                    PlayersNotInProperPosition += 2;
                }
            } else {
                // A player who cannot play adds no condition or morale, which lowers both
                // averages, as they are still taken over eleven.
                ComputeInjuryConsumiblesToFullyRecover(static_cast<float>(player->PendingInjuryDays));
            }
            // Tested for every fielded player. An injury alone does not set the flag; a pending
            // ban, a red card or an expired contract does, and one such player is enough.
            if (player->PendingBanDays > 0 || player->BannedDueToRedCard || player->ContractExpireYears <= 0) {
                PlayersCantPlayNextMatch = true;
            }
        }
    }
    // Must be stored before the event, whose listeners read it.
    ComputedNextMatchPreparationValue = CalculatePreparationValue();
    if (Core::events) {
        Core::events->Trigger(EventSystems::NextMatchPreparationUpdated{});
    }
}

float NextMatchPreparationUtility::CalculatePreparationValue()
{
    const auto team = Core::GameData ? Core::GameData->Team : nullptr;
    // Worked out before the early return because the call also sets MoreTrainingsRequired, which
    // has to be right even when the value is fixed by an unavailable player.
    const float training = CalculateTrainingPreparation(team ? team->RequiredTrainings : 0);
    if (PlayersCantPlayNextMatch) {
        return PLAYERS_CANT_PLAY_VALUE;
    }
    const float morale = CalculateMoralePreparation(TotalFieldPlayersMorale);
    const float condition = CalculateConditionPreparation(TotalFieldPlayersCondition);
    // Each part must reach 60% of its own share: 0.15 for training, 0.18 for condition and 0.09
    // for morale. One weak part loses the whole bonus.
    const bool bonus = training >= BONUS_PERCENT_THRESHOLD * TRAINING_PERCENT
        && condition >= BONUS_PERCENT_THRESHOLD * CONDITION_PERCENT
        && morale >= BONUS_PERCENT_THRESHOLD * MORALE_PERCENT;
    // With everything full and nobody out of position this gives 0.25 + 0.3 + 0.15 + 0.3 = 1.
    // Three penalty points take off 0.06.
    return training + condition + morale + (bonus ? PREPARATION_BONUS_PERCENT : 0.0f)
        - CalculatePenaltyAmmount(PlayersNotInProperPosition);
}

float NextMatchPreparationUtility::CalculateTrainingPreparation(int remainingTrainings)
{
    MoreTrainingsRequired = remainingTrainings > 0;
    // With fewer than two matches today the share is split over four trainings, otherwise over
    // two. One training left thus gives 0.1875 or 0.125, and more left than the divisor stops at
    // 0.
    const int share = MatchesToday() < 2 ? MAX_REQUIRED_TRAININGS : MIN_REQUIRED_TRAININGS;
    const float step = TRAINING_PERCENT / static_cast<float>(share);
    return std::max(0.0f, TRAINING_PERCENT - step * static_cast<float>(remainingTrainings));
}

// Takes the average as a percentage of the share: eleven players at 80 total 880, which gives
// 0.24. Morale works the same way with its own share.
float NextMatchPreparationUtility::CalculateConditionPreparation(float totalCondition)
{
    return totalCondition / 11.0f * CONDITION_PERCENT / 100.0f;
}

float NextMatchPreparationUtility::CalculateMoralePreparation(float totalMorale)
{
    return totalMorale / 11.0f * MORALE_PERCENT / 100.0f;
}

float NextMatchPreparationUtility::CalculatePenaltyAmmount(float penaltyCount)
{
    return penaltyCount * PENALTY_PERCENT;
}

// The totals and costs are added to player by player, so without this reset each recomputation
// would pile onto the last. The preparation value is not cleared here; it stays until the new one
// is assigned.
void NextMatchPreparationUtility::InitializeValues()
{
    MoreTrainingsRequired = false;
    PlayersNotInProperPosition = 0;
    PlayersCantPlayNextMatch = false;
    TotalFieldPlayersCondition = 0;
    ConditionConsumiblesRequiredToFullyRest = 0;
    TotalFieldPlayersMorale = 0;
    MoraleConsumiblesRequiredToFullyBoost = 0;
    InjuryConsumiblesRequiredToFullyRecover = 0;
}

// Takes the steps in list order, each once, until the condition reaches 100, and adds their prices
// to the total of all players. From 70, two steps of +20 priced 1 and 2 would cost 3, as 90 is not
// enough. If the list ends first, the cost is that of the whole list.
void NextMatchPreparationUtility::ComputeConditionConsumiblesToFullyRest(float currentCondition)
{
    for (const auto& step : StepsOf(&PlayerRecoveryModel::conditioPrices)) {
        if (currentCondition >= 100.0f) {
            break;
        }
        ConditionConsumiblesRequiredToFullyRest += static_cast<float>(step.price);
        currentCondition += step.increment;
    }
}

void NextMatchPreparationUtility::ComputeMoraleConsumiblesToFullyBoost(float currentMorale)
{
    for (const auto& step : StepsOf(&PlayerRecoveryModel::moralPrices)) {
        // The limit itself is not enough: a morale equal to it still takes another step.
        if (currentMorale > static_cast<float>(GlobalConsts::MORALE_MAX_RANGES.VeryGood)) {
            break;
        }
        MoraleConsumiblesRequiredToFullyBoost += static_cast<float>(step.price);
        currentMorale += step.increment;
    }
}

void NextMatchPreparationUtility::ComputeInjuryConsumiblesToFullyRecover(float playerInjuryPendingDays)
{
    for (const auto& step : StepsOf(&PlayerRecoveryModel::injuriesPrices)) {
        // Here the steps count down the days left. A player kept out for another reason, with no
        // injury days, costs nothing.
        if (playerInjuryPendingDays <= 0.0f) {
            break;
        }
        InjuryConsumiblesRequiredToFullyRecover += static_cast<float>(step.price);
        playerInjuryPendingDays -= step.increment;
    }
}
