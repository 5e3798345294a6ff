/*
 * Lets the client read its tunable values without knowing where they come from. ConfigurationImpl
 * implements the interface, and TutorialProgress is one user, reaching it through
 * Core::configuration. The getters are pure virtual and non-const, so a new one needs an override
 * in each concrete implementation, and callers need non-const access.
 */
#pragma once

#include <chrono>
#include <string>
#include <vector>

// The tunable values of the client, each with its own fallback for a value it cannot read.
class IConfiguration {
public:
    // Lets an implementation be deleted through a pointer to this interface.
    virtual ~IConfiguration() = default;

    virtual void Initialize() = 0;
    virtual bool IsFetched() = 0;
    virtual int GetApiRetries() = 0;
    virtual int GetMaxVideoAdsPerSession() = 0;
    virtual int GetApiTimeout() = 0;
    virtual std::string GetLatestVersion() = 0;
    virtual std::string GetForceVersionUpdate() = 0;
    virtual int GetPreviewRefreshMatchMinutes() = 0;
    virtual float GetRealtimeSecondsPerMatchMinutes() = 0;
    virtual float GetTutorialRealtimeSecondsPerMatchMinutes() = 0;
    // The one duration whose type carries its unit. Other times are plain numbers, and some names,
    // such as GetApiTimeout and GetLeagueCacheTime, state no unit.
    virtual std::chrono::milliseconds GetSynchTime() = 0;
    virtual int GetCurrentBundleVersion() = 0;
    virtual float GetAuctionRoomsRefreshDelayTime() = 0;
    virtual int GetAuctionBidHardCoinIncrease() = 0;
    virtual float GetAuctionBidSoftCoinIncrease() = 0;
    virtual std::vector<std::string> GetAdsTestDeviceIds() = 0;
    virtual int GetLeagueCacheTime() = 0;
    virtual int GetLiveMinutesToFinish() = 0;
    virtual int GetAnonymousUserSuggestLoginGameLaunches() = 0;
    virtual std::string GetTeamNameValidationRegex() = 0;
    virtual std::string GetUserNameValidationRegex() = 0;
    virtual bool GetShowAppRatePopup() = 0;
    virtual int GetRatePopupShowMaxTimes() = 0;
    virtual int GetRatePopupMomentTimes() = 0;
    virtual std::string GetFeedbackEmail() = 0;
    // The game's page in the phone's store.
    virtual std::string GetStorePageUrl() = 0;
    virtual bool GetAllowRegisterRequestMultipleTimes() = 0;
    virtual std::string GetPrivacyPolicyUrl() = 0;
    virtual std::string GetTermsOfServiceUrl() = 0;
    virtual bool ShouldShowExtraFanfarriaPopupsInTutorial() = 0;
    virtual std::string GetFacebookUrl() = 0;
    virtual std::string GetTwitterUrl() = 0;
    virtual std::string GetDiscordUrl() = 0;
    // Only half of the decision: TutorialProgress::IsTutorialFinished also needs the stored
    // SHOULD_SHOW_TUTORIAL before it treats the tutorial as open.
    virtual bool ShouldShowTutorial() = 0;
    virtual int GetNotificationMinutesBeforeNextMatch() = 0;
    virtual int GetSecondCoachContractWarningDays() = 0;
    // Hosts come as one getter for each pairing of a service (Api, LiveApi, SocketIO) with an
    // environment (Preprod, Prod, QA), nine in all; choosing the environment is left to the
    // caller.
    virtual std::string GetApiHostPreprod() = 0;
    virtual std::string GetApiHostProd() = 0;
    virtual std::string GetLiveApiHostPreprod() = 0;
    virtual std::string GetLiveApiHostProd() = 0;
    virtual std::string GetSocketIOHostPreprod() = 0;
    virtual std::string GetSocketIOHostProd() = 0;
    virtual std::string GetApiHostQA() = 0;
    virtual std::string GetLiveApiHostQA() = 0;
    virtual std::string GetSocketIOHostQA() = 0;
    virtual bool GetAllowReloadForTestUsers() = 0;
    virtual int GetMaxLiveMinuteRetries() = 0;
    virtual int GetNextMatchSecurityMinuteRange() = 0;
    virtual bool GetIsMaintenanceActive() = 0;
    virtual std::string GetMaintenanceMessage() = 0;
};
