#include "competitions/season/SeasonHelper.h"

#include "competitions/season/SeasonStatusModel.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/settings/Preferences.h"

void SeasonHelper::UpdatePreferencesIfNewSeasonStarted()
{
    if (!Core::GameDataView() || !Core::GameDataView()->GetSeasonStatus() || !Core::preferences) {
        return;
    }
    Preferences& preferences = *Core::preferences;
    const DateTime seasonEnd = Core::GameDataView()->GetSeasonStatus()->CurrentSeasonEndDate;
    if (seasonEnd > preferences.GetDateTime(Preferences::PrefKey::CURRENT_SEASON_END_DATE)) {
        preferences.SetDateTime(Preferences::PrefKey::CURRENT_SEASON_END_DATE, seasonEnd);
        preferences.SetBool(Preferences::PrefKey::SEASON_CUP_ENDED_NOTIFIED, false);
        preferences.SetBool(Preferences::PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED, false);
    }
}
