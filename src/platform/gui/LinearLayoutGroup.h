#pragma once

#include "platform/gui/LayoutGroup.h"
#include "platform/gui/LinearLayout.h"

namespace platform::gui {

// A row or column of children; the settings are those of LinearLayout.
class LinearLayoutGroup : public LayoutGroup, public LinearLayout {
public:
    void SetLayout() override;
    LayoutItem MeasureSelf() override;

protected:
    explicit LinearLayoutGroup(bool isVertical) { vertical = isVertical; }
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace platform::gui
