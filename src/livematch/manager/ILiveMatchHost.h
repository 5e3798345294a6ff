#pragma once

#include <functional>
#include <memory>
#include <string>

class TeamModel;

namespace LiveMatchCore {

class ITutorialChunkSource;

// The celebration kinds a live match ends with, numbered as the celebration popup numbers them.
enum class FanfarriaType : int { MATCH_WON = 1, MATCH_DRAW = 5, MATCH_LOSE = 6 };

// What the live match manager needs of the store, the requests and the screens above it. The
// server layer implements it; the scene hands it to the manager.
class ILiveMatchHost {
public:
    virtual ~ILiveMatchHost() = default;

    // None when the store holds no next opponent.
    virtual std::shared_ptr<TeamModel> NextOpponentTeam() = 0;
    virtual void PreparePlayersForLiveMatch() = 0;
    virtual void FetchAfterMatchUpdate() = 0;
    virtual void ShowFanfarriaPopup(FanfarriaType type, std::function<void()> dismissed) = 0;
    virtual void ShowNotLocalizedToast(const std::string& text) = 0;
    virtual void ShowGenericErrorToast() = 0;
    // Closes every open popup and sub-menu, the live screen included.
    virtual void DismissAllItems() = 0;
    virtual void ShowNextTutorialStep() = 0;
    virtual std::shared_ptr<ITutorialChunkSource> MakeTutorialChunkSource() = 0;
};

} // namespace LiveMatchCore
