// PopupManager's filling of the start-up queue: what the player should see on arrival reads the
// game data, the account and the next match, all above the popup factory.
#include "ui/popups/PopupManager.h"

#include "club/stadium/StadiumModel.h"
#include "competitions/season/SeasonHelper.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/time/DateUtils.h"
#include "market/economy/PlayersSquadLimitProxy.h"
#include "platform/device/LocalClock.h"
#include "server/accounts/UserManager.h"
#include "server/gamedata/GameData.h"
#include "server/matches/NextMatchPreparationUtility.h"
#include "squad/models/TeamModel.h"
#include "ui/tutorial/TutorialManager.h"

#include <chrono>

namespace {

using PrefKey = Preferences::PrefKey;
using InfoType = InfoPopupController::InfoType;

// The info popups begin with the third launch; launches 1 and 2 skip them all.
constexpr int INFO_POPUPS_MIN_GAME_LAUNCHES = 3;

} // namespace

void PopupManager::EnqueueAndShowPrioritizedPopups()
{
    // The order of these calls is the order in the queue, so daily rewards come first and the
    // login suggestion last.
    EnqueueDailyRewardsIfNeeded();
    EnqueueInfoPopupsIfNeeded();
    EnqueueSpecialOffersIfNeeded();
    EnqueueSocialLoginIfNeeded();
    if (Core::preferences && Core::dateUtils) {
        // Must follow EnqueueDailyRewardsIfNeeded, which compares the previous start time with
        // today. Written earlier, it would always hold today and no daily reward would be queued.
        Core::preferences->SetDateTime(PrefKey::LAST_START_TIME, Core::dateUtils->GetServerNowTime());
    }
    ShowNextPrioritizedPopup();
}

// True on the first start of a new day, judged by the stored start time: a last start yesterday
// qualifies, a second start today does not. An empty reward list or a missing service counts as
// no.
bool PopupManager::ShouldShowDailyRewards()
{
    const auto& days = Core::GameData ? Core::GameData->DailyRewards : nullptr;
    if (!days || days->empty() || !Core::preferences || !Core::dateUtils) {
        return false;
    }
    return Core::dateUtils->IsAPastDay(Core::preferences->GetDateTime(PrefKey::LAST_START_TIME));
}

void PopupManager::EnqueueDailyRewardsIfNeeded()
{
    if (!ShouldShowDailyRewards()) return;
    prioritizedPopupShowQueue.emplace_back([this] { ShowDailyRewardsPopup(); });
    // Preferences are known to exist here, because ShouldShowDailyRewards returns false without
    // them. The next reminder is set 24 hours from the device's current time.
    Core::preferences->SetDateTime(
        PrefKey::NEXT_DAILY_REWARD_NOTIFICATION_TIME, platform::device::LocalClock::Now() + std::chrono::days{1});
}

// Queues each notice whose condition holds, so several can follow one another in a single start.
// The stored flags change when a notice is queued, not when it is shown, so those notices are not
// queued again at the next start for the same event.
void PopupManager::EnqueueInfoPopupsIfNeeded()
{
    Preferences* preferences = Core::preferences.get();
    if (!preferences || preferences->GetInt(PrefKey::GAME_LAUNCH_TIMES) < INFO_POPUPS_MIN_GAME_LAUNCHES) return;
    // The type is captured by value because the queued action runs after this method has returned.
    auto enqueue = [this](InfoType type, const char* line) {
        Log::DebugInfo(line);
        prioritizedPopupShowQueue.emplace_back([this, type] { ShowInfoPopup(type); });
    };
    if (const SeasonHelper* season = Core::seasonHelper.get()) {
        if (season->ShouldNotifyLeagueEnded()) {
            enqueue(InfoType::LEAGUE_ENDED, "[Popup Manager] Showing league ended popup...");
            preferences->SetBool(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED, true);
        }
        if (season->ShouldNotifyCupEnded()) {
            // The winner and the plain ending exclude each other and share one flag, so a finished
            // cup gives a single popup.
            if (season->CheckIsCupWinner()) {
                enqueue(InfoType::CUP_WINNER, "[Popup Manager] Showing cup winner popup...");
            } else {
                enqueue(InfoType::CUP_ENDED, "[Popup Manager] Showing cup ended popup...");
            }
            preferences->SetBool(PrefKey::SEASON_CUP_ENDED_NOTIFIED, true);
        }
        if (season->ShouldNotifyLevelUp()) {
            enqueue(InfoType::LEAGUE_LEVE_UP, "[Popup Manager] Showing level up popup...");
            // This flag works the other way round from the two above: true means a notice is due,
            // and queueing it clears the flag.
            preferences->SetBool(PrefKey::SHOULD_NOTIFY_LEVEL_UP, false);
        }
    }
    const auto stadium = Core::GameData ? Core::GameData->Stadium : nullptr;
    // The flag recalls that building was started; with no upgrade active any more, the work counts
    // as finished.
    if (preferences->GetBool(PrefKey::STADIUM_BUILDING_STARTED) && !(stadium && stadium->HasActiveUpgrade())) {
        enqueue(InfoType::STADIUM_BUILD_FINISHED, "[Popup Manager] Showing stadium building finished popup...");
        preferences->SetBool(PrefKey::STADIUM_BUILDING_STARTED, false);
    }
    const auto team = Core::GameData ? Core::GameData->Team : nullptr;
    // No flag is stored for this warning or the formation one, so both return at each start while
    // their cause lasts. A balance of exactly 0 does not warn.
    if (team && team->SoftCoinsBalance < 0) {
        enqueue(InfoType::BANKRUPT_WARNING, "[Popup Manager] Showing bankrupt warning popup...");
    }
    if (Core::nextMatchPreparationUtility && Core::nextMatchPreparationUtility->PlayersNotInProperPosition > 0) {
        enqueue(InfoType::FORMATION_WARNING, "[Popup Manager] Showing formation warning popup...");
    }
}

void PopupManager::EnqueueSpecialOffersIfNeeded()
{
    if (!Core::GameData) return;
    if (Core::GameData->SpecialOffer) {
        prioritizedPopupShowQueue.emplace_back([this] { ShowSpecialOfferPopup(); });
    }
    // Independent of the offer above, so both can be queued. This one also needs room in the
    // squad, as the player could not be taken on otherwise.
    if (Core::GameData->SpecialPlayerOffer && Core::playersSquadLimitProxy
        && Core::playersSquadLimitProxy->CanAcquireNewPlayer()) {
        prioritizedPopupShowQueue.emplace_back([this] { ShowSpecialPlayerOfferPopup(); });
    }
}

void PopupManager::EnqueueSocialLoginIfNeeded()
{
    Preferences* preferences = Core::preferences.get();
    if (!preferences || !Core::configuration || !Core::userManager) return;
    // Suggested only to an anonymous user who has finished the tutorial and reached the configured
    // number of launches. With a setting of 5, launches 1 to 4 return here.
    if (preferences->GetInt(PrefKey::GAME_LAUNCH_TIMES)
            < Core::configuration->GetAnonymousUserSuggestLoginGameLaunches()
        || !TutorialManager::IsTutorialFinished() || !Core::userManager->IsAnonymous()
        || preferences->GetBool(PrefKey::USER_LOGIN_SUGGESTED)) {
        return;
    }
    prioritizedPopupShowQueue.emplace_back([this] { ShowUserLoginPopup(); });
    // Stored at queueing, so the suggestion is made once and not repeated at later starts.
    preferences->SetBool(PrefKey::USER_LOGIN_SUGGESTED, true);
}
