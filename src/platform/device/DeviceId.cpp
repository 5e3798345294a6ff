/*
 * Returns the id stored in the data folder if it is well formed, otherwise makes a new one, tries
 * to store it and returns it either way.
 */
#include "platform/device/DeviceId.h"

#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/UserDataFolder.h"
#include "platform/storage/WriteFileAtomically.h"

#include <random>

namespace platform::device {

namespace {

constexpr std::size_t ID_FILE_CAP = 4096;

// Accepts just the form NewId makes, so uppercase digits are refused.
bool IsHexId(std::string_view text)
{
    if (text.size() != 32) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string NewId()
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // The low four bits pick one of 16 digits; 32 rounds give 128 bits.
        id += HEX[entropy() & 0x0F];
    }
    return id;
}

} // namespace

std::string DeviceId::UniqueIdentifier()
{
    const auto file = platform::storage::UserDataFolder() / "device_id";
    if (auto stored = platform::storage::ReadWholeFile(file, ID_FILE_CAP)) {
        const std::string_view text = *stored;
        // Drops a trailing line break. For a blank file npos + 1 wraps to 0, which leaves an empty
        // text that IsHexId refuses.
        const std::string_view trimmed = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
        if (IsHexId(trimmed)) {
            return std::string(trimmed);
        }
    }
    std::string id = NewId();
    [[maybe_unused]] const auto written = platform::storage::WriteFileAtomically(file, id);
    return id;
}

} // namespace platform::device
