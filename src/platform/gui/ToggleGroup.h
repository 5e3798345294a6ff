#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {

class Toggle;

// At most one toggle on; with `allowSwitchOff` false, the one that is on stays on until another
// is turned on.
class ToggleGroup : public engine::Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    std::vector<engine::Ref<Toggle>> toggles;
};

} // namespace platform::gui
