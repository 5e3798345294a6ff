#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec2.h"

// Places its children in equal cells by anchors, row by row from the top left.
class ResponsiveGridLayout : public platform::engine::Component {
public:
    int columnCount = 1;
    int rowCount = 1;
    platform::math::Vec2 elementsSpacing{};

    void Apply();

protected:
    void Awake() override;
};
