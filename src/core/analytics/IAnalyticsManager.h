/*
 * Declares the events the game reports as pure virtual calls, so that features depend on this
 * interface and not on an analytics backend. ConfigureTestDevices arrives on a worker thread, so
 * an implementation must guard whatever state that call shares with the tracking calls.
 */
#pragma once

#include "core/analytics/AnalyticsConstants.h"

#include <string>

namespace LoadingLoopAnalyticsCollection {
// The fixed underlying type lets the enumeration be passed by value while its members stay in
// their own header.
enum class Landmark : int;
}

namespace VideoAdPlacements {
enum class Placement : int;
}

// The analytics sink every feature reports to.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;

    virtual void Initialize() = 0;
    virtual void TrackFtueStep(FtueCollection::FtueLandmark landmark) = 0;
    virtual void TrackLoadingLoopLandmark(LoadingLoopAnalyticsCollection::Landmark landmark) = 0;
    // Called on the worker thread that completes the remote-configuration fetch.
    virtual void ConfigureTestDevices() = 0;
    virtual void TrackEarnVirtualCurrency(
        AnalyticsConstants::VirtualCurrencyName virtualCurrencyName, float value, AnalyticsConstants::SaleType saleType)
        = 0;
    // Spending is described by a free item name, where earning takes a SaleType.
    virtual void TrackSpendVirtualCurrency(
        AnalyticsConstants::VirtualCurrencyName virtualCurrencyName, float value, const std::string& itemName)
        = 0;
    virtual void TrackLevelUp(AnalyticsConstants::Character character, int level) = 0;
    virtual void TrackTraining(const std::string& trainingName) = 0;
    virtual void TrackPlayerPurchase(AnalyticsConstants::Market market) = 0;
    virtual void TrackStadiumUpgrade(const std::string& facilityUpgradeKey, int levelToUpgrade) = 0;
    virtual void TrackVideoAd(VideoAdPlacements::Placement reward, AnalyticsConstants::VideoAdState state) = 0;
};
