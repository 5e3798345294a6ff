#include "CoreFixture.h"

#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "platform/storage/FileCredentialStore.h"
#include "platform/storage/KeyValueStore.h"

void CoreFixture::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "club-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    SetEnv("XDG_DATA_HOME", (root / "data").string());
    SetEnv("XDG_CONFIG_HOME", (root / "config").string());
    SetEnv("XDG_CACHE_HOME", (root / "cache").string());
    SetEnv("XDG_STATE_HOME", (root / "state").string());

    Core::EnsureStaticInit();
    Core::preferences = OpenPreferences();
    Core::ResetCore();
}

void CoreFixture::TearDown()
{
    kept.Reset();
    Core::Teardown();
    std::error_code ignored;
    if (!root.empty()) std::filesystem::remove_all(root, ignored);
    while (!environment.empty()) environment.pop_back();
}

void CoreFixture::SetEnv(const std::string& name, const std::string& value)
{
    for (ScopedEnv& guard : environment) {
        if (guard.Name() == name) {
            guard.Set(value);
            return;
        }
    }
    environment.emplace_back(name, value);
}

std::filesystem::path CoreFixture::DataFolder() const
{
    return root / "data" / "club-client";
}

std::filesystem::path CoreFixture::CacheFolder() const
{
    return root / "cache" / "club-client";
}

std::filesystem::path CoreFixture::StateFolder() const
{
    return root / "state" / "club-client";
}

std::filesystem::path CoreFixture::PreferencesFile() const
{
    return DataFolder() / "preferences.sqlite";
}

std::filesystem::path CoreFixture::SettingsFile() const
{
    const auto file = DataFolder().parent_path().parent_path() / "config" / "club-client" / "settings.json";
    std::filesystem::create_directories(file.parent_path());
    return file;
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
