/*
 * Declares the configuration that answers the typed getters of IConfiguration with the help of a
 * shared remote-config service. Callers go through Initialize and the public getters. The private
 * part holds reading helpers for texts, flags, integers and fractions, each taking the text key of
 * a setting, and a separate one for validation patterns. The service handle and the configured
 * flag belong to the object, so a second instance starts out unconfigured.
 */
#pragma once

#include "core/settings/IConfiguration.h"
#include "platform/engine/LifeToken.h"

#include <memory>
#include <string>

namespace platform::services {
// A forward declaration is enough here because shared_ptr accepts an incomplete type; source files
// that call into the service need its full header.
class RemoteConfigService;
}

// The remote configuration: built-in defaults (overridable by the deployment settings), one fetch
// per start-up, and typed getters that fall back to fixed values for texts they cannot read.
class ConfigurationImpl : public IConfiguration {
public:
    // The service of the user data folder, fetching from the settings' "remote_config_source".
    ConfigurationImpl();
    // explicit keeps a bare service pointer from turning silently into a configuration where one
    // is expected.
    explicit ConfigurationImpl(std::shared_ptr<platform::services::RemoteConfigService> service);

    // The validation pattern both name inputs use when no valid one is configured.
    static const std::string DEFAULT_NAME_VALIDATION_REGEX;

    void Initialize() override;
    bool IsFetched() override;
    int GetApiRetries() override;
    int GetMaxVideoAdsPerSession() override;
    int GetApiTimeout() override;
    std::string GetLatestVersion() override;
    std::string GetForceVersionUpdate() override;
    int GetPreviewRefreshMatchMinutes() override;
    float GetRealtimeSecondsPerMatchMinutes() override;
    float GetTutorialRealtimeSecondsPerMatchMinutes() override;
    std::chrono::milliseconds GetSynchTime() override;
    int GetCurrentBundleVersion() override;
    float GetAuctionRoomsRefreshDelayTime() override;
    int GetAuctionBidHardCoinIncrease() override;
    float GetAuctionBidSoftCoinIncrease() override;
    std::vector<std::string> GetAdsTestDeviceIds() override;
    int GetLeagueCacheTime() override;
    int GetLiveMinutesToFinish() override;
    int GetAnonymousUserSuggestLoginGameLaunches() override;
    std::string GetTeamNameValidationRegex() override;
    std::string GetUserNameValidationRegex() override;
    bool GetShowAppRatePopup() override;
    int GetRatePopupShowMaxTimes() override;
    int GetRatePopupMomentTimes() override;
    std::string GetFeedbackEmail() override;
    std::string GetStorePageUrl() override;
    bool GetAllowRegisterRequestMultipleTimes() override;
    std::string GetPrivacyPolicyUrl() override;
    std::string GetTermsOfServiceUrl() override;
    bool ShouldShowExtraFanfarriaPopupsInTutorial() override;
    std::string GetFacebookUrl() override;
    std::string GetTwitterUrl() override;
    std::string GetDiscordUrl() override;
    bool ShouldShowTutorial() override;
    int GetNotificationMinutesBeforeNextMatch() override;
    int GetSecondCoachContractWarningDays() override;
    std::string GetApiHostPreprod() override;
    std::string GetApiHostProd() override;
    std::string GetLiveApiHostPreprod() override;
    std::string GetLiveApiHostProd() override;
    std::string GetSocketIOHostPreprod() override;
    std::string GetSocketIOHostProd() override;
    std::string GetApiHostQA() override;
    std::string GetLiveApiHostQA() override;
    std::string GetSocketIOHostQA() override;
    bool GetAllowReloadForTestUsers() override;
    int GetMaxLiveMinuteRetries() override;
    int GetNextMatchSecurityMinuteRange() override;
    bool GetIsMaintenanceActive() override;
    std::string GetMaintenanceMessage() override;

private:
    void ConfigureDefaultValues();
    std::string GetString(const std::string& key);
    // The number and flag helpers take the fallback from the caller, so each getter can have its
    // own; GetString has no such parameter.
    bool GetBool(const std::string& key, bool defaultValue);
    int GetInt(const std::string& key, int defaultValue);
    float GetFloat(const std::string& key, float defaultValue);
    std::string GetValidationRegex(const std::string& key);

    std::shared_ptr<platform::services::RemoteConfigService> service;
    bool configured = false;
    // Declared last, so it is destroyed first, while service still exists; a new member placed
    // below would go before it.
    platform::engine::LifeToken life;
};
