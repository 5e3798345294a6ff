/*
 * Packs a downloaded picture and its revalidation data into one string for the disk cache, and
 * unpacks it again. Parse peels the parts off the front in the order Serialize writes them, so the
 * two have to change together. Validators are checked on reading, not on writing: one that fails
 * the check makes the whole file read as nothing.
 */
#include "platform/storage/CachedPicture.h"

#include "platform/json/BoundedParse.h"

#include <nlohmann/json.hpp>

namespace platform::storage {

namespace {

constexpr std::string_view FORMAT_LINE = "club-picture 1\n";

} // namespace

bool CachedPicture::IsValidValidator(std::string_view value)
{
    if (value.size() > VALIDATOR_CAP) return false;
    for (const char c : value) {
        // Where char is signed, bytes from 0x80 up are negative and fall under the first test;
        // where it is unsigned, the second catches them.
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

std::optional<CachedPicture> CachedPicture::Parse(std::string_view file)
{
    if (!file.starts_with(FORMAT_LINE)) return CachedPicture{std::string(file), {}, {}, 0};
    file.remove_prefix(FORMAT_LINE.size());
    // Only the first 4096 bytes are searched, since later newlines may belong to the picture. Two
    // valid validators of 512 characters, each character escaped to two, take 2048 bytes, so a
    // header from Serialize fits.
    const std::size_t end = file.substr(0, HEADER_CAP).find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const auto header = platform::json::ParseBounded(file.substr(0, end), {.maxDepth = 1, .maxBytes = HEADER_CAP});
    if (!header || !header->is_object()) return std::nullopt;
    CachedPicture picture;
    auto text = [&header](const char* name, std::string& into) {
        const auto found = header->find(name);
        // A missing key is no error: the field stays empty, matching Serialize, which leaves empty
        // validators out.
        if (found == header->end()) return true;
        if (!found->is_string() || !IsValidValidator(found->get_ref<const std::string&>())) return false;
        into = found->get<std::string>();
        return true;
    };
    if (!text("etag", picture.etag) || !text("last_modified", picture.lastModified)) return std::nullopt;
    if (const auto fresh = header->find("fresh_until"); fresh != header->end()) {
        if (!fresh->is_number_integer()) return std::nullopt;
        picture.freshUntil = fresh->get<std::int64_t>();
    }
    picture.bytes = std::string(file.substr(end + 1));
    return picture;
}

std::string CachedPicture::Serialize() const
{
    nlohmann::json header = nlohmann::json::object();
    if (!etag.empty()) header["etag"] = etag;
    if (!lastModified.empty()) header["last_modified"] = lastModified;
    header["fresh_until"] = freshUntil;
    // The dump has no indentation and escapes newlines inside strings, so the first newline after
    // the format line ends the header.
    return std::string(FORMAT_LINE) + header.dump(-1, ' ', true) + "\n" + bytes;
}

} // namespace platform::storage
