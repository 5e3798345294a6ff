#pragma once

#include "ScopedEnv.h"
#include "core/events/Subscription.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <string>

class Preferences;

// Every test starts from a fresh Core reset and empty data, configuration, cache and state folders
// of its own;
// the sign-in token goes to a private file store, never to the desktop keyring. Whatever the
// test changed of the globals is undone by Core::Teardown, and of the environment by SetEnv's
// guards, also when an assertion failed.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // $XDG_DATA_HOME/club-client of this test.
    std::filesystem::path DataFolder() const;
    // $XDG_CACHE_HOME/club-client and $XDG_STATE_HOME/club-client of this test.
    std::filesystem::path CacheFolder() const;
    std::filesystem::path StateFolder() const;
    std::filesystem::path PreferencesFile() const;
    std::filesystem::path CredentialsFolder() const;
    // $XDG_CONFIG_HOME/club-client/settings.json of this test; its folder exists.
    std::filesystem::path SettingsFile() const;

    std::shared_ptr<Preferences> OpenPreferences() const;

    // Sets the variable until the end of the test.
    void SetEnv(const std::string& name, const std::string& value);

    // Keeps a bus subscription of the test until its end.
    void Keep(EventSystems::Subscription subscription) { kept.Add(std::move(subscription)); }

private:
    EventSystems::Subscription kept;
    std::filesystem::path root;
    // Restored newest first; one guard a variable, so the value restored is the one found first.
    std::list<ScopedEnv> environment;
};
