#pragma once

namespace platform::json {
class Reader;
}

enum class LiveMatchState : int { NO_LIVE = 0, ABOUT_TO_START = 1, LIVE = 2 };

// The live state of the user's next match.
class LiveMatchStateModel {
public:
    LiveMatchState State = LiveMatchState::NO_LIVE;

    static void Read(platform::json::Reader& in, LiveMatchStateModel& model);
};
