#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform::engine {
class GameObject;
}

// Switches the line-up screen between its alternative contents: the one at the dropdown's value
// is shown, every other hidden.
class AlignementViewDropdownBehaviour : public platform::engine::Component {
public:
    std::vector<platform::engine::Ref<platform::engine::GameObject>> contents;

    void OnDropdownValueChanged(int newValue);

protected:
    void Awake() override;
};
