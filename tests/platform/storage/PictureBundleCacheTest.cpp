/*
 * Stores picture bundles in a temporary folder and opens them again, to check that
 * PictureBundleCache holds one whole bundle per name whatever happens to a store. Store takes a
 * name, a version, an address and a tar archive; OpenCached succeeds only for the version and
 * address recorded in versions.json. Stores that are refused, over budget or stopped midway are
 * each followed by OpenCached calls that show which version survived. The last test covers the
 * text form of versions.json by itself, without touching the disk.
 */
#include "platform/storage/PictureBundleCache.h"
#include "platform/render/Image.h"
#include "platform/storage/ReadWholeFile.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using platform::storage::PictureBundleCache;
using testsupport::TarBuilder;

namespace {

class PictureBundleCacheTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(root / "AssetBundles"); }

    testsupport::TempFolder folder{"bundle-cache"};
    // Members are initialised in the order they are declared, so this has to stay below the folder
    // whose path it copies.
    const std::filesystem::path root = folder.Path();
};

TEST_F(PictureBundleCacheTest, AStoredVersionOpensFromTheCacheAndOnlyThatVersion)
{
    const platform::storage::PictureBundleCache cache(root / "AssetBundles");
    const std::string png = testsupport::PngBytes(2, 2, platform::render::Color{0, 255, 0, 255});
    const auto archive = TarBuilder().Add("pitch.png", png).Add("script.sh", "rm -rf /").Bytes();
    // The archive holds two files but one comes back: a file that is not a picture is skipped
    // without failing the store.
    const auto stored = cache.Store("backgrounds", 3, "https://host/o/b?alt=media&token=secret", archive);
    ASSERT_TRUE(stored) << stored.GetError().message;
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ((*stored)[0].path, "pitch.png");
    // The walk starts at the root, not at the bundle's folder, so the script would be found
    // wherever below it had been written.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        EXPECT_NE(entry.path().filename(), "script.sh");
    }

    // Only the query differs from the stored address, and the bundle still opens. A renewed token
    // must not force another download.
    const auto again = cache.OpenCached("backgrounds", 3, "https://host/o/b?alt=media&token=other");
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), 1u);
    EXPECT_EQ((*again)[0].image->At(0, 0), (platform::render::Color{0, 255, 0, 255}));
    // Each of these two changes one part of the key: first the version, then the host.
    EXPECT_FALSE(cache.OpenCached("backgrounds", 4, "https://host/o/b"));
    EXPECT_FALSE(cache.OpenCached("backgrounds", 3, "https://elsewhere/o/b"));
    // The download token is not kept.
    auto versions = platform::storage::ReadWholeFile(cache.VersionsFile());
    ASSERT_TRUE(versions);
    EXPECT_EQ(versions->find("secret"), std::string::npos);

    // A refused archive leaves the stored version in place.
    EXPECT_FALSE(cache.Store("backgrounds", 4, "https://host/o/b", TarBuilder().Add("../x.png", png).Bytes()));
    // From a bundle's folder inside AssetBundles, "../x.png" would land in AssetBundles itself;
    // the check after this one covers the level above.
    EXPECT_FALSE(std::filesystem::exists(root / "AssetBundles" / "x.png"));
    EXPECT_FALSE(std::filesystem::exists(root / "x.png"));
    EXPECT_TRUE(cache.OpenCached("backgrounds", 3, "https://host/o/b"));
}

// A PNG whose header announces `width` x `height` over a tiny body: the budget is spent on what
// headers announce, before anything is decoded.
std::string AnnouncingPng(std::uint32_t width, std::uint32_t height)
{
    std::string bytes = testsupport::PngBytes(1, 1, platform::render::Color{9, 9, 9, 255});
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, so the width is at bytes 16 to 19 and the height at 20 to 23, high byte first. For
    // 2048, which is 0x800, the shifts by 24, 16, 8 and 0 write 0, 0, 8, 0.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = char(width >> (24 - 8 * i));
        bytes[20 + i] = char(height >> (24 - 8 * i));
    }
    return bytes;
}

