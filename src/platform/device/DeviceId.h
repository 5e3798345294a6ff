#pragma once

#include <string>

namespace platform::device {

// The installation's unique id: 32 hexadecimal digits made on first use and kept in the user's
// data folder, so it survives restarts.
class DeviceId {
public:
    static std::string UniqueIdentifier();
};

} // namespace platform::device
