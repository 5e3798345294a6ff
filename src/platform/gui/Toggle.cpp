/*
 * Keeps one on/off value, shows it through the graphic and settles it with the group. Clicks and
 * both setters end in Set, which may refuse to turn off the group's last toggle, ignores an
 * unchanged value, and then updates the mark, the group and the listeners in that order.
 */
#include "platform/gui/Toggle.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/ToggleGroup.h"

namespace platform::gui {

void Toggle::SetIsOn(bool value)
{
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    Set(value, false);
}

ToggleGroup* Toggle::Group() const
{
    return group.Get();
}

void Toggle::SetGroup(ToggleGroup* value)
{
    if (group) group->UnregisterToggle(*this);
    group = value;
    if (group) {
        group->RegisterToggle(*this);
        if (isOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool notify)
{
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last toggle on in a group that may not be empty stays on.
        if (!value && !group->allowSwitchOff && isOn) {
            bool othersOn = false;
            for (Toggle* other : group->ActiveToggles()) othersOn = othersOn || other != this;
            if (!othersOn) return;
        }
    }
    if (value == isOn) return;
    // Stored before the group hears of it: the toggles it turns off look for another one that is
    // on, and could refuse if this one did not count yet.
    isOn = value;
    ShowGraphic();
    if (isOn && group) group->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic()
{
    if (graphic) graphic->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::Awake()
{
    Selectable::Awake();
    if (!graphic) {
        auto mark = GetGameObject().Find("Background/Checkmark");
        if (!mark) mark = GetGameObject().Find("Checkmark");
        if (mark) graphic = mark->GetComponent<Graphic>();
    }
    // Selectable::Awake has already tried the toggle's own graphic, so this is the fallback.
    if (!targetGraphic) {
        if (auto background = GetGameObject().Find("Background")) targetGraphic = background->GetComponent<Graphic>();
    }
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy()
{
    if (group) group->UnregisterToggle(*this);
}

} // namespace platform::gui