TEST_F(PictureBundleCacheTest, ABundleThatCannotBeKeptWholeFailsAndLeavesTheStoredOne)
{
    const PictureBundleCache cache(root / "AssetBundles");
    const std::string png = testsupport::PngBytes(2, 2, platform::render::Color{0, 255, 0, 255});
    ASSERT_TRUE(cache.Store("backgrounds", 3, "https://host/o/b", TarBuilder().Add("pitch.png", png).Bytes()));

    // One picture of 2048 x 2048 is 4194304 pixels, so nine make 37748736, above the 33554432 in
    // the expected message. In the case with a single large picture, 4096 x 4096 is refused on its
    // own, before any sum matters.
    TarBuilder overBudget;
    overBudget.Add("pitch.png", png);
    // Nine of 2048 x 2048 each fit a picture's budget; together they pass the bundle's.
    for (int i = 0; i < 9; ++i) overBudget.Add("p" + std::to_string(i) + ".png", AnnouncingPng(2048, 2048));
    struct Case {
        const char* what;
        std::string archive;
        const char* reason;
    };
    const Case cases[] = {
        {"a broken picture among good ones",
            TarBuilder().Add("pitch.png", png).Add("stands.png", png.substr(0, png.size() / 2)).Bytes(),
            "picture stands.png cannot be kept"},
        {"a picture over its own budget",
            TarBuilder().Add("pitch.png", png).Add("big.png", AnnouncingPng(4096, 4096)).Bytes(),
            "picture big.png cannot be kept: picture of 4096x4096 pixels is out of bounds"},
        {"pictures over the bundle's budget", overBudget.Bytes(), "need more than 33554432 pixels"},
        {"a picture whose header cannot be read", TarBuilder().Add("x.jpg", std::string("\xFF\xD8\xFF\xD9", 4)).Bytes(),
            "picture x.jpg cannot be read"},
    };
    // The cases share one cache, so each also relies on the refusals before it having left version
    // 3 alone.
    for (const auto& c : cases) {
        const auto stored = cache.Store("backgrounds", 4, "https://host/o/b", c.archive);
        ASSERT_FALSE(stored) << c.what;
        EXPECT_NE(stored.GetError().message.find(c.reason), std::string::npos)
            << c.what << ": " << stored.GetError().message;
        // Version 4 must not open, even in part: the good pitch.png in some of these archives is
        // not kept without its neighbours.
        EXPECT_FALSE(cache.OpenCached("backgrounds", 4, "https://host/o/b")) << c.what;
        const auto kept = cache.OpenCached("backgrounds", 3, "https://host/o/b");
        ASSERT_TRUE(kept) << c.what;
        EXPECT_EQ(kept->size(), 1u) << c.what;
    }
}

TEST_F(PictureBundleCacheTest, AStoreStoppedAfterAnyStepLeavesOneWholeBundle)
{
    using Step = PictureBundleCache::StoreStep;
    const std::string green = testsupport::PngBytes(2, 2, platform::render::Color{0, 255, 0, 255});
    const std::string grey = testsupport::PngBytes(4, 1, platform::render::Color{90, 90, 90, 255});
    // An exception stands in for the kill: it leaves Store at the chosen step, and the same
    // process can then look at what is on disk.
    struct Killed {};
    for (const Step step : {Step::UNPACKED, Step::RECORDED, Step::CLEANED}) {
        // Each step starts from an empty folder, so nothing left by the previous round can hide a
        // missing file or be counted below.
        std::filesystem::remove_all(root / "AssetBundles");
        const PictureBundleCache cache(root / "AssetBundles");
        ASSERT_TRUE(cache.Store("backgrounds", 3, "https://host/o/b", TarBuilder().Add("pitch.png", green).Bytes()));

        // The cache calls this hook with each step it reaches. Steps before the chosen one pass,
        // so the store does its real work up to that point.
        const PictureBundleCache killedAt(root / "AssetBundles", [step](Step reached) {
            if (reached == step) throw Killed{};
        });
        EXPECT_THROW(
            (void)killedAt.Store("backgrounds", 4, "https://host/o/b", TarBuilder().Add("pitch.png", grey).Bytes()),
            Killed);

        // Before the version file switched, the earlier version is whole; from then on the new one.
        const bool switched = step != Step::UNPACKED;
        const auto earlier = cache.OpenCached("backgrounds", 3, "https://host/o/b");
        const auto later = cache.OpenCached("backgrounds", 4, "https://host/o/b");
        // Exactly one of the two versions may open. These asserts also guard the next line, which
        // dereferences whichever one is expected.
        ASSERT_EQ(bool(earlier), !switched) << int(step);
        ASSERT_EQ(bool(later), switched) << int(step);
        const auto& open = switched ? *later : *earlier;
        ASSERT_EQ(open.size(), 1u);
        // The old picture is 2 pixels wide and the new one 4, so the width tells whose bytes were
        // opened, not just which version number matched.
        EXPECT_EQ(open[0].image->Width(), switched ? 4 : 2);

        // The next store removes whatever the stopped one left behind.
        ASSERT_TRUE(cache.Store("backgrounds", 5, "https://host/o/b", TarBuilder().Add("pitch.png", green).Bytes()));
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(root / "AssetBundles")) {
            left.push_back(entry.path().filename().string());
        }
        std::sort(left.begin(), left.end());
        // Two entries are the folder of version 5 and versions.json. A folder left by version 3 or
        // by the stopped version 4 would make it three.
        EXPECT_EQ(left.size(), 2u) << int(step);
        // Directory iteration has no set order, hence the sort; "versions.json" comes after a name
        // that starts with "backgrounds".
        EXPECT_EQ(left.back(), "versions.json") << int(step);
        EXPECT_TRUE(cache.OpenCached("backgrounds", 5, "https://host/o/b"));
    }
}

