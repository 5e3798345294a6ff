#pragma once

#include "core/api/IInteractorCallback.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <deque>
#include <memory>
#include <optional>

namespace platform::gui {
class Dropdown;
}

class TeamInteractor;
class TeamModel;

// Shows one of the club's six tactics in a dropdown and sends the club update as soon as the
// user picks another value. A value the server refuses or never takes is put back and reported
// with a toast, so the dropdown never shows a tactic the server does not have.
class TeamTacticDropdownBehavior : public platform::engine::Component, public IInteractorCallback {
public:
    enum class Tactics : int {
        Intensity = 0,
        StyleOfPlay = 1,
        Pressure = 2,
        Tackling = 3,
        Shooting = 4,
        PlayingOffsideTrap = 5,
    };

    TeamTacticDropdownBehavior();
    ~TeamTacticDropdownBehavior() override;

    Tactics tactic = Tactics::Intensity;
    bool updateTeamOnChange = true;
    // The dropdown on this object when empty; its options are the tactic's values in order.
    platform::engine::Ref<platform::gui::Dropdown> dropdown;

    int GetValue() const;
    virtual void UpdateDropdownValue();
    virtual void ValueChanged(int position);

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    // The tactic's value in `team` (counted from 1), and its change.
    static int GetTactic(const TeamModel& team, Tactics tactic);
    static void SetTactic(TeamModel& team, Tactics tactic, int value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<TeamInteractor> teamInteractor;
    // The values of the updates still on its way, oldest first, and the last one the server took.
    std::deque<int> sentValues;
    int confirmedValue = 0;
};
