#pragma once

#include "platform/engine/Component.h"
#include "platform/math/FloatCurve.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class IPersonalTrainerComputationCallback;
class PlayerModel;

// The personal trainer's raises: one table of random skill raises drawn per player, the slider
// position above the player's own level as the steps taken, and their price in hard coins.
class PersonalTrainerComputation : public platform::engine::Component {
public:
    static constexpr int MAX_SLIDER_VALUE = 50;
    static constexpr int SKILL_COUNT = 11;

    int skillsToBoostByStep = 3;
    platform::math::FloatCurve hardCoinPriceByStep{{{0.0f, 5.0f}, {1.0f, 40.0f}}};
    int minBoostValue = 1;
    int maxBoostValue = 3;
    // Shows the slider position on the screen's stars, a widget of the screen (bound to it).
    std::function<void(int sliderValue)> showOnStars;
    // The screen: held, not owned.
    IPersonalTrainerComputationCallback* Callback = nullptr;

    void SetPlayerModel(std::shared_ptr<PlayerModel> player);
    void OneStepForward();
    void OneStepBackwards();
    void Restart();
    void OnBoostValueChanged();
    void BoostPlayer();

    int GetCurrentPrice() const;
    const std::shared_ptr<PlayerModel>& GetUpdatedPlayer() const { return updatedPlayerModel; }
    const std::shared_ptr<PlayerModel>& GetOriginalPlayer() const { return originalPlayerModel; }
    int SliderValue() const { return sliderValue; }
    int SliderInitialValue() const { return sliderInitialValue; }
    int MaxAllowedBoostSteps() const { return maxAllowedBoostSteps; }

    // The skill of each row of the raise table.
    static int& SkillOf(PlayerModel& player, int skillIndex);

private:
    void ComputeSkillBoosts();
    int GetRandomBoostValue() const;
    void UpdatePlayerAverage();
    void ConfigureStars();
    void MoveSliderTo(int value);
    int StepsTaken() const;

    std::shared_ptr<PlayerModel> originalPlayerModel;
    std::shared_ptr<PlayerModel> updatedPlayerModel;
    int maxAllowedBoostSteps = 0;
    std::array<std::vector<int>, SKILL_COUNT> skillBoosts{};
    std::array<int, SKILL_COUNT> tmpCumulativeSkillBoost{};
    int sliderInitialValue = 0;
    int sliderValue = 0;
};
