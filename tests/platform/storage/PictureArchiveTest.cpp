#include "platform/storage/PictureArchive.h"
#include "platform/render/Image.h"
#include "platform/storage/PictureBundleCache.h"
#include "platform/storage/ReadWholeFile.h"
#include "support/TestPictures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using platform::storage::ArchiveLimits;
using platform::storage::ReadArchive;
using testsupport::TarBuilder;

namespace {

TEST(PictureArchiveTest, RegularFilesComeOutUnderTheirRelativePaths)
{
    const std::string png = testsupport::PngBytes(2, 2, platform::render::Color{255, 0, 0, 255});
    const auto archive = TarBuilder()
                             .Add("./", "", '5')
                             .Add("./icons/", "", '5')
                             .Add("./icons/ball.png", png)
                             .Add("readme.txt", "hello")
                             .Bytes();
    const auto files = ReadArchive(archive);
    ASSERT_TRUE(files) << files.GetError().message;
    ASSERT_EQ(files->size(), 2u);
    EXPECT_EQ((*files)[0].path, "icons/ball.png");
    EXPECT_EQ((*files)[0].bytes, png);
    EXPECT_EQ((*files)[1].path, "readme.txt");
}

TEST(PictureArchiveTest, AHostileArchiveIsRefusedWhole)
{
    const std::string png = testsupport::PngBytes(1, 1, platform::render::Color{0, 0, 255, 255});
    const ArchiveLimits small{.maxEntries = 3, .maxEntryBytes = 4096, .maxTotalBytes = 6000};
    struct Case {
        const char* what;
        std::string archive;
        const char* reason;
    };
    const Case cases[] = {
        {"parent path", TarBuilder().Add("good.png", png).Add("../x.png", png).Bytes(), "leaves"},
        {"nested parent path", TarBuilder().Add("a/../../x.png", png).Bytes(), "leaves"},
        {"absolute path", TarBuilder().Add("/tmp/x.png", png).Bytes(), "leaves"},
        {"symbolic link", TarBuilder().Add("x.png", "", '2', "/etc/passwd").Bytes(), "link"},
        {"hard link", TarBuilder().Add("x.png", "", '1', "good.png").Bytes(), "link"},
        {"device", TarBuilder().Add("x.png", "", '3').Bytes(), "not a regular file"},
        {"too many entries",
            TarBuilder().Add("a.png", png).Add("b.png", png).Add("c.png", png).Add("d.png", png).Bytes(),
            "more than 3 entries"},
        {"over-large entry", TarBuilder().Add("big.png", std::string(5000, 'x')).Bytes(), "over 4096 bytes"},
        {"over-large total",
            TarBuilder().Add("a.bin", std::string(4000, 'x')).Add("b.bin", std::string(4000, 'x')).Bytes(),
            "over 6000 bytes unpacked"},
        {"not an archive", std::string("just some text that is no archive at all"), "refused"},
    };
    for (const auto& c : cases) {
        const auto files = ReadArchive(c.archive, small);
        ASSERT_FALSE(files) << c.what;
        EXPECT_NE(files.GetError().message.find(c.reason), std::string::npos)
            << c.what << ": " << files.GetError().message;
    }
}

class PictureBundleCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::filesystem::temp_directory_path()
            / ("bundle-cache-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "AssetBundles");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
};

TEST_F(PictureBundleCacheTest, AStoredVersionOpensFromTheCacheAndOnlyThatVersion)
{
    const platform::storage::PictureBundleCache cache(root / "AssetBundles");
    const std::string png = testsupport::PngBytes(2, 2, platform::render::Color{0, 255, 0, 255});
    const auto archive = TarBuilder().Add("pitch.png", png).Add("script.sh", "rm -rf /").Bytes();
    const auto stored = cache.Store("backgrounds", 3, "https://host/o/b?alt=media&token=secret", archive);
    ASSERT_TRUE(stored) << stored.GetError().message;
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ((*stored)[0].path, "pitch.png");
    EXPECT_FALSE(std::filesystem::exists(root / "AssetBundles" / "backgrounds" / "script.sh"));

    const auto again = cache.OpenCached("backgrounds", 3, "https://host/o/b?alt=media&token=other");
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), 1u);
    EXPECT_EQ((*again)[0].image->At(0, 0), (platform::render::Color{0, 255, 0, 255}));
    EXPECT_FALSE(cache.OpenCached("backgrounds", 4, "https://host/o/b"));
    EXPECT_FALSE(cache.OpenCached("backgrounds", 3, "https://elsewhere/o/b"));
    // The download token is not kept.
    auto versions = platform::storage::ReadWholeFile(cache.VersionsFile());
    ASSERT_TRUE(versions);
    EXPECT_EQ(versions->find("secret"), std::string::npos);

    // A refused archive leaves the stored version in place.
    EXPECT_FALSE(cache.Store("backgrounds", 4, "https://host/o/b", TarBuilder().Add("../x.png", png).Bytes()));
    EXPECT_FALSE(std::filesystem::exists(root / "AssetBundles" / "x.png"));
    EXPECT_FALSE(std::filesystem::exists(root / "x.png"));
    EXPECT_TRUE(cache.OpenCached("backgrounds", 3, "https://host/o/b"));
}

TEST(PictureBundleVersionsTest, OnlyWellFormedMembersAreRead)
{
    using platform::storage::BundleVersion;
    using platform::storage::ParseBundleVersions;
    struct Case {
        const char* text;
        std::map<std::string, BundleVersion> expected;
    };
    const Case cases[] = {
        {"", {}},
        {"not json", {}},
        {"[1, 2]", {}},
        {R"({"a": {"version": 2, "address": "https://h/a"}})", {{"a", {2, "https://h/a"}}}},
        {R"({"a": {"version": "2", "address": "x"}, "b": {"version": -1, "address": "x"},
             "c": {"version": 99999999999, "address": "x"}, "d": {"version": 1},
             "../e": {"version": 1, "address": "x"}, "f": 3, "g": {"version": 1, "address": "y"}})",
            {{"g", {1, "y"}}}},
        {R"({"a": {"version": 1, "address": "x", "deep": [[[[1]]]]}})", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseBundleVersions(c.text), c.expected) << c.text;
    }
    const std::map<std::string, BundleVersion> versions{{"a", {1, "x"}}, {"b", {7, "https://h/b"}}};
    EXPECT_EQ(ParseBundleVersions(platform::storage::SerializeBundleVersions(versions)), versions);
}

} // namespace
