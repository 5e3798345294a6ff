// The start-up reset's composition of Core: it makes every service and binds the narrow views of
// core/locator to them, so it names every subsystem's implementation and sits above them all.
#include "core/locator/Core.h"

#include "competitions/season/SeasonHelper.h"
#include "competitions/season/UserLeaguesCache.h"
#include "core/analytics/AnalyticsScreenViews.h"
#include "core/api/DeserializerPool.h"
#include "core/events/GenericEventSystem.h"
#include "core/locator/CameraManager.h"
#include "core/locator/IPlayerDetailsOpener.h"
#include "core/locator/IToastMessages.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/log/Log.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/Preferences.h"
#include "core/time/DateUtils.h"
#include "market/economy/PlayersSquadLimitProxy.h"
#include "platform/json/UnknownEnumValues.h"
#include "server/accounts/EditorUserManagerImpl.h"
#include "server/accounts/RealtimeDatabase.h"
#include "server/accounts/UserManager.h"
#include "server/analytics/AnalyticsManagerImpl.h"
#include "server/api/DataReceiverPool.h"
#include "server/competitions/LeagueInteractor.h"
#include "server/connectivity/ConnectivityManager.h"
#include "server/dailyoffer/DailyPlayerOfferScheduleTrigger.h"
#include "server/gamedata/GameData.h"
#include "server/market/EconomyBalancePrompts.h"
#include "server/market/MarketInteractor.h"
#include "server/matches/NextMatchPreparationUtility.h"
#include "server/matches/NextMatchScheduleTrigger.h"
#include "server/notifications/LocalNotificationsManager.h"
#include "server/players/PlayerServerSynchronization.h"
#include "server/promises/PromisesScheduleTrigger.h"
#include "server/scouting/MarketScoutingScheduleTrigger.h"
#include "server/season/SeasonStatusChangeScheduleTrigger.h"
#include "server/shop/PurchaseManager.h"
#include "server/social/FacebookManager.h"
#include "server/social/GooglePlayGamesManager.h"
#include "server/stadium/StadiumBuildingScheduleTrigger.h"
#include "server/team/NextOpponentTeamSource.h"
#include "ui/alerts/UIAlertStateHelper.h"
#include "ui/popups/PopupManager.h"
#include "ui/toast/ToastController.h"
#include "ui/tutorial/TutorialManager.h"

IToastMessages* Core::ToastMessages()
{
    return Core::toastController.Get();
}

IPlayerDetailsOpener* IPlayerDetailsOpener::Current()
{
    return Core::popupManager.Get();
}

IGameDataView* Core::GameDataView()
{
    return GameData.get();
}

const ITutorialState* Core::TutorialState()
{
    return tutorialManager.Get();
}

IConnectivityState* Core::ConnectivityState()
{
    return connectivityManager.Get();
}

ILocalNotificationsScheduler* Core::LocalNotificationsScheduler()
{
    return localNotificationsManager.get();
}

ILineUpSynchronization* Core::LineUpSynchronization()
{
    return playerServerSynchronization.Get();
}

INextOpponentSource* Core::NextOpponentSource()
{
    // Holds nothing of its own: every answer reads the store and the calendar of the moment.
    static NextOpponentTeamSource source;
    return &source;
}

IRealtimeDatabase* Core::RealtimeDatabaseView()
{
    return realtimeDatabase.get();
}

std::unique_ptr<IAuctionCloser> Core::MakeAuctionCloser()
{
    return std::make_unique<MarketInteractor>();
}

void Core::StaticInit()
{
    preferences = std::make_shared<Preferences>();
    analiticsManager = std::make_shared<AnalyticsManagerImpl>();
    analyticsScreenViews = std::make_shared<AnalyticsScreenViews>();
    purchaseManager = std::make_shared<PurchaseManager>();
    socialManager = std::make_shared<GooglePlayGamesManager>();
    facebookManager = std::make_shared<FacebookManager>();
    seasonHelper = std::make_shared<SeasonHelper>();
    uiAlertStateHelper = std::make_shared<UIAlertStateHelper>();
    economyBalancePurchaseProxy = std::make_shared<EconomyBalancePrompts>();
    playersSquadLimitProxy = std::make_shared<PlayersSquadLimitProxy>();
    DataReceiverPool = std::make_shared<::DataReceiverPool>();
    DeserializerPool = std::make_shared<::DeserializerPool>();
    localNotificationsManager = std::make_shared<LocalNotificationsManager>();
    // Kept across start-ups: each start-up initialises it again.
    realtimeDatabase = std::make_shared<RealtimeDatabase>();
    // The database trusts the same ID token the game server is sent.
    realtimeDatabase->SetIdTokenSource(
        [] { return preferences ? preferences->Get(Preferences::PrefKey::OAUTH_TOKEN) : std::string(); });
}

void Core::ResetCore()
{
    EnsureStaticInit();
    ++startUps;
    Log::ConfigureLogStackTrace();
    // Each start-up reports anew the enum numbers its answers bring that the client does not know.
    platform::json::UnknownEnumValues::Forget();
    events = EventSystems::GenericEventSystem::Create();
    configuration = std::make_shared<ConfigurationImpl>();
    GameData = std::make_shared<::GameData>();
    scheduleTriggerPool = std::make_shared<ScheduleTriggerPool>();
    // The triggers live above core: the pool holds them, the composition makes them.
    scheduleTriggerPool->NextMatch = std::make_shared<NextMatchScheduleTrigger>();
    scheduleTriggerPool->SeasonStatusChange = std::make_shared<SeasonStatusChangeScheduleTrigger>();
    nextMatchPreparationUtility = std::make_shared<NextMatchPreparationUtility>();
    scheduleTriggerPool->StadiumBuilding = std::make_shared<StadiumBuildingScheduleTrigger>();
    scheduleTriggerPool->MarketScoutingScheduleTrigger = std::make_shared<::MarketScoutingScheduleTrigger>();
    scheduleTriggerPool->DailyPlayerOfferScheduleTrigger = std::make_shared<::DailyPlayerOfferScheduleTrigger>();
    scheduleTriggerPool->Promises = std::make_shared<PromisesScheduleTrigger>();
    // The league details are cached by their interactor; the season and the after-match update empty them.
    UserLeaguesCache::SetClearing(&LeagueInteractor::ClearAllUserLeaguesCache);
    dateUtils = std::make_shared<DateUtils>();
    cameraManager = std::make_shared<CameraManager>();
    SceneSingletonBase::RenewSubscriptions();
    localNotificationsManager->Initialize();
#if !CLUB_PRODUCTION
    // A development run with a development account in its settings signs in with that account.
    if (auto account = EditorUserManagerImpl::FromSettings()) {
        userManager = std::make_shared<EditorUserManagerImpl>(std::move(*account));
        return;
    }
#endif
    userManager = std::make_shared<UserManagerImpl>();
}
