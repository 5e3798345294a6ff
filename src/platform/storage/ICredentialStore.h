#pragma once

#include "platform/base/Result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::storage {

// Protected storage for secrets such as sign-in tokens. Implementations never log a secret.
class ICredentialStore {
public:
    virtual ~ICredentialStore() = default;

    // Nothing when no secret is stored under `name`; fails when the store could not be asked.
    virtual platform::Result<std::optional<std::string>> Read(std::string_view name) = 0;
    virtual platform::Result<> Write(std::string_view name, std::string_view secret) = 0;
    // Succeeds when nothing is stored under `name` afterwards.
    virtual platform::Result<> Erase(std::string_view name) = 0;

    // The Secret Service keyring when one answers, else a private file store in the data folder;
    // a secret the file store holds moves into the keyring once one answers.
    static std::unique_ptr<ICredentialStore> OpenDefault(const std::filesystem::path& dataFolder);
};

} // namespace platform::storage
