#pragma once

#include "core/events/Subscription.h"

class PlayerModel;

namespace EventSystems {
struct PlayerPlateStopDraggin;
namespace DataReceived {
struct GameDataReceived;
struct PlayerRecoveryResultDataReceived;
struct TrainingResultDataReceived;
struct PlayerSold;
struct PlayerRenewed;
struct AfterMatchUpdateDataRecieved;
} // namespace DataReceived
} // namespace EventSystems

// How well the own club is prepared for its next match, from the fielded players' condition and
// morale, the trainings still required and the players out of position or unable to play, and
// the recovery consumables the fielded players would need. Recomputed whenever its inputs change.
class NextMatchPreparationUtility {
public:
    static constexpr int MAX_REQUIRED_TRAININGS = 4;
    static constexpr int MIN_REQUIRED_TRAININGS = 2;
    static constexpr float TRAINING_PERCENT = 0.25f;
    static constexpr float CONDITION_PERCENT = 0.3f;
    static constexpr float MORALE_PERCENT = 0.15f;
    static constexpr float PREPARATION_BONUS_PERCENT = 0.3f;
    static constexpr float BONUS_PERCENT_THRESHOLD = 0.6f;
    static constexpr float PENALTY_PERCENT = 0.02f;
    static constexpr float PLAYERS_CANT_PLAY_VALUE = 0.05f;
    static constexpr float CONDITION_LOW_THRESHOLD_PENALTY_VALUE = 40.0f;

    NextMatchPreparationUtility();

    bool MoreTrainingsRequired = false;
    float PlayersNotInProperPosition = 0;
    bool PlayersCantPlayNextMatch = false;
    float TotalFieldPlayersCondition = 0;
    float ConditionConsumiblesRequiredToFullyRest = 0;
    float TotalFieldPlayersMorale = 0;
    float MoraleConsumiblesRequiredToFullyBoost = 0;
    // Nominally 0 to 1 and not clamped: readers clamp for display.
    float ComputedNextMatchPreparationValue = 0;
    float InjuryConsumiblesRequiredToFullyRecover = 0;

    void ComputePreparationAndNotify();
    float CalculatePreparationValue();
    float CalculateTrainingPreparation(int remainingTrainings);
    // Always over eleven players, however many are fielded.
    static float CalculateConditionPreparation(float totalCondition);
    static float CalculateMoralePreparation(float totalMorale);
    static float CalculatePenaltyAmmount(float penaltyCount);
    void InitializeValues();
    void ComputeConditionConsumiblesToFullyRest(float currentCondition);
    void ComputeMoraleConsumiblesToFullyBoost(float currentMorale);
    void ComputeInjuryConsumiblesToFullyRecover(float playerInjuryPendingDays);

private:
    void OnGameData(const EventSystems::DataReceived::GameDataReceived& e);
    template <class E>
    void Recompute(const E&)
    {
        ComputePreparationAndNotify();
    }

    EventSystems::Subscription subscriptions;
};
