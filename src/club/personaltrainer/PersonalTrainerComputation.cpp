/*
 * Previews a player's raises as a slider moves. SetPlayerModel comes first: it keeps the original,
 * makes a separate preview player and draws the raise table. Slider moves go through MoveSliderTo,
 * which clamps the position, updates the stars and has BoostPlayer rebuild the preview from the
 * original and report it with its price. The table stays fixed between players, so stepping back
 * and forward again gives the same raises.
 */
#include "club/personaltrainer/PersonalTrainerComputation.h"

#include "club/personaltrainer/IPersonalTrainerComputationCallback.h"
#include "platform/engine/Random.h"
#include "squad/models/PlayerModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MAX_SKILL = 100;

} // namespace

// Returns a reference, so callers both read and assign through it. Row 10 and any index out of
// range give Strength.
int& PersonalTrainerComputation::SkillOf(PlayerModel& player, int skillIndex)
{
    // The rows' own order, not that of PlayerSkill.
    switch (skillIndex) {
    case 0:
        return player.Goalkeeper;
    case 1:
        return player.Attack;
    case 2:
        return player.Shooting;
    case 3:
        return player.FreeKick;
    case 4:
        return player.Mentality;
    case 5:
        return player.Passing;
    case 6:
        return player.Heading;
    case 7:
        return player.Speed;
    case 8:
        return player.Stamina;
    case 9:
        return player.Defense;
    default:
        return player.Strength;
    }
}

void PersonalTrainerComputation::SetPlayerModel(std::shared_ptr<PlayerModel> player)
{
    if (!player) return;
    originalPlayerModel = std::move(player);
    updatedPlayerModel = std::make_shared<PlayerModel>();
    // Only the Id is set here; the skills and Quality are filled by BoostPlayer, which this method
    // does not call.
    updatedPlayerModel->Id = originalPlayerModel->Id;
    ComputeSkillBoosts();
    ConfigureStars();
}

void PersonalTrainerComputation::ComputeSkillBoosts()
{
    // A quality outside 0..100 from the server must not give a negative step count.
    const int quality = std::clamp(originalPlayerModel->Quality, 0, MAX_SKILL);
    // Integer scaling from 0..100 to 0..50: quality 71 starts the slider at 35 and leaves 15
    // steps, and quality 100 leaves none.
    sliderInitialValue = sliderValue = quality * MAX_SLIDER_VALUE / 100;
    maxAllowedBoostSteps = MAX_SLIDER_VALUE - sliderInitialValue;
    for (auto& row : skillBoosts) row.assign(std::size_t(maxAllowedBoostSteps), 0);
    tmpCumulativeSkillBoost.fill(0);
    const int perStep = std::max(skillsToBoostByStep, 0);
    for (int i = 0; i < maxAllowedBoostSteps; ++i) {
        for (int j = 0; j < perStep; ++j) {
            // Goes round the skills in turn: at 3 per step, step 0 raises rows 0, 1 and 2, and
            // step 3 raises 9, 10 and then 0 again.
            const int k = (i * perStep + j) % SKILL_COUNT;
            skillBoosts[std::size_t(k)][std::size_t(i)] = GetRandomBoostValue();
        }
    }
}

int PersonalTrainerComputation::GetRandomBoostValue() const
{
    const float r = platform::engine::Random::Range(0.0f, 1.0f);
    // With limits 1 and 3, a draw of 0.2 gives 0.6, lifted to 1, and 0.9 gives 2.7, cut to 2.
    return int(std::trunc(std::max(float(minBoostValue), r * float(maxBoostValue))));
}

void PersonalTrainerComputation::MoveSliderTo(int value)
{
    sliderValue = std::clamp(value, sliderInitialValue, MAX_SLIDER_VALUE);
    ConfigureStars();
    BoostPlayer();
}

void PersonalTrainerComputation::OneStepForward()
{
    MoveSliderTo(sliderValue + 1);
}

void PersonalTrainerComputation::OneStepBackwards()
{
    MoveSliderTo(sliderValue - 1);
}

void PersonalTrainerComputation::Restart()
{
    MoveSliderTo(sliderInitialValue);
}

void PersonalTrainerComputation::OnBoostValueChanged()
{
    MoveSliderTo(sliderValue);
}

int PersonalTrainerComputation::StepsTaken() const
{
    // The upper bound also keeps BoostPlayer inside the rows, which hold maxAllowedBoostSteps
    // entries.
    return std::clamp(sliderValue - sliderInitialValue, 0, maxAllowedBoostSteps);
}

void PersonalTrainerComputation::BoostPlayer()
{
    if (!originalPlayerModel || !updatedPlayerModel) return;
    const int steps = StepsTaken();
    for (int k = 0; k < SKILL_COUNT; ++k) {
        const auto& row = skillBoosts[std::size_t(k)];
        int sum = 0;
        for (int i = 0; i < steps; ++i) sum += row[std::size_t(i)];
        tmpCumulativeSkillBoost[std::size_t(k)] = sum;
        // Adding to the original keeps repeated calls from piling up; 98 with a raise of 5 stops
        // at 100.
        SkillOf(*updatedPlayerModel, k) = std::min(SkillOf(*originalPlayerModel, k) + sum, MAX_SKILL);
    }
    UpdatePlayerAverage();
    if (!Callback) return;
    Callback->OnPlayerUpdated(updatedPlayerModel, GetCurrentPrice());
    // Tested first, so a player with no steps available reports the ceiling and not the floor.
    if (steps == maxAllowedBoostSteps) {
        Callback->CeilLimitReached();
    } else {
        Callback->CeilLimitUnreached();
        if (steps == 0) Callback->FloorLimitReached();
    }
}

void PersonalTrainerComputation::UpdatePlayerAverage()
{
    int sum = 0;
    for (int k = 0; k < SKILL_COUNT; ++k) sum += SkillOf(*updatedPlayerModel, k);
    updatedPlayerModel->Quality = sum / SKILL_COUNT;
}

int PersonalTrainerComputation::GetCurrentPrice() const
{
    // The last step of the slider is free: the count stops one short of the steps available.
    const int n = std::clamp(sliderValue - sliderInitialValue, 0, std::max(maxAllowedBoostSteps - 1, 0));
    int price = 0;
    for (int i = 0; i < n; ++i) {
        // Each step is cut to whole coins before adding. With 15 steps available, taking 2 sums
        // the curve at 0/15 and 1/15.
        price += int(std::trunc(hardCoinPriceByStep.Evaluate(float(i) / float(maxAllowedBoostSteps))));
    }
    return price;
}

void PersonalTrainerComputation::ConfigureStars()
{
    if (showOnStars) showOnStars(sliderValue);
}
