/*
 * Sets the object's local scale back to 1 by 1 each time its parent changes.
 */
#include "ui/layout/AvoidChangeScaleOnParentChange.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"

void AvoidChangeScaleOnParentChange::OnTransformParentChanged()
{
    if (auto rect = GetComponent<platform::gui::RectTransform>()) rect->SetLocalScale({1.0f, 1.0f});
}
