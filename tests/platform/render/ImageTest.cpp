/*
 * Makes PNG writes fail part way and checks that SavePng reports it, leaves an existing file as it
 * was and leaves no partial or temporary file behind. The failures come from the operating system:
 * a device that is always full, and a file size limit on this process.
 */
#include "platform/render/Image.h"

#include "support/UserFoldersFixture.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>

namespace platform::render {
namespace {

class ImageTest : public UserFoldersFixture {
protected:
    // Pixels that do not compress, so that the PNG is far above the cap below.
    static Image Noise()
    {
        Image image(128, 128);
        // A fixed start gives the same picture on every run.
        std::uint32_t state = 12345;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                // Unsigned arithmetic wraps at 32 bits by definition. The colours come from the
                // upper bytes, as the low bits of such a generator repeat soonest.
                state = state * 1664525u + 1013904223u;
                image.Set(x, y, {std::uint8_t(state >> 24), std::uint8_t(state >> 16), std::uint8_t(state >> 8), 255});
            }
        }
        return image;
    }

    static std::string Contents(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ImageTest, APngThatCannotBeWrittenWholeIsAFailureAndLeavesNoCutFile)
{
    EXPECT_FALSE(Image(64, 64).SavePng("/dev/full"));

    const auto folder = DataFolder() / "shots";
    std::filesystem::create_directories(folder);
    const auto fresh = folder / "fresh.png";
    const auto kept = folder / "kept.png";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // limit applies.
    std::ofstream(kept) << "the picture before";
    // A full disk, as a file size limit: the write stops part way.
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, the write
    // returns an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit capped = before;
    // Only the soft limit is lowered, so it can be raised again without privileges.
    capped.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
    const auto image = Noise();
    const auto savedFresh = image.SavePng(fresh.string());
    const auto savedKept = image.SavePng(kept.string());
    ::setrlimit(RLIMIT_FSIZE, &before);
    // Limit and handler are restored before the checks, whose own output could otherwise hit the
    // limit.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(savedFresh);
    EXPECT_FALSE(savedKept);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(Contents(kept), "the picture before");
    // Only kept.png may remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "a temporary copy was left behind";

    // The same image saves once the limit is gone, so the limit caused the failures.
    ASSERT_TRUE(image.SavePng(fresh.string()));
    EXPECT_EQ(Image::LoadPng(fresh.string()).At(5, 7), image.At(5, 7));
}

} // namespace
} // namespace platform::render
