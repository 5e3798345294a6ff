#pragma once

#include "platform/storage/ICredentialStore.h"

namespace platform::storage {

// Secrets as files of mode 0600 in a folder of mode 0700, for desktops without a keyring.
// A folder or file that another user owns, or a file that others may read, is refused; our own
// folder of another mode is set back to 0700.
class FileCredentialStore final : public ICredentialStore {
public:
    explicit FileCredentialStore(std::filesystem::path folder);

    platform::Result<std::optional<std::string>> Read(std::string_view name) override;
    platform::Result<> Write(std::string_view name, std::string_view secret) override;
    platform::Result<> Erase(std::string_view name) override;

private:
    platform::Result<> EnsureFolder();

    std::filesystem::path folder;
};

} // namespace platform::storage
