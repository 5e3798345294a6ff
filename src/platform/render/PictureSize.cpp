/*
 * Works out how far a picture may shrink and still fill what is shown.
 */
#include "platform/render/PictureSize.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

PictureSize PictureSize::ReducedToCover(PictureSize shown) const
{
    if (!Known() || !shown.Known()) return *this;
    // The larger ratio covers both axes: 4000x3000 shown at 1000x500 gives 0.25, hence 1000x750.
    const double scale = std::max(double(shown.width) / double(width), double(shown.height) / double(height));
    if (scale >= 1.0) return *this;
    // The tiny subtraction keeps floating-point noise from rounding an exact 1000 up to 1001.
    auto side = [scale](int full) { return std::clamp(int(std::ceil(double(full) * scale - 1e-9)), 1, full); };
    return {side(width), side(height)};
}

PictureSize PictureSize::Larger(PictureSize a, PictureSize b)
{
    if (!a.Known() || !b.Known()) return {};
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

} // namespace platform::render
