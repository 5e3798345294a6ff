#pragma once

#include "platform/storage/ICredentialStore.h"

namespace platform::storage {

// The store in use, taking over the secrets another store still holds: a secret found there was
// written while it was the store in use, so it is the newer one and moves over on its first read.
// Writes clear the other store, and erasing clears both.
class MigratingCredentialStore final : public ICredentialStore {
public:
    MigratingCredentialStore(std::unique_ptr<ICredentialStore> inUse, std::unique_ptr<ICredentialStore> other);

    platform::Result<std::optional<std::string>> Read(std::string_view name) override;
    platform::Result<> Write(std::string_view name, std::string_view secret) override;
    platform::Result<> Erase(std::string_view name) override;

private:
    std::unique_ptr<ICredentialStore> inUse;
    std::unique_ptr<ICredentialStore> other;
};

} // namespace platform::storage
