/*
 * Answers typed questions about the game's configuration from texts held by a remote-configuration
 * service. Initialize first hands the service its defaults, made of the built-in table overlaid
 * with the deployment settings, then names the source and starts a fetch whose callback activates
 * the result. Each getter looks its key up in the service when called and converts the text, so
 * nothing read is kept here. Getters that convert fall back to a value given in the code when the
 * text cannot be read, which keeps a bad entry from reaching the caller.
 */
#include "core/settings/ConfigurationImpl.h"

#include "core/text/LocalizedText.h"

#include "core/analytics/IAnalyticsManager.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/ClientSettings.h"
#include "core/settings/ConfigValueParser.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/Bind.h"
#include "platform/json/BoundedParse.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/text/Regex.h"

#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace {

constexpr auto FETCH_CACHE_EXPIRATION = std::chrono::seconds(10);

// Marks a default that comes from the deployment settings only.
const std::string DEPLOYMENT_SETTING = "\x01";

// The defaults by key, built on the first call. Building copies DEFAULT_NAME_VALIDATION_REGEX and
// DEPLOYMENT_SETTING, so it must not be called before this file's global strings are initialised.
// A deployment setting is only looked up for keys listed here; to make a new key overridable, add
// a row, with DEPLOYMENT_SETTING if it has no sensible built-in value.
const std::vector<std::pair<std::string, std::string>>& BuiltInDefaults()
{
    static const std::vector<std::pair<std::string, std::string>> defaults{
        {"api_retries", "3"},
        {"max_video_ads_per_session", "20"},
        {"api_timeout", "30"},
        {"latest_version", "0"},
        {"force_version_update", "0"},
        {"realtime_seconds_per_match_minute", "1"},
        {"live_preview_refresh_in_match_minutes", "5"},
        {"synchorization_time", "2:00:00"},
        {"current_bundle_version", "{\"1\":1}"},
        {"auction_rooms_refresh_delay_time", "1"},
        {"auction_bid_hard_coin_increase", "1"},
        {"auction_bid_soft_coin_increase", "0.01"},
        {"ads_test_device_ids", "[]"},
        {"base_training_cards",
            "[{\"id\": 99,\"name\" : \"training_card_99_name\",\"description\": \"training_card_99_description\","
            "\"level\": 1,\"skills\": [ \"ATTACK\" ],\"condition\": 10,\"image_url\": \"invalid-url\"},"
            "{\"id\": 98,\"name\" : \"training_card_98_name\",\"description\": \"training_card_98_description\", "
            "\"level\": 1,\"skills\": [ \"DEFENSE\" ],\"condition\": 10,\"image_url\": \"invalid-url\"}]"},
        {"league_cache_time", "5"},
        {"live_match_minutes_to_finish", "2"},
        {"anonymous_user_suggest_login_game_launches", "3"},
        {"team_name_validation_regex", ConfigurationImpl::DEFAULT_NAME_VALIDATION_REGEX},
        {"user_name_validation_regex", ConfigurationImpl::DEFAULT_NAME_VALIDATION_REGEX},
        {"show_app_rate_popup", "0"},
        {"n_times_show_rate_popup", "3"},
        {"n_times_rate_popup_moments", "2"},
        {"feedback_email", DEPLOYMENT_SETTING},
        {"store_page_url", DEPLOYMENT_SETTING},
        {"allow_register_request_multiple_times", "0"},
        {"pp_url", DEPLOYMENT_SETTING},
        {"tos_url", DEPLOYMENT_SETTING},
        {"show_extra_fanfarrias_in_tutorial", "1"},
        {"social_facebook_url", DEPLOYMENT_SETTING},
        {"social_twitter_url", DEPLOYMENT_SETTING},
        {"social_discord_url", DEPLOYMENT_SETTING},
        {"tutorial_realtime_seconds_per_match_minute", "1"},
        {"show_tutorial", "1"},
        {"notification_minutes_before_next_match", "3"},
        {"second_coach_contract_warning_days", "5"},
        {"pre_api_host", DEPLOYMENT_SETTING},
        {"pre_live_api_host", DEPLOYMENT_SETTING},
        {"pre_socket_io_host", DEPLOYMENT_SETTING},
        {"prod_api_host", DEPLOYMENT_SETTING},
        {"prod_live_api_host", DEPLOYMENT_SETTING},
        {"prod_socket_io_host", DEPLOYMENT_SETTING},
        {"allow_reload_for_test_users", "0"},
        {"qa_api_host", DEPLOYMENT_SETTING},
        {"qa_live_api_host", DEPLOYMENT_SETTING},
        {"qa_socket_io_host", DEPLOYMENT_SETTING},
        {"next_match_security_minute_range", "8"},
        {"maintenance_active", "0"},
        {"enable_custom_maintenance_message", "0"},
        {"de_custom_maintenance_message",
            "Leider sind die Server momentan wegen Wartungsarbeiten ausgefallen. Wird in ein paar Stunden "
            "einsatzbereit sein.\n\nDanke für Ihre Geduld!"},
        {"en_custom_maintenance_message",
            "Unfortunately servers are down for a bit of maintenance right now. Will be up and running in a few "
            "hours.\n\nThanks for your patience!"},
        {"es_custom_maintenance_message",
            "Por desgracia, nuestros servidores estan siendo sometidos a tareas de mantenimiento. Volveran a estar "
            "disponibles en unas pocas horas.\n\n¡Gracias por su paciencia!"},
        {"fr_custom_maintenance_message",
            "Malheureusement, les serveurs sont en panne pour un peu de maintenance en ce moment. Sera opérationnel "
            "dans quelques heures.\n\nMerci pour votre patience!"},
        {"it_custom_maintenance_message",
            "Purtroppo i server sono inattivi per un po 'di manutenzione al momento. Tra qualche ora sarà "
            "operativo.\n\nGrazie per la vostra pazienza!"},
        {"pt_custom_maintenance_message",
            "Infelizmente, os servidores estão inoperantes por um pouco de manutenção no momento. Estará em "
            "funcionamento em algumas horas.\n\nObrigado pela sua paciência!"},
    };
    return defaults;
}

} // namespace

