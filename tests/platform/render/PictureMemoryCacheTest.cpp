#include "platform/render/PictureMemoryCache.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>

using platform::render::Image;
using platform::render::PictureMemoryCache;

namespace {

PictureMemoryCache::Entry Picture(int side)
{
    return {std::make_shared<const Image>(side, side), {side, side}};
}

// 10 x 10 pixels take 400 bytes; the bound holds three of them.
TEST(PictureMemoryCacheTest, TheLeastRecentlyUsedGoFirstButHeldOnesStay)
{
    PictureMemoryCache cache(1200);
    for (const char* key : {"a", "b", "c"}) cache.Put(key, Picture(10));
    EXPECT_TRUE(cache.Trim().empty());
    ASSERT_TRUE(cache.Use("a"));
    auto held = cache.Hold("b");
    cache.Put("d", Picture(10));
    // "b" is the least recently used but held; "c" goes in its place.
    EXPECT_EQ(cache.Trim(), std::vector<std::string>{"c"});
    EXPECT_EQ(cache.Bytes(), 1200u);

    // A held key keeps its hold across a new picture for it, and counts what it holds now.
    cache.Put("b", Picture(20));
    EXPECT_EQ(cache.Bytes(), 2400u);
    EXPECT_EQ(cache.Trim(), (std::vector<std::string>{"a", "d"}));
    EXPECT_TRUE(cache.Contains("b"));
    EXPECT_EQ(cache.Peek("b")->image->Width(), 20);

    // Let go, it is an ordinary entry, over the bound on its own.
    held.reset();
    EXPECT_EQ(cache.Trim(), std::vector<std::string>{"b"});
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_FALSE(cache.Hold("b"));
}

} // namespace
