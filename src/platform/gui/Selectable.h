#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/IPointerDownHandler.h"
#include "platform/gui/IPointerUpHandler.h"

namespace platform::gui {

class Graphic;

// The base of every control: an interactable flag, combined with the canvas groups above it,
// and a transition hook told when the control looks normal, pressed or disabled.
class Selectable : public engine::Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State { NORMAL, PRESSED, DISABLED };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Own flag and every canvas group above.
    bool IsInteractable() const;
    State CurrentState() const { return state; }

    // The picture the transition works on, for hooks that tint or swap it.
    engine::Ref<Graphic> targetGraphic;
    std::function<void(Selectable&, State)> transition;

    void OnPointerDown(PointerEventData& pointer) override;
    void OnPointerUp(PointerEventData& pointer) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Canvas groups do not tell the controls below them: the state is checked again in the
    // first frame after any group changed, or after the control moved under other groups.
    void Update() override;
    void OnTransformParentChanged() override;
    void RefreshState();

private:
    bool StateCurrent() const;

    bool interactable = true;
    bool pressed = false;
    State state = State::NORMAL;
    bool stateShown = false;
    bool moved = false;
    std::uint64_t groupChangesSeen = 0;
};

} // namespace platform::gui
