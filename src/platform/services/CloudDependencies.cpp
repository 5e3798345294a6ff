/*
 * Answers whether the cloud services can run here by examining the user data folder in a task
 * posted to the main thread. The task takes the forced status if one is set and otherwise creates
 * and probes the folder, then hands the result to the callback. The forced status is read when the
 * task runs, so an override set after the request but before its answer still counts.
 */
#include "platform/services/CloudDependencies.h"

#include "platform/engine/MainThread.h"
#include "platform/storage/UserDataFolder.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace platform::services {

namespace {

// Set by tests; read where a check answers, on the main thread.
std::atomic<int> overrideStatus{-1};

DependencyStatus CheckDataFolder()
{
    const std::filesystem::path folder = storage::UserDataFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        return DependencyStatus::UNAVAILABLE_MISSING;
    }
    // Making a file in a folder takes both write and search permission, so a folder that lacks
    // either is reported here.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return DependencyStatus::UNAVAILABLE_PERMISSION;
    }
    return DependencyStatus::AVAILABLE;
}

} // namespace

std::string_view DependencyStatusName(DependencyStatus status)
{
    switch (status) {
    case DependencyStatus::AVAILABLE:
        return "AVAILABLE";
    case DependencyStatus::UNAVAILABLE_DISABLED:
        return "UNAVAILABLE_DISABLED";
    case DependencyStatus::UNAVAILABLE_INVALID:
        return "UNAVAILABLE_INVALID";
    case DependencyStatus::UNAVAILABLE_MISSING:
        return "UNAVAILABLE_MISSING";
    case DependencyStatus::UNAVAILABLE_PERMISSION:
        return "UNAVAILABLE_PERMISSION";
    case DependencyStatus::UNAVAILABLE_UPDATE_REQUIRED:
        return "UNAVAILABLE_UPDATE_REQUIRED";
    case DependencyStatus::UNAVAILABLE_UPDATING:
        return "UNAVAILABLE_UPDATING";
    // Shares the final return with values outside the enumerators.
    case DependencyStatus::UNAVAILABLE_OTHER:
        break;
    }
    return "UNAVAILABLE_OTHER";
}

void CloudDependencies::CheckAndFixDependenciesAsync(Done done)
{
    engine::MainThread::Post([done = std::move(done)] {
        const int forced = overrideStatus.load();
        // AVAILABLE is 0, so the test has to accept 0; -1 means no override.
        const DependencyStatus status = forced >= 0 ? static_cast<DependencyStatus>(forced) : CheckDataFolder();
        if (done) {
            done(status);
        }
    });
}

void CloudDependencies::SetOverride(std::optional<DependencyStatus> status)
{
    overrideStatus.store(status ? static_cast<int>(*status) : -1);
}

} // namespace platform::services
