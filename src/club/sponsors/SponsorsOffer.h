#pragma once

#include "club/sponsors/SponsorModel.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The club's sponsor list in server order; absent until the first list answer. Sign and release
// answers change its sponsors in place, so the cards that show them follow.
class SponsorsOffer {
public:
    using SponsorRef = std::shared_ptr<SponsorModel>;

    std::optional<std::vector<SponsorRef>> Sponsors;

    SponsorRef GetCurrentlySignedSponsorType(SponsorModel::Type type) const;
    SponsorRef GetSponsorById(std::string_view id) const;
    // Copies `updated` into every listed sponsor of its id.
    void UpdateSponsor(const SponsorModel& updated);
};
