/*
 * Builds small tar archives in memory and checks what ReadArchive makes of them. A well-formed
 * archive must come back as path and bytes pairs for its regular files. One bad entry must fail
 * the whole call with an error whose text names the reason, so a caller never gets part of a
 * refused archive.
 */
#include "platform/storage/PictureArchive.h"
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
    // Type flag '5' marks a directory in tar. The four entries give two files: directories add
    // nothing, the leading "./" is dropped, and the archive's order is kept.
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
    // The limits are set so that each size case trips just one of them: 5000 bytes pass the entry
    // limit but not the total of 6000, while two entries of 4000 fit one by one and reach 8000
    // together.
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
        // This has to stop the test, since the next check reads the error, which exists only on
        // failure.
        ASSERT_FALSE(files) << c.what;
        EXPECT_NE(files.GetError().message.find(c.reason), std::string::npos)
            << c.what << ": " << files.GetError().message;
    }
}

} // namespace
