#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/gui/IPointerClickHandler.h"
#include "platform/gui/Listeners.h"
#include "platform/gui/Selectable.h"

namespace platform::gui {

class Image;
class Label;

// A choice among options. The caption shows the chosen one; pressing opens the list, the child
// named "Template" shown above everything with one row per option (built from `itemTemplate`
// into its "Content" child), and a touch outside closes it again.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct Option {
        std::string text;
        std::string sprite;
    };

    std::vector<Option> options;
    engine::Ref<Label> captionText;
    engine::Ref<Image> captionImage;
    // One row: a Toggle with an "Item Label" label and, optionally, an "Item Image" image.
    engine::Template itemTemplate;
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

    void OnPointerClick(PointerEventData& pointer) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);

    int value = 0;
    bool expanded = false;
    std::vector<engine::Ref<engine::GameObject>> rows;
    engine::Ref<engine::GameObject> blocker;
};

} // namespace platform::gui