// Matches a single character in a capturing group, not a whole name. The three accented ranges
// have gaps that leave out the signs × and ÷, which sit among the letters in Latin-1.
const std::string ConfigurationImpl::DEFAULT_NAME_VALIDATION_REGEX = "([A-Z|a-z|À-Ö|Ø-ö|ø-ÿ|0-9|\\.| ])";

// Delegates to the constructor below. Neither sends anything to the service; the defaults arrive
// with Initialize.
ConfigurationImpl::ConfigurationImpl() : ConfigurationImpl(platform::services::RemoteConfigService::ForDataFolder())
{}

// Shares ownership of the service, which must not be null because the methods use it without a
// check.
ConfigurationImpl::ConfigurationImpl(std::shared_ptr<platform::services::RemoteConfigService> service)
    : service(std::move(service))
{}

void ConfigurationImpl::Initialize()
{
    // Comes before the fetch so that the service already has defaults while the download is
    // running.
    ConfigureDefaultValues();
    // ConfigureDefaultValues has just loaded the same settings, so this call normally costs a file
    // check and a copy, not a second parse.
    const auto settings = ClientSettings::Load();
    service->SetSource(settings.RemoteConfigSource());
    // Runs on the main thread; a configuration replaced in the meantime is not called.
    service->FetchAsync(FETCH_CACHE_EXPIRATION, platform::engine::BindToOwner(life, [this](bool) {
        // The callback's argument is ignored, so IsFetched turns true when the fetch reports back,
        // whatever the outcome. Code waiting on it is therefore not held up by a fetch that
        // brought nothing.
        configured = true;
        service->ActivateAsync();
        // The manager may not be set at this point; the test devices are then not configured from
        // here.
        if (const auto analytics = Core::analiticsManager) {
            analytics->ConfigureTestDevices();
        }
    }));
}

// Chooses one default per key of the table, the deployment settings winning over the built-in
// value. With "api_timeout": 60 in the file, the service gets "60" instead of "30". Settings
// outside the table, such as the API key, are not passed on.
void ConfigurationImpl::ConfigureDefaultValues()
{
    const auto settings = ClientSettings::Load();
    std::map<std::string, std::string> defaults;
    for (const auto& [key, value] : BuiltInDefaults()) {
        if (settings.Has(key)) {
            // Has is asked instead of testing for an empty text, so a setting that is deliberately
            // empty still replaces the built-in value.
            defaults[key] = settings.GetText(key);
        } else if (value != DEPLOYMENT_SETTING) {
            defaults[key] = value;
        }
    }
    service->SetDefaultsAsync(std::move(defaults));
}