TEST_F(PictureBundleCacheTest, ABundleStoredBeforeGenerationsStillOpens)
{
    const std::string png = testsupport::PngBytes(2, 2, platform::render::Color{0, 255, 0, 255});
    // In the older layout the folder bears the bundle's plain name and the record has no "folder"
    // member. The cache must then fall back to the bundle's name.
    std::filesystem::create_directories(root / "AssetBundles" / "backgrounds");
    {
        // Both streams are temporaries that close at the end of their statement, so the files are
        // complete before the cache reads them.
        std::ofstream(root / "AssetBundles" / "backgrounds" / "pitch.png", std::ios::binary) << png;
        std::ofstream(root / "AssetBundles" / "versions.json")
            << R"({"backgrounds": {"version": 3, "address": "https://host/o/b"}})";
    }
    const PictureBundleCache cache(root / "AssetBundles");
    const auto opened = cache.OpenCached("backgrounds", 3, "https://host/o/b");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size(), 1u);
    ASSERT_TRUE(cache.Store("backgrounds", 4, "https://host/o/b", TarBuilder().Add("pitch.png", png).Bytes()));
    // The next store moves the bundle to a new folder and removes the plain one, so the old layout
    // lasts only until the first update.
    EXPECT_FALSE(std::filesystem::exists(root / "AssetBundles" / "backgrounds"));
}

TEST(PictureBundleVersionsTest, OnlyWellFormedMembersAreRead)
{
    using platform::storage::BundleVersion;
    using platform::storage::ParseBundleVersions;
    struct Case {
        const char* text;
        std::map<std::string, BundleVersion> expected;
    };
    // A malformed member is dropped and its good neighbours stay. The folder must be the bundle's
    // own name, alone or followed by "@" and digits: "a@12" is right for "a", but "a@1" is refused
    // for "b", as are "d@" and "e@1x". The version has to be a JSON number that is not negative
    // and not too large, the address is required, and a name such as "../e" is refused because it
    // would serve as a path.
    const Case cases[] = {
        {"", {}},
        {"not json", {}},
        {"[1, 2]", {}},
        {R"({"a": {"version": 2, "address": "https://h/a"}})", {{"a", {2, "https://h/a", "a"}}}},
        {R"({"a": {"version": 2, "address": "x", "folder": "a@12"}, "b": {"version": 1, "address": "x", "folder": "a@1"},
             "c": {"version": 1, "address": "x", "folder": "../c"}, "d": {"version": 1, "address": "x", "folder": "d@"},
             "e": {"version": 1, "address": "x", "folder": "e@1x"}, "f": {"version": 1, "address": "x", "folder": 1}})",
            {{"a", {2, "x", "a@12"}}}},
        {R"({"a": {"version": "2", "address": "x"}, "b": {"version": -1, "address": "x"},
             "c": {"version": 99999999999, "address": "x"}, "d": {"version": 1},
             "../e": {"version": 1, "address": "x"}, "f": 3, "g": {"version": 1, "address": "y"}})",
            {{"g", {1, "y", "g"}}}},
        {R"({"a": {"version": 1, "address": "x", "deep": [[[[1]]]]}})", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseBundleVersions(c.text), c.expected) << c.text;
    }
    // One record uses the plain folder name and one a numbered folder, so the round trip covers
    // both forms.
    const std::map<std::string, BundleVersion> versions{{"a", {1, "x", "a"}}, {"b", {7, "https://h/b", "b@3"}}};
    EXPECT_EQ(ParseBundleVersions(platform::storage::SerializeBundleVersions(versions)), versions);
}

} // namespace
