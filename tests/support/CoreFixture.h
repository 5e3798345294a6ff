#pragma once

#include "UserFoldersFixture.h"

#include <filesystem>
#include <memory>

class Preferences;

// Every test starts from a fresh Core reset in folders of its own; the sign-in token goes to a
// private file store, never to the desktop keyring. Whatever the test changed of the globals is
// undone by Core::Teardown, also when an assertion failed.
class CoreFixture : public UserFoldersFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path PreferencesFile() const;
    std::shared_ptr<Preferences> OpenPreferences() const;
};
