/*
 * Seeds a tactic set from the user's club, at construction and on each reset, and copies one set
 * over another.
 */
#include "livematch/store/LiveTactics.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "squad/models/TeamModel.h"

namespace LiveMatchData {

LiveTactics::LiveTactics()
{
    ResetData();
}

void LiveTactics::ResetData()
{
    lastMinuteUpdated = 0;
    const IGameDataView* gameData = Core::GameDataView();
    const TeamModel* team = gameData ? gameData->GetTeam().get() : nullptr;
    // During construction without a club, this leaves the six tactics at their zero-initialized
    // values.
    if (!team) {
        return;
    }
    Intensity = team->Intensity;
    StyleOfPlay = team->StyleOfPlay;
    Pressure = team->Pressure;
    Tackling = team->Tackling;
    Shooting = team->Shooting;
    PlayOffsideTrap = team->PlayOffsideTrap;
}

void LiveTactics::CopyDataFrom(const LiveTactics& newTactics)
{
    *this = newTactics;
}

} // namespace LiveMatchData
