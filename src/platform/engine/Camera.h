#pragma once

#include "platform/engine/Component.h"

namespace platform::engine {

// Cameras draw in order of depth, lower first; the sort order breaks ties among canvases.
class Camera : public Component {
public:
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value) { sortOrder = value; }

private:
    float depth = 0.0f;
    int sortOrder = 0;
};

} // namespace platform::engine
