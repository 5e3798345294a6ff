#pragma once

#include "platform/gui/IPointerClickHandler.h"
#include "platform/gui/Listeners.h"
#include "platform/gui/Selectable.h"

namespace platform::gui {

class ToggleGroup;

// An on/off switch; its `graphic` (a check mark) is shown while on. In a group, turning one on
// turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Listeners<bool> onValueChanged;
    engine::Ref<Graphic> graphic;

    bool IsOn() const { return isOn; }
    // Tells the listeners when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& pointer) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn = false;
    engine::Ref<ToggleGroup> group;
};

} // namespace platform::gui
