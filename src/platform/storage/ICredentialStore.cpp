/*
 * Chooses the credential store by asking once whether the Secret Service answers; the choice holds
 * for the life of the returned store.
 */
#include "platform/storage/ICredentialStore.h"

#include "platform/log/PlatformLog.h"
#include "platform/storage/FileCredentialStore.h"
#include "platform/storage/MigratingCredentialStore.h"
#include "platform/storage/SecretServiceCredentialStore.h"

namespace platform::storage {

std::unique_ptr<ICredentialStore> ICredentialStore::OpenDefault(const std::filesystem::path& dataFolder)
{
    // Built before the check because both outcomes use it: handed to the migrating store beside
    // the keyring, or returned as the store itself.
    auto file = std::make_unique<FileCredentialStore>(dataFolder / "credentials");
    if (SecretServiceCredentialStore::IsAvailable()) {
        return std::make_unique<MigratingCredentialStore>(
            std::make_unique<SecretServiceCredentialStore>(), std::move(file));
    }
    platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::WARNING,
        "[Credentials] No Secret Service answers: the sign-in token is not in a keyring but in a private file of the "
        "data folder");
    return file;
}

} // namespace platform::storage
