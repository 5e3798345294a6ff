/*
 * Turns control points into a polyline at construction and answers look-ups by distance along it.
 * The constructor fills samples and, index for index, lengths, which holds the distance walked up
 * to each sample. PointAt searches lengths for the stretch around the wanted distance and
 * interpolates inside it.
 */
#include "platform/math/SmoothPath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::math {

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend between them.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f
            * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 + (3.0f * b - a - 3.0f * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

} // namespace

SmoothPath::SmoothPath(const std::vector<Vec2>& points, int samplesPerSegment)
{
    if (points.empty()) return;
    const std::size_t n = points.size();
    // Clamping repeats the end points, since the first and last segments ask for neighbours beyond
    // the list.
    auto at = [&](std::ptrdiff_t i) {
        return points[std::size_t(std::clamp<std::ptrdiff_t>(i, 0, std::ptrdiff_t(n) - 1))];
    };
    samples.push_back(points.front());
    for (std::size_t segment = 0; segment + 1 < n; ++segment) {
        const auto i = std::ptrdiff_t(segment);
        // Starts at 1 because the segment's start is already stored: 3 points at 4 samples each
        // give 1 + 2 * 4 = 9.
        for (int s = 1; s <= samplesPerSegment; ++s) {
            samples.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), float(s) / float(samplesPerSegment)));
        }
    }
    lengths.push_back(0.0f);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        lengths.push_back(
            lengths.back() + std::hypot(samples[i].x - samples[i - 1].x, samples[i].y - samples[i - 1].y));
    }
}

Vec2 SmoothPath::PointAt(float progress) const
{
    if (samples.empty()) return {};
    if (samples.size() == 1 || lengths.back() <= 0.0f) return samples.front();
    const float wanted = std::clamp(progress, 0.0f, 1.0f) * lengths.back();
    const auto upper = std::lower_bound(lengths.begin(), lengths.end(), wanted);
    // A wanted length of 0 finds index 0, which has no predecessor.
    const std::size_t i = std::max<std::size_t>(1, std::size_t(upper - lengths.begin()));
    const float span = lengths[i] - lengths[i - 1];
    const float t = span > 0.0f ? (wanted - lengths[i - 1]) / span : 0.0f;
    return {samples[i - 1].x + (samples[i].x - samples[i - 1].x) * t,
        samples[i - 1].y + (samples[i].y - samples[i - 1].y) * t};
}

} // namespace platform::math
