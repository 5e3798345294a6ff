/*
 * Gives the live-match tests a signed-in client, one club and a store of minutes that starts out
 * empty. SetUp brings up the base fixture first, then clears the static store, writes the token,
 * puts the club into Core::GameData and subscribes OnLiveMinute. AddPlayer relies on that club
 * being there, so a derived fixture must run this SetUp before adding players. Minutes raised
 * through Core::events end up in shown, which tests read directly or through ShownMinutes.
 * LiveConfiguration comes into play when a test calls UseLiveValues to replace the shared
 * configuration.
 */
#pragma once

#include "../server/api/ApiTestFixture.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/LiveMatchEvents.h"
#include "core/settings/Preferences.h"
#include "livematch/records/MatchSocketMinuteStatusModel.h"
#include "livematch/store/Data.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The live values of the remote configuration as a test sets them; the others as configured.
class LiveConfiguration : public ConfigurationImpl {
public:
    // An empty optional falls back to the base class, so a test names just the values it cares
    // about.
    struct Values {
        std::optional<int> chunkMinutes;
        std::optional<float> secondsPerMinute;
        std::optional<float> tutorialSecondsPerMinute;
        std::optional<int> maxMinuteRetries;
    };

    explicit LiveConfiguration(Values values) : values(values) {}

    int GetPreviewRefreshMatchMinutes() override
    {
        // value_or evaluates its argument even when a value is set, so the base getter runs in
        // both cases.
        return values.chunkMinutes.value_or(ConfigurationImpl::GetPreviewRefreshMatchMinutes());
    }
    float GetRealtimeSecondsPerMatchMinutes() override
    {
        return values.secondsPerMinute.value_or(ConfigurationImpl::GetRealtimeSecondsPerMatchMinutes());
    }
    float GetTutorialRealtimeSecondsPerMatchMinutes() override
    {
        return values.tutorialSecondsPerMinute.value_or(ConfigurationImpl::GetTutorialRealtimeSecondsPerMatchMinutes());
    }
    int GetMaxLiveMinuteRetries() override
    {
        return values.maxMinuteRetries.value_or(ConfigurationImpl::GetMaxLiveMinuteRetries());
    }

private:
    Values values;
};

// A signed-in client at the fake server with the user's club "club-1" and an empty live store;
// every LiveMinute raised is written down with the stored minute's event at that moment.
class LiveMatchTestFixture : public ApiTestFixture {
public:
    struct Shown {
        int minute;
        MatchEvent event;
        // The store's newest minute when this one was raised, which shows how far the stored
        // minutes ran ahead of the display.
        int newest;
    };

    void OnLiveMinute(const EventSystems::LiveMatch::LiveMinute& e)
    {
        // Looked up with find, since operator[] would add an entry to the store under test. A
        // minute that is not stored is written down as GENERIC, the same as a stored plain minute.
        const auto stored = LiveMatchCore::Data::events.find(e.Minute);
        shown.push_back({e.Minute,
            stored != LiveMatchCore::Data::events.end() ? stored->second.Event.EventType : MatchEvent::GENERIC,
            LiveMatchCore::Data::NewestMinute()});
    }

protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // The store is static, so minutes left by an earlier test in the same process would
        // otherwise still be in it.
        LiveMatchCore::Data::Forget();
        Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "token-1");
        auto team = std::make_shared<TeamModel>();
        team->Id = "club-1";
        team->Intensity = TeamModel::TacticalIntensity::High;
        team->StyleOfPlay = TeamModel::TacticalStyleOfPlay::LongPass;
        team->Pressure = TeamModel::TacticalPressure::Defense;
        team->Tackling = TeamModel::TacticalTackling::SoftTackling;
        team->Shooting = TeamModel::TacticalShooting::CertainGoal;
        team->PlayOffsideTrap = TeamModel::TacticalPlayOffsideTrap::Yes;
        Core::GameData->Team = team;
        Keep(Core::events->Subscribe(EventSystems::Callback<&LiveMatchTestFixture::OnLiveMinute>(this)));
    }

    void TearDown() override
    {
        LiveMatchCore::Data::Forget();
        ApiTestFixture::TearDown();
    }

    std::shared_ptr<PlayerModel> AddPlayer(const std::string& id, PlayerModel::PlayerPosition position)
    {
        auto player = std::make_shared<PlayerModel>();
        player->Id = id;
        player->CurrentPositionInField = position;
        // The squad and the caller share one object, so a field the test sets afterwards, such as
        // a name, is seen through Core::GameData too.
        Core::GameData->Team->Players.push_back(player);
        return player;
    }

    static MatchSocketMinuteStatusModel Minute(int minute, MatchEvent event = MatchEvent::GENERIC)
    {
        MatchSocketMinuteStatusModel status;
        status.Minute = minute;
        status.Event.EventType = event;
        return status;
    }

    // Both ends are included: Minutes(3, 5) gives 3, 4 and 5. When from is above to the result is
    // empty.
    static std::vector<MatchSocketMinuteStatusModel> Minutes(int from, int to)
    {
        std::vector<MatchSocketMinuteStatusModel> minutes;
        for (int m = from; m <= to; ++m) {
            minutes.push_back(Minute(m));
        }
        return minutes;
    }

    // Swaps in the new configuration and pumps until it reports itself fetched. The ASSERT leaves
    // just this helper on a timeout; the calling test carries on with the failure recorded.
    void UseLiveValues(LiveConfiguration::Values values)
    {
        Core::configuration = std::make_shared<LiveConfiguration>(values);
        Core::configuration->Initialize();
        ASSERT_TRUE(PumpUntil([] { return Core::configuration->IsFetched(); }));
    }

    static void TutorialRunning() { Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true); }

    // Keeps the order of raising and any repeats, so a minute raised twice is listed twice.
    std::vector<int> ShownMinutes() const
    {
        std::vector<int> minutes;
        for (const Shown& s : shown) {
            minutes.push_back(s.minute);
        }
        return minutes;
    }

    std::vector<Shown> shown;
};
