#pragma once

#include "livematch/manager/ILiveMatchHost.h"

#include <functional>
#include <memory>
#include <string>

class MatchDetailInteractor;

// The live match manager's reach into the store, the match requests, the toasts, the back-key
// stack and the tutorial, each of the moment.
class LiveMatchHost : public LiveMatchCore::ILiveMatchHost {
public:
    using FanfarriaType = LiveMatchCore::FanfarriaType;

    LiveMatchHost();
    ~LiveMatchHost() override;

    // Where the celebration popup plugs in; until it is linked, a celebration counts as dismissed
    // at once.
    std::function<void(FanfarriaType, std::function<void()> dismissed)> showFanfarriaPopup;

    std::shared_ptr<TeamModel> NextOpponentTeam() override;
    void PreparePlayersForLiveMatch() override;
    // A fresh sender for each match; it waits for no callback, the receiver applies the answer.
    void FetchAfterMatchUpdate() override;
    void ShowFanfarriaPopup(FanfarriaType type, std::function<void()> dismissed) override;
    void ShowNotLocalizedToast(const std::string& text) override;
    void ShowGenericErrorToast() override;
    void DismissAllItems() override;
    void ShowNextTutorialStep() override;
    std::shared_ptr<LiveMatchCore::ITutorialChunkSource> MakeTutorialChunkSource() override;

private:
    std::unique_ptr<MatchDetailInteractor> afterMatchInteractor;
};
