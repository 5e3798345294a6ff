#include "platform/gui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Graphic.h"

namespace platform::gui {

void Selectable::SetInteractable(bool value)
{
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
    RefreshState();
}

void Selectable::RefreshState()
{
    State next = !IsInteractable() ? State::DISABLED : pressed ? State::PRESSED : State::NORMAL;
    if (next == state && stateShown) return;
    state = next;
    stateShown = true;
    if (transition) transition(*this, state);
}

} // namespace platform::gui
