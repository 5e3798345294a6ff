/*
 * Declares the analytics manager whose overrides take typed game events, such as an amount with
 * its currency, and whose own methods work on lists of AnalyticsParameter. Those lists pass
 * through TrackEvent, and a static converter maps one AnalyticsParameter to one parameter of the
 * platform service.
 */
#pragma once

#include "core/analytics/IAnalyticsManager.h"
#include "platform/services/AnalyticsService.h"
#include "server/analytics/AnalyticsParameter.h"

#include <string_view>
#include <vector>

// Reports to the platform's analytics service, every event with the club's economy as common
// parameters. Tutorial progress and the test-device state live in the preferences.
class AnalyticsManagerImpl : public IAnalyticsManager {
public:
    void Initialize() override;
    void TrackFtueStep(FtueCollection::FtueLandmark landmark) override;
    void TrackLoadingLoopLandmark(LoadingLoopAnalyticsCollection::Landmark landmark) override;
    void ConfigureTestDevices() override;
    void TrackEarnVirtualCurrency(AnalyticsConstants::VirtualCurrencyName virtualCurrencyName, float value,
        AnalyticsConstants::SaleType saleType) override;
    void TrackSpendVirtualCurrency(
        AnalyticsConstants::VirtualCurrencyName virtualCurrencyName, float value, const std::string& itemName) override;
    void TrackLevelUp(AnalyticsConstants::Character character, int level) override;
    void TrackTraining(const std::string& trainingName) override;
    void TrackPlayerPurchase(AnalyticsConstants::Market market) override;
    void TrackStadiumUpgrade(const std::string& facilityUpgradeKey, int levelToUpgrade) override;
    void TrackVideoAd(VideoAdPlacements::Placement reward, AnalyticsConstants::VideoAdState state) override;

    void SetUserProperties();
    // The list is returned by value, so a caller may append an event's own parameters without
    // changing what the next event gets.
    std::vector<AnalyticsParameter> GetCommonParameters();
    // The key is a view and the list a reference, so both must stay alive until the call returns.
    void TrackEvent(std::string_view eventKey, const std::vector<AnalyticsParameter>& parameters);
    static platform::services::AnalyticsService::Parameter ConvertToFirebaseParameter(
        const AnalyticsParameter& parameter);

private:
    // Both test-device helpers are static, so a deferred call to them needs no living manager.
    static void ApplyTestDevice();
    static void ApplyNoLongerTestDevice(bool notedAsTestDevice, bool allowReload);
};
