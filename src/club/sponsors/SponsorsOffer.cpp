/*
 * Searches the sponsor list and updates its entries in place. Both lookups return the shared
 * pointer held in the list, so a caller sees later updates of that sponsor. An absent list or no
 * match gives null, and empty entries are skipped.
 */
#include "club/sponsors/SponsorsOffer.h"

SponsorsOffer::SponsorRef SponsorsOffer::GetCurrentlySignedSponsorType(SponsorModel::Type type) const
{
    if (!Sponsors) {
        return nullptr;
    }
    for (const SponsorRef& sponsor : *Sponsors) {
        if (sponsor && sponsor->RewardType == type && sponsor->Signed) {
            return sponsor;
        }
    }
    return nullptr;
}

SponsorsOffer::SponsorRef SponsorsOffer::GetSponsorById(std::string_view id) const
{
    if (!Sponsors) {
        return nullptr;
    }
    for (const SponsorRef& sponsor : *Sponsors) {
        if (sponsor && sponsor->Id == id) {
            return sponsor;
        }
    }
    return nullptr;
}

void SponsorsOffer::UpdateSponsor(const SponsorModel& updated)
{
    if (!Sponsors) {
        return;
    }
    for (const SponsorRef& sponsor : *Sponsors) {
        if (sponsor && sponsor->Id == updated.Id) {
            // Writes into the existing object, since replacing the pointer would leave its other
            // holders with old values.
            sponsor->CopyValues(updated);
        }
    }
}
