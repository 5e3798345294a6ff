#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace platform::services {

// Whether the cloud services can run on this machine.
enum class DependencyStatus {
    AVAILABLE,
    UNAVAILABLE_DISABLED,
    UNAVAILABLE_INVALID,
    UNAVAILABLE_MISSING,
    UNAVAILABLE_PERMISSION,
    UNAVAILABLE_UPDATE_REQUIRED,
    UNAVAILABLE_UPDATING,
    UNAVAILABLE_OTHER,
};

std::string_view DependencyStatusName(DependencyStatus status);

// The local layers' readiness check: they keep their state in the user data folder, so they are
// available when that folder exists (or can be made) and is a writable folder.
class CloudDependencies {
public:
    using Done = std::function<void(DependencyStatus)>;

    // Checks and, by making the data folder, fixes what it can; `done` runs on the main thread in
    // a later step, never during the call.
    static void CheckAndFixDependenciesAsync(Done done);

    // A test switch: every later check answers `status` until cleared.
    static void SetOverride(std::optional<DependencyStatus> status);
};

} // namespace platform::services
