/*
 * Stores pictures as files named by a hash of their address and keeps their total size under a
 * cap. There is no index: the folder listing is the whole state, with the modification time
 * serving as time of last use. Read refreshes that time, and a successful Write calls Trim, which
 * deletes files from the oldest time on. Bytes and Trim both rely on ListFiles to tell the cache's
 * files from others.
 */
#include "platform/storage/PictureDiskCache.h"

#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

namespace platform::storage {

namespace {

constexpr std::string_view EXTENSION = ".picture";

struct CacheFile {
    std::filesystem::path path;
    std::filesystem::file_time_type used;
    std::uintmax_t size = 0;
};

// The cache's own files only: a digest's 64 hex digits and the extension, regular, not linked.
std::vector<CacheFile> ListFiles(const std::filesystem::path& folder)
{
    std::vector<CacheFile> files;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // 64 digits and the 8 characters of ".picture" make 72. Files of another length or ending
        // are neither counted nor deleted.
        if (name.size() != 64 + EXTENSION.size() || !name.ends_with(EXTENSION)) continue;
        // Kept apart from the iterator's error, so a file that disappears during the walk is
        // skipped without ending it.
        std::error_code status;
        if (!it->is_regular_file(status) || it->is_symlink(status)) continue;
        CacheFile file{it->path(), it->last_write_time(status), it->file_size(status)};
        if (!status) files.push_back(std::move(file));
    }
    return files;
}

} // namespace

std::filesystem::path PictureDiskCache::FileFor(std::string_view address) const
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(address.data(), address.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string name;
    // SHA-256 gives 32 bytes and so 64 digits, the length ListFiles looks for. The byte 0xAF
    // becomes "af", high half first.
    for (unsigned int i = 0; i < length; ++i) {
        name += HEX[digest[i] >> 4];
        name += HEX[digest[i] & 0xF];
    }
    return folder / (name + std::string(EXTENSION));
}

std::optional<CachedPicture> PictureDiskCache::Read(std::string_view address) const
{
    const auto path = FileFor(address);
    auto bytes = ReadWholeFile(path, FILE_CAP);
    if (!bytes) return std::nullopt;
    // The file's time is its last use: the least recently used go first.
    std::error_code error;
    // A failure here is ignored: the picture is still returned, and just keeps its older place in
    // the removal order.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), error);
    return CachedPicture::Parse(*bytes);
}

platform::Result<> PictureDiskCache::Write(std::string_view address, const CachedPicture& picture) const
{
    auto written = WriteFileAtomically(FileFor(address), picture.Serialize());
    // Runs after the new file is in place, so that file counts towards the total and can itself be
    // removed if it alone is over the cap.
    if (written) Trim();
    return written;
}

void PictureDiskCache::Remove(std::string_view address) const
{
    std::error_code error;
    // A file that is not there is no error for remove, and other failures are dropped.
    std::filesystem::remove(FileFor(address), error);
}

std::uintmax_t PictureDiskCache::Bytes() const
{
    std::uintmax_t total = 0;
    for (const auto& file : ListFiles(folder)) total += file.size;
    return total;
}

void PictureDiskCache::Trim() const
{
    auto files = ListFiles(folder);
    std::uintmax_t total = 0;
    for (const auto& file : files) total += file.size;
    if (total <= capBytes) return;
    std::sort(files.begin(), files.end(), [](const CacheFile& a, const CacheFile& b) { return a.used < b.used; });
    // With a cap of 100 and files of 50, 40 and 30 from oldest to newest, the total is 120.
    // Removing the first leaves 70 and the loop stops.
    for (const auto& file : files) {
        if (total <= capBytes) break;
        std::error_code error;
        // The size is subtracted only when the file was really removed. Otherwise it still counts
        // and the next oldest is tried.
        if (std::filesystem::remove(file.path, error)) total -= file.size;
    }
}

} // namespace platform::storage
