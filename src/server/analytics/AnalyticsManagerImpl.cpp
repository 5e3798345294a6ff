/*
 * Turns game events into analytics events and keeps two pieces of progress in the preferences: the
 * last tutorial step and the test-device mark. Most Track methods build a parameter list and hand
 * it to TrackEvent, which puts the common parameters first, converts them and logs the event.
 * TrackFtueStep sends its own event because it must first compare the step with the stored one.
 * ConfigureTestDevices looks up the advertising ID and posts the resulting changes to the main
 * thread.
 */
#include "server/analytics/AnalyticsManagerImpl.h"

#include "core/analytics/FtueCollection.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/util/ApplicationUtils.h"
#include "platform/device/AdvertisingId.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/MainThread.h"
#include "platform/services/CrashReporter.h"
#include "server/analytics/LoadingLoopAnalyticsCollection.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupManager.h"

#include <algorithm>

using platform::services::AnalyticsService;

namespace {

// Without a popup manager, or when it returns no popup, the message is dropped. Both callers store
// the new test mark before calling, so the change does not depend on the popup.
void ShowRestartPopup(const std::string& message)
{
    if (!Core::popupManager) {
        return;
    }
    if (const auto popup = Core::popupManager->InstantiateConfirmationPopup()) {
        popup->ShowAlert(
            message, [] { ApplicationUtils::Minimize(); }, "Close App", false);
    }
}

} // namespace
using PrefKey = Preferences::PrefKey;

void AnalyticsManagerImpl::Initialize()
{
    SetUserProperties();
}

void AnalyticsManagerImpl::SetUserProperties()
{
    std::string firstVersion = Core::preferences->Get(PrefKey::CLIENT_FIRST_VERSION_CODE);
    // The version is written only while the stored value is empty or "0". Later runs send the
    // stored one, so an app update does not change this property.
    if (firstVersion.empty() || firstVersion == "0") {
        firstVersion = platform::device::AppInfo::Version();
        Core::preferences->Set(PrefKey::CLIENT_FIRST_VERSION_CODE, firstVersion);
    }
    AnalyticsService::SetUserProperty("client_version_first", firstVersion);
}

std::vector<AnalyticsParameter> AnalyticsManagerImpl::GetCommonParameters()
{
    // The club's economy joins these once the game-data store is part of the build.
    return {};
}

AnalyticsService::Parameter AnalyticsManagerImpl::ConvertToFirebaseParameter(const AnalyticsParameter& parameter)
{
    switch (parameter.GetParameterType()) {
    case AnalyticsParameter::ParameterType::LONG:
        return {parameter.GetName(), parameter.GetValueAsLong()};
    case AnalyticsParameter::ParameterType::DOUBLE:
        return {parameter.GetName(), parameter.GetValueAsDouble()};
    case AnalyticsParameter::ParameterType::STRING:
        // Strings leave the switch for the return below it, which also gives the function a value
        // on every path.
        break;
    }
    return {parameter.GetName(), parameter.GetValueAsString()};
}

void AnalyticsManagerImpl::TrackEvent(std::string_view eventKey, const std::vector<AnalyticsParameter>& parameters)
{
    std::vector<AnalyticsService::Parameter> sent;
    for (const auto& parameter : GetCommonParameters()) {
        sent.push_back(ConvertToFirebaseParameter(parameter));
    }
    for (const auto& parameter : parameters) {
        sent.push_back(ConvertToFirebaseParameter(parameter));
    }
    AnalyticsService::LogEvent(eventKey, sent);
    Log::DebugInfo("[Analytics Manager] Trackig event " + std::string(eventKey));
}

