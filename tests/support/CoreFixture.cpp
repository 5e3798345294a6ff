#include "CoreFixture.h"

#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "platform/storage/FileCredentialStore.h"
#include "platform/storage/KeyValueStore.h"

#include <cstdlib>

namespace {

std::optional<std::string> ReadEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void RestoreEnv(const char* name, const std::optional<std::string>& value)
{
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

} // namespace

void CoreFixture::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "club-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    savedDataHome = ReadEnv("XDG_DATA_HOME");
    savedConfigHome = ReadEnv("XDG_CONFIG_HOME");
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);

    Core::EnsureStaticInit();
    Core::preferences = OpenPreferences();
    Core::ResetCore();
}

void CoreFixture::TearDown()
{
    Core::preferences.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    RestoreEnv("XDG_DATA_HOME", savedDataHome);
    RestoreEnv("XDG_CONFIG_HOME", savedConfigHome);
}

std::filesystem::path CoreFixture::DataFolder() const
{
    return root / "data" / "club-client";
}

std::filesystem::path CoreFixture::PreferencesFile() const
{
    return DataFolder() / "preferences.sqlite";
}

std::filesystem::path CoreFixture::CredentialsFolder() const
{
    return DataFolder() / "credentials";
}

std::shared_ptr<Preferences> CoreFixture::OpenPreferences() const
{
    return std::make_shared<Preferences>(std::make_unique<platform::storage::KeyValueStore>(PreferencesFile()),
        std::make_unique<platform::storage::FileCredentialStore>(CredentialsFolder()));
}
