#pragma once

#include "platform/gui/Label.h"

#include <string>

// A label for a player's name in the auction room: what it is given is shown as the first
// name's initial and the surname, cropped.
class AuctionPlayerNameCroppedText : public platform::gui::Label {
public:
    void SetText(std::string value);
};
