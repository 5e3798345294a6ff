#pragma once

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

    virtual std::optional<std::string> Read(std::string_view name) = 0;
    // False when the secret was not stored.
    virtual bool Write(std::string_view name, std::string_view secret) = 0;

    // The Secret Service keyring when one answers, else a private file store in the data folder.
    static std::unique_ptr<ICredentialStore> OpenDefault(const std::filesystem::path& dataFolder);
};

} // namespace platform::storage
