#pragma once

#include "platform/math/Vec2.h"

#include <vector>

namespace platform::math {

// A Catmull-Rom curve through its points, sampled into a polyline and walked by length, so equal
// steps of progress cover equal distances.
class SmoothPath {
public:
    SmoothPath() = default;
    SmoothPath(const std::vector<Vec2>& points, int samplesPerSegment);

    bool Empty() const { return samples.empty(); }
    // The point at `progress` (0 to 1) along the length; the origin for an empty path.
    Vec2 PointAt(float progress) const;

private:
    std::vector<Vec2> samples;
    std::vector<float> lengths;
};

} // namespace platform::math
