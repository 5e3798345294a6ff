#pragma once

#include "server/startup/BaseState.h"

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

// A forced update stops the start-up at a popup that leaves the app; a newer version is
// suggested once per installation.
class CheckVersionUpdateState : public BaseState {
public:
    using LinkOpener = std::function<void(const std::string& url)>;

    CheckVersionUpdateState();

    void ExecuteState() override;
    bool CanContinue() override;

    // Below zero when `a` is older than `b`. Versions compare part by part between the dots, by
    // number (1.9.0 is older than 1.10.0, a missing part counts as 0); within a part, a text after
    // the number ("0-beta") orders after the bare number, and a part without digits after every
    // part with some.
    static int CompareVersions(std::string_view a, std::string_view b);

    // Opens the store page; the platform's link opener unless replaced (tests).
    LinkOpener openStorePage;

private:
    void OpenStorePage();
    void ShowForceUpdatePopup();
    void ShowSuggestUpdatePopup();

    std::atomic<bool> checkVersionUpdateStateCompleted{false};
};
