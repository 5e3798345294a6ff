/*
 * Answers from the override if one is set, else by scanning the network interfaces at each call.
 * Nothing is sent, so a true answer tells of a usable interface, not of a working connection.
 */
#include "platform/device/Reachability.h"

#include <atomic>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform::device {

namespace {

// -1 no override, else 0 or 1.
std::atomic<int> overridden{-1};

bool AnyExternalInterfaceUp()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool found = false;
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, and its family could not be read.
        if (entry->ifa_addr == nullptr) {
            continue;
        }
        const int family = entry->ifa_addr->sa_family;
        const bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        // Entries of other families, such as link-layer ones, do not count. The first match ends
        // the loop.
        found = up && (entry->ifa_flags & IFF_LOOPBACK) == 0 && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return found;
}

} // namespace

bool Reachability::IsInternetReachable()
{
    const int value = overridden.load();
    return value >= 0 ? value == 1 : AnyExternalInterfaceUp();
}

void Reachability::SetOverride(std::optional<bool> reachable)
{
    overridden.store(reachable ? (*reachable ? 1 : 0) : -1);
}

} // namespace platform::device
