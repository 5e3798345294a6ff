#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/gui/IPointerClickHandler.h"
#include "platform/gui/Listeners.h"
#include "platform/gui/Selectable.h"

namespace platform::tween {
class Tween;
}

namespace platform::gui {

class Image;
class Label;

// A choice among options. The caption shows the chosen one; pressing opens the list: a clone of
// the inactive child named "Template", made from `listTemplate` as the child LIST_NAME, shown
// above everything with one row per option (built from `itemTemplate` into its "Content" child).
// A choice or a touch outside closes it: the list fades out, taking no more touches, and is
// destroyed when the fade ends; until then the dropdown does not open another.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct Option {
        std::string text;
        std::string sprite;
    };

    static constexpr const char* LIST_NAME = "Dropdown List";

    std::vector<Option> options;
    engine::Ref<Label> captionText;
    engine::Ref<Image> captionImage;
    // One row: a Toggle with an "Item Label" label and, optionally, an "Item Image" image.
    engine::Template itemTemplate;
    // What the "Template" child was built from: each open builds a fresh list from it.
    engine::Template listTemplate;
    // Seconds, on the unscaled clock.
    float fadeDuration = 0.15f;
    Listeners<int> onValueChanged;

    int Value() const { return value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return expanded; }
    // The list on screen, also while it fades out; empty when none.
    engine::Ref<engine::GameObject> ShownList() const { return list; }

    void OnPointerClick(PointerEventData& pointer) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    engine::Ref<engine::GameObject> BuildList();
    void DestroyList();

    int value = 0;
    bool expanded = false;
    engine::Ref<engine::GameObject> list;
    std::shared_ptr<tween::Tween> fade;
    engine::Ref<engine::GameObject> blocker;
};

} // namespace platform::gui
