#include "platform/storage/ICredentialStore.h"

#include "platform/log/PlatformLog.h"
#include "platform/storage/FileCredentialStore.h"
#include "platform/storage/SecretServiceCredentialStore.h"

namespace platform::storage {

std::unique_ptr<ICredentialStore> ICredentialStore::OpenDefault(const std::filesystem::path& dataFolder)
{
    if (SecretServiceCredentialStore::IsAvailable()) {
        return std::make_unique<SecretServiceCredentialStore>();
    }
    platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::WARNING,
        "[Credentials] No Secret Service answers: the sign-in token is not in a keyring but in a private file of the "
        "data folder");
    return std::make_unique<FileCredentialStore>(dataFolder / "credentials");
}

} // namespace platform::storage
