/*
 * Turns the text of a league or cup answer into a record, announces it with an event and passes it
 * to a cache. The request id decides the route. The user's own competitions are stamped with the
 * time, other clubs' leagues go unstamped to their own cache, and the tutorial league gets the
 * player's club written in and is not cached.
 */
#include "server/competitions/LeagueDataReceiver.h"

#include "competitions/competitions/CompetitionModel.h"
#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "platform/device/LocalClock.h"
#include "server/api/AnswerSteps.h"
#include "server/competitions/LeagueInteractor.h"
#include "squad/models/TeamModel.h"

namespace {

using Id = LeagueInteractor::RequestId;
using EventSystems::DataReceived::LeagueDataReceived;

void Stamp(const std::shared_ptr<CompetitionModel>& league)
{
    if (league) {
        league->DataRetrievedTime = platform::device::LocalClock::Now();
    }
}

} // namespace

void LeagueDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    // Guards the cast below and relies on GET_OTHERS_LEAGUE being the highest id: one added after
    // it would be dropped here.
    if (requestId < 0 || requestId > static_cast<int>(Id::GET_OTHERS_LEAGUE) || !Core::DeserializerPool) {
        return;
    }
    const Id id = static_cast<Id>(requestId);
    // An unreadable answer is announced too, without a record: the screens show it as an error.
    AnswerSteps::Read(Core::DeserializerPool->LeagueDeserializer, data, [id](std::shared_ptr<CompetitionModel> league) {
        switch (id) {
        case Id::GET_LEAGUE_TUTORIAL_COMPETITION:
            ApplyTutorialLeague(league);
            AnswerSteps::Raise(LeagueDataReceived{league});
            return;
        case Id::GET_LEAGUE_COMPETITION:
        case Id::GET_CUP_COMPETITIONS:
            // The stamp comes before caching, since the cache judges a record's age by it.
            Stamp(league);
            AnswerSteps::Raise(LeagueDataReceived{league});
            LeagueInteractor::AddUserLeagueToCache(league);
            return;
        case Id::GET_OTHERS_LEAGUE:
            AnswerSteps::Raise(EventSystems::DataReceived::OthersLeagueDataReceived{league});
            LeagueInteractor::AddLeagueToCache(league);
            return;
        }
    });
}

void LeagueDataReceiver::ApplyTutorialLeague(const std::shared_ptr<CompetitionModel>& league)
{
    if (!league) {
        return;
    }
    Stamp(league);
    const auto team = AnswerSteps::Team();
    // Without a team or a first row the league is still announced, with its standings as loaded.
    if (!team || league->Standings.empty() || !league->Standings.front()) {
        return;
    }
    // A reference into the record, so the club's identity and crest change in place while the
    // row's other values stay.
    TeamModel& first = *league->Standings.front();
    first.Id = team->Id;
    first.Name = team->Name;
    first.CrestCustomizationId = team->CrestCustomizationId;
    first.CrestPrimaryColor = team->CrestPrimaryColor;
    first.CrestSecondaryColor = team->CrestSecondaryColor;
}
