#pragma once

#include <optional>

namespace platform::device {

// Whether the device has a network to reach the internet through: some interface other than
// loopback is up and holds an address. Tests set the answer themselves.
class Reachability {
public:
    static bool IsInternetReachable();
    // An empty value restores the device's own answer.
    static void SetOverride(std::optional<bool> reachable);
};

} // namespace platform::device