// Tells whether the fetch callback has run. The getters do not check it and can be called earlier.
bool ConfigurationImpl::IsFetched()
{
    return configured;
}

// The lookup that the other getters build on. The text is passed on as it is, without trimming or
// checks.
std::string ConfigurationImpl::GetString(const std::string& key)
{
    return service->GetValue(key);
}

// Flags are written as numbers: 1 is true and any other whole number is false. Words such as
// "true" do not parse and give defaultValue.
bool ConfigurationImpl::GetBool(const std::string& key, bool defaultValue)
{
    const auto value = ConfigValueParser::ParseInt(GetString(key));
    return value ? *value == 1 : defaultValue;
}

// The default covers text that is not a whole number in int range, so "2.5" gives defaultValue and
// not 2.
int ConfigurationImpl::GetInt(const std::string& key, int defaultValue)
{
    return ConfigValueParser::ParseInt(GetString(key)).value_or(defaultValue);
}

// Accepts whole numbers too, so "1" reads as 1.0; only unreadable or out-of-range text gives
// defaultValue.
float ConfigurationImpl::GetFloat(const std::string& key, float defaultValue)
{
    return ConfigValueParser::ParseFloat(GetString(key)).value_or(defaultValue);
}

// The number given here repeats the table's default on purpose of a different case: the table
// serves a key without a remote value, this one a text that does not parse. Change both together.
int ConfigurationImpl::GetApiRetries()
{
    return GetInt("api_retries", 3);
}
int ConfigurationImpl::GetMaxVideoAdsPerSession()
{
    return GetInt("max_video_ads_per_session", 20);
}
int ConfigurationImpl::GetApiTimeout()
{
    return GetInt("api_timeout", 30);
}
// Handed out as text without parsing, so the caller has to interpret it; the built-in value is
// "0".
std::string ConfigurationImpl::GetLatestVersion()
{
    return GetString("latest_version");
}
std::string ConfigurationImpl::GetForceVersionUpdate()
{
    return GetString("force_version_update");
}
int ConfigurationImpl::GetPreviewRefreshMatchMinutes()
{
    return GetInt("live_preview_refresh_in_match_minutes", 5);
}

// Read as a float, so a match minute can last a fraction of a second: "0.5" gives half a second.
float ConfigurationImpl::GetRealtimeSecondsPerMatchMinutes()
{
    return GetFloat("realtime_seconds_per_match_minute", 1.0F);
}

float ConfigurationImpl::GetTutorialRealtimeSecondsPerMatchMinutes()
{
    return GetFloat("tutorial_realtime_seconds_per_match_minute", 0.1F);
}

// The table's "2:00:00" and the fallback are both two hours. A remote value needs a colon to mean
// hours, since a bare "2" is read as two days.
std::chrono::milliseconds ConfigurationImpl::GetSynchTime()
{
    return ConfigValueParser::ParseTimeSpan(GetString("synchorization_time")).value_or(std::chrono::hours(2));
}

// The setting is a JSON object from app version to bundle version. With {"1":1,"2":7} an app whose
// version is "2" gets 7, and one that is not listed gets 1. Unreadable content also gives 1, with
// a warning; an unlisted version is normal and is not logged.
int ConfigurationImpl::GetCurrentBundleVersion()
{
    const auto parsed = platform::json::ParseBounded(GetString("current_bundle_version"));
    // Text that does not parse becomes a JSON null, so the object check below handles both bad
    // syntax and a wrong type.
    const nlohmann::json root = parsed ? *parsed : nlohmann::json();
    if (!root.is_object()) {
        Log::Warning("Could not deserialize 'current_bundle_version': not a JSON object");
        return 1;
    }
    // Keys are compared as exact text: an entry for "1.0" does not serve version "1".
    const auto found = root.find(platform::device::AppInfo::Version());
    if (found == root.end()) {
        return 1;
    }
    // The type is tested first because the comparisons and get<int> are meant for integers; 7.0
    // and "7" are both refused. The range is tested before get<int>, which would narrow a larger
    // number without an error.
    if (!found->is_number_integer() || *found < INT32_MIN || *found > INT32_MAX) {
        Log::Warning(
            "Could not deserialize 'current_bundle_version': the value of " + found.key() + " is not an integer");
        return 1;
    }
    return found->get<int>();
}

