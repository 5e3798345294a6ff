#pragma once

#include "ScopedEnv.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <list>
#include <string>

// Every test starts from empty data, configuration, cache and state folders of its own. Whatever the test
// changed of the environment is undone by SetEnv's guards, also when an assertion failed.
class UserFoldersFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // $XDG_DATA_HOME/club-client of this test.
    std::filesystem::path DataFolder() const;
    // $XDG_CACHE_HOME/club-client and $XDG_STATE_HOME/club-client of this test.
    std::filesystem::path CacheFolder() const;
    std::filesystem::path StateFolder() const;
    std::filesystem::path CredentialsFolder() const;
    // $XDG_CONFIG_HOME/club-client/settings.json of this test; its folder exists.
    std::filesystem::path SettingsFile() const;

    // Sets the variable until the end of the test.
    void SetEnv(const std::string& name, const std::string& value);

private:
    std::filesystem::path root;
    // Restored newest first; one guard a variable, so the value restored is the one found first.
    std::list<ScopedEnv> environment;
};
