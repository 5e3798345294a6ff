/*
 * Keeps the registered toggles and turns the others off when one goes on. The loops that switch
 * toggles run over the copy from ActiveToggles, so listeners that register or unregister toggles
 * meanwhile do not disturb them.
 */
#include "platform/gui/ToggleGroup.h"

#include "platform/gui/Toggle.h"

namespace platform::gui {

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    for (const auto& t : toggles) {
        if (t.Get() == &toggle) return;
    }
    toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    // References that have gone empty are swept out along with the toggle.
    std::erase_if(toggles, [&](const engine::Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify)
{
    for (Toggle* other : ActiveToggles()) {
        if (other == &toggle) continue;
        if (notify) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const
{
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (const auto& t : toggles) {
        if (t && t->IsOn()) on.push_back(t.Get());
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    bool saved = allowSwitchOff;
    // Lifted for the loop, since Toggle::Set could otherwise keep the last toggle on.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) {
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = saved;
}

} // namespace platform::gui