// Sends a tutorial step only if it lies beyond the stored one. With 4 stored, steps 3 and 4 are
// dropped, 5 is sent, and 7 is sent with a warning. Once 7 is stored, a late 5 or 6 is dropped.
void AnalyticsManagerImpl::TrackFtueStep(FtueCollection::FtueLandmark landmark)
{
    if (landmark == FtueCollection::FtueLandmark::NONE) {
        return;
    }
    const int step = static_cast<int>(landmark);
    const int current = Core::preferences->GetInt(PrefKey::CURRENT_FTUE_STEP);
    Log::DebugInfo("[Analytics Manager] FTUE Step " + std::to_string(step));
    const std::string landmarkName(AnalyticsConstants::Name(landmark));
    if (current >= step) {
        Log::Warning("[Analytics Manager] Previously tracked FTUE step " + landmarkName
            + " is tracked again. Current FTUE step is " + std::to_string(current) + ". Aborting FTUE step traking...");
        return;
    }
    // A gap is reported but does not stop the tracking; the message also goes to the crash
    // reporter, so that a skipped step shows up there.
    if (step != current + 1) {
        const std::string message = "[Analytics Manager] Trying to track FTUE step " + landmarkName
            + ", but current FTUE step is " + std::to_string(current)
            + " which is not consecutive! FTUE tracking was NOT aborted.";
        Log::Warning(message);
        platform::services::CrashReporter::Log(message);
    }
    std::vector<AnalyticsService::Parameter> sent;
    for (const auto& parameter : GetCommonParameters()) {
        sent.push_back(ConvertToFirebaseParameter(parameter));
    }
    sent.push_back({"step_number", static_cast<std::int64_t>(step)});
    AnalyticsService::LogEvent("ftueLandmark", sent);
    // Storing the step is what makes a repeated call stop at the comparison above.
    Core::preferences->SetInt(PrefKey::CURRENT_FTUE_STEP, step);
}

// Writes a debug line only; no event is sent and no progress is stored.
void AnalyticsManagerImpl::TrackLoadingLoopLandmark(LoadingLoopAnalyticsCollection::Landmark landmark)
{
    Log::DebugInfo("[Analytics Manager] AVOIDED Loading Landmark " + std::to_string(static_cast<int>(landmark)));
}

// The enums are sent as their names, so changing what AnalyticsConstants::Name returns also
// changes the values in the events.
void AnalyticsManagerImpl::TrackEarnVirtualCurrency(
    AnalyticsConstants::VirtualCurrencyName virtualCurrencyName, float value, AnalyticsConstants::SaleType saleType)
{
    TrackEvent(AnalyticsService::EVENT_EARN_VIRTUAL_CURRENCY,
        {{std::string(AnalyticsService::PARAMETER_VIRTUAL_CURRENCY_NAME),
             std::string(AnalyticsConstants::Name(virtualCurrencyName))},
            {std::string(AnalyticsService::PARAMETER_VALUE), static_cast<double>(value)},
            {"sale_type", std::string(AnalyticsConstants::Name(saleType))}});
}

void AnalyticsManagerImpl::TrackSpendVirtualCurrency(
    AnalyticsConstants::VirtualCurrencyName virtualCurrencyName, float value, const std::string& itemName)
{
    TrackEvent(AnalyticsService::EVENT_SPEND_VIRTUAL_CURRENCY,
        {{std::string(AnalyticsService::PARAMETER_VIRTUAL_CURRENCY_NAME),
             std::string(AnalyticsConstants::Name(virtualCurrencyName))},
            {std::string(AnalyticsService::PARAMETER_VALUE), static_cast<double>(value)}, {"item_name", itemName}});
}

void AnalyticsManagerImpl::TrackLevelUp(AnalyticsConstants::Character character, int level)
{
    TrackEvent(AnalyticsService::EVENT_LEVEL_UP,
        {{std::string(AnalyticsService::PARAMETER_CHARACTER), std::string(AnalyticsConstants::Name(character))},
            {std::string(AnalyticsService::PARAMETER_VALUE), level}});
}

void AnalyticsManagerImpl::TrackTraining(const std::string& trainingName)
{
    TrackEvent("training", {{"training_name", trainingName}});
}

void AnalyticsManagerImpl::TrackPlayerPurchase(AnalyticsConstants::Market market)
{
    TrackEvent("get_player", {{"market", std::string(AnalyticsConstants::Name(market))}});
}

void AnalyticsManagerImpl::TrackStadiumUpgrade(const std::string& facilityUpgradeKey, int levelToUpgrade)
{
    TrackEvent("upgrade_stadium", {{"stadium_name", facilityUpgradeKey}, {"to_level", levelToUpgrade}});
}

