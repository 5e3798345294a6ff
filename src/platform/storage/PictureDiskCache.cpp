#include "platform/storage/PictureDiskCache.h"

#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <openssl/evp.h>

#include <array>

namespace platform::storage {

std::filesystem::path PictureDiskCache::FileFor(std::string_view address) const
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(address.data(), address.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string name;
    for (unsigned int i = 0; i < length; ++i) {
        name += HEX[digest[i] >> 4];
        name += HEX[digest[i] & 0xF];
    }
    return folder / (name + ".picture");
}

std::optional<std::string> PictureDiskCache::Read(std::string_view address) const
{
    auto bytes = ReadWholeFile(FileFor(address), FILE_CAP);
    if (!bytes) return std::nullopt;
    return std::move(bytes).Value();
}

platform::Result<> PictureDiskCache::Write(std::string_view address, std::string_view bytes) const
{
    return WriteFileAtomically(FileFor(address), bytes);
}

} // namespace platform::storage
