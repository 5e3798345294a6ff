#pragma once

#include "platform/render/Image.h"

namespace platform::render {

// Blurs on the CPU: the picture is averaged down to the given size (each output pixel the mean
// of the source pixels it covers), then box-blurred `passes` times with the given radius, which
// comes close to a gaussian. Drawn stretched back to full size, the result is soft.
Image BlurDownscaled(const Image& source, int width, int height, int radius = 2, int passes = 2);

} // namespace platform::render
