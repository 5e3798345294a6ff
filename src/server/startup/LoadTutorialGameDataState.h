#pragma once

#include "core/events/DataReceivedEvents.h"
#include "core/events/Subscription.h"
#include "server/startup/BaseState.h"

#include <atomic>
#include <memory>
#include <string>

// While the tutorial is pending: the tutorial's club from the shipped "initial.json", handed to
// the initial download's receiver, with its season and promise dates moved to 23 days from now.
class LoadTutorialGameDataState : public BaseState {
public:
    static constexpr const char* TUTORIAL_INITIAL_FOLDER = "Tutorial Initial";
    static constexpr const char* TUTORIAL_INITIAL_FILE = "initial.json";
    static constexpr int DAYS_AHEAD = 23;

    void ExecuteState() override;
    bool CanContinue() override;

    void OnGameDataReceived(const EventSystems::DataReceived::GameDataReceived& received);

private:
    void OnFileRead(const std::string& text);

    // Held from an attempt until its first report.
    EventSystems::Subscription gameDataReceived;
    std::atomic<bool> loadTutorialGameDataStateSucceed{false};
};