float ConfigurationImpl::GetAuctionRoomsRefreshDelayTime()
{
    return GetFloat("auction_rooms_refresh_delay_time", 1.0F);
}
// Must be whole: a remote "1.5" does not parse as an int and gives 1. The soft coin increase below
// is a float and may be a fraction.
int ConfigurationImpl::GetAuctionBidHardCoinIncrease()
{
    return GetInt("auction_bid_hard_coin_increase", 1);
}
float ConfigurationImpl::GetAuctionBidSoftCoinIncrease()
{
    return GetFloat("auction_bid_soft_coin_increase", 0.01F);
}

// Returns the listed ids in their order. The built-in "[]" gives an empty list without a warning.
std::vector<std::string> ConfigurationImpl::GetAdsTestDeviceIds()
{
    std::vector<std::string> ids;
    const auto parsed = platform::json::ParseBounded(GetString("ads_test_device_ids"));
    const nlohmann::json root = parsed ? *parsed : nlohmann::json();
    if (!root.is_array()) {
        Log::Warning("Could not deserialize 'ads_test_device_ids': not a JSON array");
        return ids;
    }
    for (const auto& element : root) {
        if (!element.is_string()) {
            Log::Warning("Could not deserialize 'ads_test_device_ids': an element is not a text");
            // All or nothing: ["a", 5] returns an empty list and not just "a", so a damaged
            // setting is not half applied.
            return {};
        }
        ids.push_back(element.get<std::string>());
    }
    return ids;
}

int ConfigurationImpl::GetLeagueCacheTime()
{
    return GetInt("league_cache_time", 5);
}
int ConfigurationImpl::GetLiveMinutesToFinish()
{
    return GetInt("live_match_minutes_to_finish", 2);
}

int ConfigurationImpl::GetAnonymousUserSuggestLoginGameLaunches()
{
    return GetInt("anonymous_user_suggest_login_game_launches", 3);
}

// Goes through GetValidationRegex, as the user name does, so a remote pattern that does not
// compile is replaced before a caller sees it.
std::string ConfigurationImpl::GetTeamNameValidationRegex()
{
    return GetValidationRegex("team_name_validation_regex");
}
std::string ConfigurationImpl::GetUserNameValidationRegex()
{
    return GetValidationRegex("user_name_validation_regex");
}
// Off unless the value is the number 1, both by the table's "0" and by the fallback.
bool ConfigurationImpl::GetShowAppRatePopup()
{
    return GetBool("show_app_rate_popup", false);
}
int ConfigurationImpl::GetRatePopupShowMaxTimes()
{
    return GetInt("n_times_show_rate_popup", 3);
}
int ConfigurationImpl::GetRatePopupMomentTimes()
{
    return GetInt("n_times_rate_popup_moments", 2);
}
// This key has no built-in value. It comes from the deployment settings or from the service, so
// callers must be ready for an installation that provides neither; the same holds for the page,
// policy and social links below.
std::string ConfigurationImpl::GetFeedbackEmail()
{
    return GetString("feedback_email");
}

bool ConfigurationImpl::GetAllowRegisterRequestMultipleTimes()
{
    return GetBool("allow_register_request_multiple_times", false);
}

std::string ConfigurationImpl::GetStorePageUrl()
{
    return GetString("store_page_url");
}

std::string ConfigurationImpl::GetPrivacyPolicyUrl()
{
    return GetString("pp_url");
}
std::string ConfigurationImpl::GetTermsOfServiceUrl()
{
    return GetString("tos_url");
}

// The table's "1" turns this on by default. The false here applies only to a text that does not
// parse, and the same goes for ShouldShowTutorial.
bool ConfigurationImpl::ShouldShowExtraFanfarriaPopupsInTutorial()
{
    return GetBool("show_extra_fanfarrias_in_tutorial", false);
}

std::string ConfigurationImpl::GetFacebookUrl()
{
    return GetString("social_facebook_url");
}
std::string ConfigurationImpl::GetTwitterUrl()
{
    return GetString("social_twitter_url");
}
std::string ConfigurationImpl::GetDiscordUrl()
{
    return GetString("social_discord_url");
}
bool ConfigurationImpl::ShouldShowTutorial()
{
    return GetBool("show_tutorial", false);
}

