/*
 * Works out whether a control looks normal, pressed or disabled and calls the transition hook when
 * that changes. Pointer events, enabling and SetInteractable lead to RefreshState, while Update
 * polls StateCurrent for a changed canvas group or a new parent. OnDisable clears stateShown, so
 * the next enable reports the state even if it is the same as before.
 */
#include "platform/gui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Graphic.h"

namespace platform::gui {

void Selectable::SetInteractable(bool value)
{
    // Rows set it on every redraw: the same value leaves a current state as it is.
    if (value == interactable && StateCurrent()) return;
    interactable = value;
    RefreshState();
}

bool Selectable::IsInteractable() const
{
    return interactable && CanvasGroup::On(GetGameObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData&)
{
    pressed = IsInteractable();
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    pressed = false;
    RefreshState();
}

void Selectable::Awake()
{
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    RefreshState();
}

void Selectable::OnDisable()
{
    pressed = false;
    state = State::NORMAL;
    stateShown = false;
}

void Selectable::Update()
{
    if (!StateCurrent()) RefreshState();
}

void Selectable::OnTransformParentChanged()
{
    moved = true;
}

bool Selectable::StateCurrent() const
{
    return stateShown && !moved && groupChangesSeen == CanvasGroup::Changes();
}

void Selectable::RefreshState()
{
    // Taken before the hook runs, so a group that the hook itself changes is noticed in the next
    // Update.
    groupChangesSeen = CanvasGroup::Changes();
    moved = false;
    State next = !IsInteractable() ? State::DISABLED : pressed ? State::PRESSED : State::NORMAL;
    if (next == state && stateShown) return;
    state = next;
    stateShown = true;
    if (transition) transition(*this, state);
}

} // namespace platform::gui
