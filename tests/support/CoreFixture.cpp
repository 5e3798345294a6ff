/*
 * Gives each test a Core on preferences stored in the test's own folders, and takes it down again
 * before the folders' own teardown runs.
 */
#include "CoreFixture.h"

#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "platform/storage/FileCredentialStore.h"
#include "platform/storage/KeyValueStore.h"

void CoreFixture::SetUp()
{
    UserFoldersFixture::SetUp();
    // A fatal assertion in the base leaves only the base's SetUp, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    Core::EnsureStaticInit();
    Core::preferences = OpenPreferences();
    Core::ResetCore();
}

void CoreFixture::TearDown()
{
    // The test's subscriptions go before the Core is torn down.
    kept.Reset();
    Core::Teardown();
    UserFoldersFixture::TearDown();
}

std::filesystem::path CoreFixture::PreferencesFile() const
{
    return DataFolder() / "preferences.sqlite";
}

std::shared_ptr<Preferences> CoreFixture::OpenPreferences() const
{
    return std::make_shared<Preferences>(std::make_unique<platform::storage::KeyValueStore>(PreferencesFile()),
        std::make_unique<platform::storage::FileCredentialStore>(CredentialsFolder()));
}
