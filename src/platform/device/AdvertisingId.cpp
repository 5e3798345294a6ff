/*
 * Hands the callback an id kept in the user's data folder. Request reads the first line of the
 * file; when that yields nothing it makes a random UUID and writes it before reporting it. The
 * callback runs before Request returns, once on either outcome.
 */
#include "platform/device/AdvertisingId.h"

#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/UserDataFolder.h"
#include "platform/storage/WriteFileAtomically.h"

#include <array>
#include <cstdio>
#include <random>

namespace platform::device {

namespace {

constexpr std::size_t ID_FILE_CAP = 4096;

std::string NewUuid()
{
    std::random_device random;
    std::array<unsigned, 16> bytes{};
    for (auto& byte : bytes) {
        byte = random() & 0xFFU;
    }
    // Marks a version 4 UUID of the standard variant: 0xAB becomes 0x4B here, and 0xFF becomes
    // 0xBF below.
    bytes[6] = (bytes[6] & 0x0FU) | 0x40U;
    bytes[8] = (bytes[8] & 0x3FU) | 0x80U;
    std::string text;
    char buffer[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        std::snprintf(buffer, sizeof buffer, "%02x", bytes[i]);
        text.append(buffer);
    }
    return text;
}

} // namespace

void AdvertisingId::Request(const Callback& callback)
{
    const auto file = platform::storage::UserDataFolder() / "advertising_id";
    std::string id = platform::storage::ReadWholeFile(file, ID_FILE_CAP).ValueOr("");
    id = id.substr(0, id.find('\n'));
    if (id.empty()) {
        id = NewUuid();
        if (const auto written = platform::storage::WriteFileAtomically(file, id + '\n'); !written) {
            // An id that was not stored would differ on the next call, so it is not given out.
            callback(Result<Info>::Fail(
                "the advertising id could not be kept in " + file.string() + ": " + written.GetError().message));
            return;
        }
    }
    callback(Info{id, true});
}

} // namespace platform::device
