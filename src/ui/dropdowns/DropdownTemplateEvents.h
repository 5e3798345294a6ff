#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/backkey/IDismissable.h"

#include <string>

namespace platform::engine {
class Node;
}
namespace platform::gui {
class CanvasGroup;
class RectTransform;
} // namespace platform::gui

// On a dropdown's list template: every list the dropdown shows from it unfolds downwards while
// the dropdown's arrow turns over, sits on the back-key stack, and folds up again as soon as the
// dropdown starts to fade it out. The template itself stays still.
class DropdownTemplateEvents : public platform::engine::Component, public IDismissable {
public:
    static constexpr float TWEEN_DURATIONS = 0.2f;

    // The dropdown's "Arrow" when empty.
    platform::engine::Ref<platform::gui::RectTransform> dropArrow;

    // Puts one on a dropdown's list template.
    static void AddTo(platform::engine::Node& list);

    void AppearAnimation();
    void DissapearAnimation();
    // The back key only takes the list off the stack; the dropdown closes it.
    void Dismiss() override;
    bool CanDismissNow() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    platform::engine::Routine CanvasGroupChangesListener();
    void TurnArrowTo(float degrees);

    std::string objName;
    platform::engine::Ref<platform::gui::CanvasGroup> canvasGroup;
    float beforeCanvasAlpha = 1.0f;
    // From the appearance to the disappearance, while the arrow is turned over.
    bool shown = false;
};
