/*
 * Divides the container into columnCount by rowCount equal cells and anchors one child to each.
 * Apply runs once on Awake, so children added later need another call.
 */
#include "ui/layout/ResponsiveGridLayout.h"

#include "core/log/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"

#include <string>

void ResponsiveGridLayout::Awake()
{
    Apply();
}

void ResponsiveGridLayout::Apply()
{
    const auto& self = GetGameObject();
    // Rows are counted from the bottom: the top row is rowCount.
    int row = rowCount;
    int column = 0;
    int extra = 0;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        auto child = self.GetChild(i);
        if (!child) continue;
        auto element = child->GetComponent<platform::gui::LayoutElement>();
        // Such a child takes no cell and is not counted as extra.
        if (element && element->ignoreLayout) continue;
        auto rect = child->GetComponent<platform::gui::RectTransform>();
        // Row reaches 0 once the grid is full; this test also keeps zero counts out of the
        // divisions below.
        if (row <= 0 || columnCount <= 0 || !rect) {
            ++extra;
            continue;
        }
        const float columns = static_cast<float>(columnCount);
        const float rows = static_cast<float>(rowCount);
        // With 3 columns and 2 rows the first child has column 0 and row 2, so it spans 0 to 1/3
        // across and 1/2 to 1 upwards.
        rect->SetAnchorMin({static_cast<float>(column) / columns, static_cast<float>(row - 1) / rows});
        rect->SetAnchorMax({static_cast<float>(column + 1) / columns, static_cast<float>(row) / rows});
        // Half the spacing on each side leaves the full spacing between neighbours.
        rect->SetOffsetMin({elementsSpacing.x / 2.0f, elementsSpacing.y / 2.0f});
        rect->SetOffsetMax({-elementsSpacing.x / 2.0f, -elementsSpacing.y / 2.0f});
        if (++column == columnCount) {
            column = 0;
            --row;
        }
    }
    if (extra > 0) {
        Log::Warning("[Responsive Grid Layout] Found " + std::to_string(extra)
            + " extra children without ignoring layout.\nThese objects has not been precessed. Please consider "
              "removing "
              "them or add a Layout Element component with the \"Ignore Layout\" flag on.");
    }
}
