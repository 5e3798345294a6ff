#pragma once

#include "UserFoldersFixture.h"
#include "core/events/Subscription.h"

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

    // Keeps a bus subscription of the test until its end.
    void Keep(EventSystems::Subscription subscription) { kept.Add(std::move(subscription)); }

private:
    EventSystems::Subscription kept;
};
