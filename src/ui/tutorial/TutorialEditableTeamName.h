#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class RectTransform;
}
class EditableText;

// The club's name typed inside the tutorial: an editor of its own laid exactly over the club
// screen's name label. Saving names the club locally and moves the tutorial on; the server hears
// of the name only when the tutorial ends.
class TutorialEditableTeamName : public platform::engine::Component {
public:
    // The club screen's name label.
    platform::engine::Ref<EditableText> originalEditableText;
    platform::engine::Ref<EditableText> tutorialFakeEditableText;

    void Show();
    void SaveTeamName();

protected:
    void Awake() override;

private:
    platform::engine::Ref<platform::gui::RectTransform> rectTransform;
};
