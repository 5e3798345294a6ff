#pragma once

#include "platform/gui/GridLayout.h"
#include "platform/gui/LayoutGroup.h"

namespace platform::gui {

// Children in equal cells; the settings are those of GridLayout.
class GridLayoutGroup : public LayoutGroup, public GridLayout {
public:
    void SetLayout() override;
    LayoutItem MeasureSelf() override;
};

} // namespace platform::gui
