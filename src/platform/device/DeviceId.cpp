#include "platform/device/DeviceId.h"

#include "platform/storage/UserDataFolder.h"

#include <fstream>
#include <random>

namespace platform::device {

namespace {

bool IsHexId(const std::string& text)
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
        id += HEX[entropy() & 0x0F];
    }
    return id;
}

} // namespace

std::string DeviceId::UniqueIdentifier()
{
    const auto file = platform::storage::UserDataFolder() / "device_id";
    std::string id;
    if (std::ifstream in(file); in >> id && IsHexId(id)) {
        return id;
    }
    id = NewId();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::trunc) << id;
    return id;
}

} // namespace platform::device
