/*
 * Checks the disk cache for single pictures: what an entry's file holds, which files are rejected,
 * and which entries go when the cache is full. An entry is one file with a marker line, a line of
 * JSON for the validators and lifetime, and then the picture's bytes. Write and Read go through
 * the folder, while Parse and Serialize work on the file's text alone. The file's modification
 * time serves as its time of last use.
 */
#include "platform/storage/PictureDiskCache.h"
#include "support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using platform::storage::CachedPicture;
using platform::storage::PictureDiskCache;

namespace {

class PictureDiskCacheTest : public ::testing::Test {
protected:
    testsupport::TempFolder temp{"picture-cache"};
    const std::filesystem::path folder = temp.Path() / "RemotePictures";
};

TEST_F(PictureDiskCacheTest, AnEntryKeepsItsBytesValidatorsAndLifetime)
{
    const PictureDiskCache cache(folder, 1 << 20);
    // The length is given because the bytes contain a NUL, at which a plain literal would end.
    // They also contain line breaks, which must not be taken for the end of the header.
    const CachedPicture written{
        std::string("\x89PNG\r\n\x1a\n\0\n", 11), "\"v1\"", "Tue, 01 Oct 2024 10:00:00 GMT", 77};
    ASSERT_TRUE(cache.Write("https://host/a.png", written));
    const auto read = cache.Read("https://host/a.png");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bytes, written.bytes);
    EXPECT_EQ(read->etag, written.etag);
    EXPECT_EQ(read->lastModified, written.lastModified);
    EXPECT_EQ(read->freshUntil, 77);
    // The lifetime excludes its last moment: with 77 stored, 76 is fresh and 77 is not.
    EXPECT_TRUE(read->IsFresh(76));
    EXPECT_FALSE(read->IsFresh(77));
    EXPECT_FALSE(cache.Read("https://host/b.png"));

    struct Case {
        const char* what;
        std::string file;
        std::optional<std::string> bytes;
    };
    // A file without the marker line is taken whole as a picture. Once the marker is there, a bad
    // header rejects the file instead of passing its text off as picture bytes. An empty object is
    // valid and leaves the lifetime at 0.
    const Case cases[] = {
        // A file of the earlier cache: its picture, with nothing to revalidate it by.
        {"earlier cache", "\x89PNG old", "\x89PNG old"},
        {"no header end", "club-picture 1\n{\"etag\": \"x\"}", std::nullopt},
        {"header not an object", "club-picture 1\n[1]\nbytes", std::nullopt},
        {"validator with a line break", "club-picture 1\n{\"etag\": \"a\\r\\nX-Evil: 1\"}\nbytes", std::nullopt},
        {"validator not text", "club-picture 1\n{\"last_modified\": 5}\nbytes", std::nullopt},
        {"lifetime not a number", "club-picture 1\n{\"fresh_until\": \"soon\"}\nbytes", std::nullopt},
        {"header too long", "club-picture 1\n{\"etag\": \"" + std::string(5000, 'x') + "\"}\nbytes", std::nullopt},
        {"nothing said", "club-picture 1\n{}\nbytes", "bytes"},
    };
    for (const auto& c : cases) {
        const auto parsed = CachedPicture::Parse(c.file);
        ASSERT_EQ(bool(parsed), bool(c.bytes)) << c.what;
        if (parsed) {
            EXPECT_EQ(parsed->bytes, *c.bytes) << c.what;
            EXPECT_EQ(parsed->freshUntil, 0) << c.what;
        }
    }
}

TEST_F(PictureDiskCacheTest, TheFilesStayWithinTheBoundLeastRecentlyUsedFirst)
{
    const std::string bytes(1000, 'p');
    // The bound counts whole files, header included. All entries here have equal contents, so
    // three fill the cache exactly and a fourth must push one out.
    const std::size_t fileSize = CachedPicture{bytes, {}, {}, 0}.Serialize().size();
    const PictureDiskCache cache(folder, 3 * fileSize);
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const char* address : {"a", "b", "c"}) ASSERT_TRUE(cache.Write(address, CachedPicture{bytes, {}, {}, 0}));
    // Written long ago in this order; then "a" is used again.
    int minutes = 30;
    for (const char* address : {"a", "b", "c"}) {
        // Sets a, b and c to 30, 29 and 28 minutes ago. Reading "a" then renews its time, which
        // leaves "b" as the oldest and the one to go when "d" is written.
        std::filesystem::last_write_time(cache.FileFor(address), now - std::chrono::minutes(minutes--));
    }
    ASSERT_TRUE(cache.Read("a"));
    // Files that are not the cache's own are neither counted nor removed.
    std::ofstream(folder / "notes.txt") << std::string(10 * fileSize, 'n');

    ASSERT_TRUE(cache.Write("d", CachedPicture{bytes, {}, {}, 0}));
    EXPECT_TRUE(cache.Read("a"));
    EXPECT_FALSE(cache.Read("b"));
    EXPECT_TRUE(cache.Read("c"));
    EXPECT_TRUE(cache.Read("d"));
    EXPECT_EQ(cache.Bytes(), 3 * fileSize);
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
}

} // namespace
