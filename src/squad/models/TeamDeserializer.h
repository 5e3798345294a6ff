#pragma once

#include "server/api/BaseDeserializer.h"
#include "squad/models/TeamModel.h"

#include <string>

// Reads one club, or a list of clubs. One club's country code is corrected: "en" in any case, an
// empty code or one outside GlobalConsts::ALLOWED_COUNTRIES becomes "GB". The clubs of a list
// keep theirs as sent.
class TeamDeserializer : public BaseDeserializer<TeamModel> {
public:
    TeamDeserializer();

    static std::string CorrectedCountryCode(const std::string& code);
};
