#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::services {

// One provider identity linked to a cloud account.
struct LinkedProvider {
    std::string providerId;
    bool operator==(const LinkedProvider&) const = default;
};

// The signed-in cloud account as the service describes it.
struct CloudUser {
    std::string uid;
    bool isAnonymous = false;
    std::string displayName;
    std::string email;
    // An absolute web address; none when the account has no picture.
    std::optional<std::string> photoUrl;
    std::vector<LinkedProvider> providers;

    bool operator==(const CloudUser&) const = default;
};

// A profile change: a member left empty keeps the account's value.
struct ProfileChange {
    std::optional<std::string> displayName;
    std::optional<std::string> photoUrl;
};

} // namespace platform::services
