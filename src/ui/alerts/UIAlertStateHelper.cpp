/*
 * Answers each glow question from stored dates, the server clock or downloaded game data. The
 * market button combines the answers of its two tabs, so it glows when either does, while the
 * sponsor opener and the club button share one rule. The helpers at the top turn missing services
 * or data into a plain false.
 */
#include "ui/alerts/UIAlertStateHelper.h"

#include "club/sponsors/SponsorsOffer.h"
#include "club/stadium/StadiumModel.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/settings/Preferences.h"
#include "core/time/DateUtils.h"
#include "squad/models/TeamModel.h"

namespace {

constexpr int FIRST_LAUNCH = 1;
constexpr int SPONSOR_SLOTS = 2;

// The stored date is a server date; one never stored reads as the minimum date and so has passed.
bool StoredDateHasPassedOrFirstLaunch(Preferences::PrefKey dateKey)
{
    // Tested before the launch count, so without these services even a first launch answers false.
    if (!Core::preferences || !Core::dateUtils) {
        return false;
    }
    // On the first launch the answer is yes whatever date is stored.
    if (Core::preferences->GetInt(Preferences::PrefKey::GAME_LAUNCH_TIMES) == FIRST_LAUNCH) {
        return true;
    }
    // Strictly earlier: a date equal to the server time has not passed yet.
    return Core::preferences->GetDateTime(dateKey) < Core::dateUtils->GetServerNowTime();
}

const TeamModel* DownloadedTeam()
{
    // Null stands for both no game data and no team, so callers need to test only one pointer.
    return Core::GameDataView() ? Core::GameDataView()->GetTeam().get() : nullptr;
}

bool HasFreeSponsorSlot()
{
    const TeamModel* team = DownloadedTeam();
    // With two slots, 0 or 1 signed sponsors give true and 2 give false.
    return team && team->NumberOfSignedSponsors < SPONSOR_SLOTS;
}

} // namespace

bool UIAlertStateHelper::ShouldShowScoutingTabGlow() const
{
    return StoredDateHasPassedOrFirstLaunch(Preferences::PrefKey::NEXT_SCOUTING_AT_DATE);
}

bool UIAlertStateHelper::ShouldShowDailyPlayerOfferTabGlow() const
{
    return StoredDateHasPassedOrFirstLaunch(Preferences::PrefKey::NEXT_DAILY_PLAYER_OFFER_AT_DATE);
}

bool UIAlertStateHelper::ShouldShowMarketMenuButtonGlow() const
{
    return ShouldShowScoutingTabGlow() || ShouldShowDailyPlayerOfferTabGlow();
}

bool UIAlertStateHelper::ShouldShowSponsorSubmenuOpenerGlow() const
{
    return HasFreeSponsorSlot();
}

bool UIAlertStateHelper::ShouldShowClubMenuButtonGlow() const
{
    return HasFreeSponsorSlot();
}

bool UIAlertStateHelper::ShouldShowSoftCoinSponsorSignAvailable() const
{
    const SponsorsOffer* offer = Core::GameDataView() ? Core::GameDataView()->GetSponsorsOffer().get() : nullptr;
    // An offer whose Sponsors part is missing counts as not ready and gives false.
    return offer && offer->Sponsors && !offer->GetCurrentlySignedSponsorType(SponsorModel::Type::SOFT_COIN);
}

bool UIAlertStateHelper::ShouldShowSquadMenuButtonGlow() const
{
    // The team check comes first because it also proves that GameDataView is there for the call
    // after it.
    return DownloadedTeam() && Core::GameDataView()->TeamHasPlayersUnavailableForNextMatchInField();
}

bool UIAlertStateHelper::ShouldShowStadiumGlow() const
{
    const StadiumModel* stadium = Core::GameDataView() ? Core::GameDataView()->GetStadium().get() : nullptr;
    // An upgrade under way silences the glow even if another facility could be upgraded.
    return stadium && !stadium->HasActiveUpgrade() && stadium->IsAnyFacilityUpgradeable();
}
