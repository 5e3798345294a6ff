#pragma once

#include "core/events/Subscription.h"
#include "squad/swap/SwapButton.h"

// Shows or hides the opponent overlay; usable only once an opponent is known.
class OpponentSwapButton : public SwapButton {
public:
    void ShouldShowOpponentSwapButton();
    void ThrowSwapEvent() override;
    // Only with an opponent known.
    bool IsUsable() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    EventSystems::Subscription opponentCached;
};
