#pragma once

#include "squad/swap/SwapButton.h"

// Flips every plate between its positions face and its morale-and-condition face.
class PlateSwapButton : public SwapButton {
public:
    void ThrowSwapEvent() override;
};
