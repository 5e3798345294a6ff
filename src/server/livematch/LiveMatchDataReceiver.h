#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class LiveMatchSocketSynchModel;
class PlayerModel;

// Takes the live REST answers and the tutorial's chunks: a line-up answer is announced, a chunk
// is read on a worker, made the user's where it names "tutorial_home" and raised as a live chunk.
class LiveMatchDataReceiver : public IDataReceiver {
public:
    static constexpr const char* TUTORIAL_HOME_TEAM = "tutorial_home";

    void OnDataModelUpdate(int requestId, const std::string& data) override;

    // The events of the tutorial's own side become the user's club's, with a squad player for
    // goals, yellow cards and injuries.
    static void ApplyTutorialTeam(LiveMatchSocketSynchModel& chunk);
    // The squad player the tutorial injures: the first centre back, else the first full back or
    // holding midfielder, else the first player on the pitch.
    static std::shared_ptr<PlayerModel> TutorialPlayerInjured();
};