int ConfigurationImpl::GetNotificationMinutesBeforeNextMatch()
{
    return GetInt("notification_minutes_before_next_match", 3);
}

int ConfigurationImpl::GetSecondCoachContractWarningDays()
{
    return GetInt("second_coach_contract_warning_days", 5);
}
// The hosts of the three environments are separate keys, with the prefixes pre_, prod_ and qa_.
// This class does not choose between them; the caller picks the getter that fits its environment.
// None has a built-in value.
std::string ConfigurationImpl::GetApiHostPreprod()
{
    return GetString("pre_api_host");
}
std::string ConfigurationImpl::GetApiHostProd()
{
    return GetString("prod_api_host");
}
std::string ConfigurationImpl::GetLiveApiHostPreprod()
{
    return GetString("pre_live_api_host");
}
std::string ConfigurationImpl::GetLiveApiHostProd()
{
    return GetString("prod_live_api_host");
}
std::string ConfigurationImpl::GetSocketIOHostPreprod()
{
    return GetString("pre_socket_io_host");
}
std::string ConfigurationImpl::GetSocketIOHostProd()
{
    return GetString("prod_socket_io_host");
}
std::string ConfigurationImpl::GetApiHostQA()
{
    return GetString("qa_api_host");
}
std::string ConfigurationImpl::GetLiveApiHostQA()
{
    return GetString("qa_live_api_host");
}
std::string ConfigurationImpl::GetSocketIOHostQA()
{
    return GetString("qa_socket_io_host");
}
bool ConfigurationImpl::GetAllowReloadForTestUsers()
{
    return GetBool("allow_reload_for_test_users", false);
}
// This key has no row in the default table, so the 10 here also covers the case where the service
// has no value for it. A deployment setting of that name is not passed on either.
int ConfigurationImpl::GetMaxLiveMinuteRetries()
{
    return GetInt("live_max_minute_retries", 10);
}
int ConfigurationImpl::GetNextMatchSecurityMinuteRange()
{
    return GetInt("next_match_security_minute_range", 8);
}
bool ConfigurationImpl::GetIsMaintenanceActive()
{
    return GetBool("maintenance_active", false);
}

// Picks the text in two stages: a custom message in the player's language if the switch is on,
// then the localized standard message if that gave nothing. FALLBACK is handed to the localization
// lookup as its last resort.
std::string ConfigurationImpl::GetMaintenanceMessage()
{
    static const std::string FALLBACK = "Unfortunately servers are down for a bit of maintenance right now. Will be "
                                        "up and running in a few hours. Thanks for your patience!";
    std::string message;
    if (GetInt("enable_custom_maintenance_message", 0) == 1) {
        // Without preferences the language is empty, which is not a known code and so leads to
        // English.
        const std::string language
            = Core::preferences ? Core::preferences->Get(Preferences::PrefKey::USER_LANGUAGE) : "";
        // These are the languages that have a custom message row in the default table. A new
        // language needs both a row and a code here, otherwise its players get the English
        // message.
        static const std::vector<std::string> codes{"de", "en", "es", "fr", "it", "pt"};
        // The code must match exactly. "de" reads "de_custom_maintenance_message", while "ja" or
        // "pt-BR" reads "en_custom_maintenance_message".
        const bool known = std::find(codes.begin(), codes.end(), language) != codes.end();
        message = GetString((known ? language : std::string("en")) + "_custom_maintenance_message");
    }
    // Covers both a switch that is off and a custom message that is empty, so a blank remote text
    // does not give a blank notice.
    if (message.empty()) {
        return LocalizedText::Get("maintenance_message", FALLBACK);
    }
    return message;
}

// Compiles the pattern only to test it and returns the text, so callers compile it again for their
// own use. A broken "([a-z" is logged with the compiler's message and replaced; the built-in
// pattern is returned without a test.
std::string ConfigurationImpl::GetValidationRegex(const std::string& key)
{
    // A pattern that does not compile would leave the name inputs accepting nothing.
    std::string pattern = GetString(key);
    if (const auto compiled = platform::text::Regex::Compile(pattern); !compiled) {
        Log::Warning("[Configuration] '" + key + "' does not compile (" + compiled.GetError().message
            + "); using the built-in pattern");
        return DEFAULT_NAME_VALIDATION_REGEX;
    }
    return pattern;
}