void AnalyticsManagerImpl::TrackVideoAd(VideoAdPlacements::Placement reward, AnalyticsConstants::VideoAdState state)
{
    static constexpr std::array<const char*, 8> adNames{"unknow", "moreMoral", "moreHealing", "moreCondition",
        "moreBill", "powerTraining", "playerMoral", "playerCondition"};
    const int placement = static_cast<int>(reward);
    // The range check guards the array index. Placement 5 gives "powerTraining", while 0, 8 or a
    // negative value gives "unknow". A new placement needs both an array entry and a wider range
    // here.
    const char* adName = placement >= 1 && placement <= 7 ? adNames[static_cast<std::size_t>(placement)] : "unknow";
    TrackEvent("ad_view", {{"ad_type", "REWARDED"}, {"ad_name", adName}, {"ad_state", static_cast<int>(state)}});
}

// Compares the device's advertising ID with the configured test IDs. A match can lead to
// ApplyTestDevice; ApplyNoLongerTestDevice is posted after the comparison in either case and
// decides for itself whether to act.
void AnalyticsManagerImpl::ConfigureTestDevices()
{
    // The fetch completes on a worker thread; the configuration and preferences are read on the
    // main thread, where Core's fields are written.
    platform::engine::MainThread::Post([] {
        using platform::device::AdvertisingId;
        AdvertisingId::Request([](const platform::Result<AdvertisingId::Info>& answer) {
            const std::string advertisingId = answer ? answer->advertisingId : std::string();
            Log::DebugInfo("[Analytics Manager] Device advertising ID: " + advertisingId);
            const auto configuration = Core::configuration;
            // Without an ID or a configuration there is nothing to compare. Returning here also
            // keeps a failed lookup from removing an existing test mark.
            if (advertisingId.empty() || !configuration) {
                return;
            }
            bool notedAsTestDevice = false;
            for (const auto& testId : configuration->GetAdsTestDeviceIds()) {
                if (testId != advertisingId) {
                    continue;
                }
                Log::DebugInfo("[Analytics Manager] Setting device as test_user");
                AnalyticsService::SetUserProperty("test_user", "true");
                notedAsTestDevice = true;
                // The user property is set for each match, but the saved mark and the popup need
                // this permission. If the list held the same ID twice, the second posted call
                // would stop at the mark set by the first.
                if (configuration->GetAllowReloadForTestUsers()) {
                    platform::engine::MainThread::Post(&AnalyticsManagerImpl::ApplyTestDevice);
                }
            }
            const bool allowReload = configuration->GetAllowReloadForTestUsers();
            // Both values are captured by copy, because the posted step can run after this
            // callback has returned.
            platform::engine::MainThread::Post(
                [notedAsTestDevice, allowReload] { ApplyNoLongerTestDevice(notedAsTestDevice, allowReload); });
        });
    });
}

void AnalyticsManagerImpl::ApplyTestDevice()
{
    // The mark limits the popup to the first detection; later starts on the same device return
    // here.
    if (Core::preferences->GetBool(PrefKey::IS_TEST_USER)) {
        return;
    }
    Core::preferences->SetBool(PrefKey::IS_TEST_USER, true);
    ShowRestartPopup("Detected this is a test user device. To apply test configurations the app must be restarted. "
                     "Please manually open the app afer it closes");
}

// Acts only on a device that carries the mark but matched no test ID. A marked device missing from
// the list loses its mark whatever allowReload says; that flag decides only whether the restart
// popup appears.
void AnalyticsManagerImpl::ApplyNoLongerTestDevice(bool notedAsTestDevice, bool allowReload)
{
    if (notedAsTestDevice || !Core::preferences->GetBool(PrefKey::IS_TEST_USER)) {
        return;
    }
    AnalyticsService::SetUserProperty("test_user", "false");
    Core::preferences->SetBool(PrefKey::IS_TEST_USER, false);
    if (allowReload) {
        ShowRestartPopup("Detected this is no longer a test user device. To apply default configurations the app must "
                         "be restarted. Please manually open the app afer it closes");
    }
}
