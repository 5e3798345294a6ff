#pragma once

#include "platform/storage/ICredentialStore.h"

namespace platform::storage {

// Secrets in the desktop keyring through libsecret.
class SecretServiceCredentialStore final : public ICredentialStore {
public:
    // Whether a Secret Service answers on the session bus.
    static bool IsAvailable();

    platform::Result<std::optional<std::string>> Read(std::string_view name) override;
    platform::Result<> Write(std::string_view name, std::string_view secret) override;
    platform::Result<> Erase(std::string_view name) override;
};

} // namespace platform::storage
