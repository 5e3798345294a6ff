/*
 * Reads clubs and hooks the country correction in as the completion step for a single club, with
 * that step switched off for list elements.
 */
#include "squad/models/TeamDeserializer.h"

#include "core/settings/GlobalConsts.h"

#include <algorithm>
#include <cctype>

TeamDeserializer::TeamDeserializer() : BaseDeserializer("team", &TeamModel::Read)
{
    complete = [](TeamModel& model) { model.CountryCode = CorrectedCountryCode(model.CountryCode); };
    completeListElements = false;
}

std::string TeamDeserializer::CorrectedCountryCode(const std::string& code)
{
    std::string lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "en") {
        return "GB";
    }
    // The search uses the code as sent, not the lower-cased copy, so it has to match an entry's
    // case exactly.
    const auto& allowed = GlobalConsts::ALLOWED_COUNTRIES();
    if (code.empty() || std::find(allowed.begin(), allowed.end(), code) == allowed.end()) {
        return "GB";
    }
    return code;
}
