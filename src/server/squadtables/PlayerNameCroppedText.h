#pragma once

#include "platform/gui/Label.h"

#include <string>

// A label for a player's name on a plate: what it is given is stored as the surname, cropped.
class PlayerNameCroppedText : public platform::gui::Label {
public:
    void SetText(std::string value);
};
