#include "platform/render/Image.h"

#include <gtest/gtest.h>

namespace platform::render {
namespace {

TEST(ImageTest, APngThatCannotBeWrittenWholeIsAFailure)
{
    Image image(64, 64);
    EXPECT_FALSE(image.SavePng("/dev/full"));
}

} // namespace
} // namespace platform::render
