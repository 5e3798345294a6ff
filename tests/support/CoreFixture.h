#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

class Preferences;

// Every test starts from a fresh Core reset and empty data and configuration folders of its own;
// the sign-in token goes to a private file store, never to the desktop keyring.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // $XDG_DATA_HOME/club-client of this test.
    std::filesystem::path DataFolder() const;
    std::filesystem::path PreferencesFile() const;
    std::filesystem::path CredentialsFolder() const;

    std::shared_ptr<Preferences> OpenPreferences() const;

private:
    std::filesystem::path root;
    std::optional<std::string> savedDataHome;
    std::optional<std::string> savedConfigHome;
};
