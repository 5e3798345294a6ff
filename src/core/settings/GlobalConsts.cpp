/*
 * Supplies the shared values whose definitions stay out of the header: the morale bounds, the
 * store links read from the deployment settings, and the country list, which is built once and
 * then handed out by reference.
 */
#include "core/settings/GlobalConsts.h"

#include "core/settings/ClientSettings.h"

// The two tables pair up field by field into closed bands without gaps: 39 is the top of Poor (20
// to 39) and 40 opens Good (40 to 59). Moving a bound in one table means moving its neighbour in
// the other.
const GlobalConsts::MoraleRanges GlobalConsts::MORALE_MIN_RANGES{0, 20, 40, 60, 80};
const GlobalConsts::MoraleRanges GlobalConsts::MORALE_MAX_RANGES{19, 39, 59, 79, 100};

// Asks the settings on each call; nothing is kept here.
std::string GlobalConsts::ANDROID_APP_URL()
{
    return ClientSettings::Load().GetText("android_app_url");
}

std::string GlobalConsts::IOS_APP_URL()
{
    return ClientSettings::Load().GetText("ios_app_url");
}

const std::vector<std::string>& GlobalConsts::ALLOWED_COUNTRIES()
{
    // Built at the first call, in a thread-safe way, and kept until the program ends, so the
    // returned reference stays valid. The codes are upper case, and a plain comparison must match
    // that.
    static const std::vector<std::string> countries{"AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS",
        "AT", "AU", "AW", "AX", "AZ", "BA", "BB", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO",
        "BR", "BS", "BT", "BW", "BY", "BZ", "CA", "CC", "CD", "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN", "CO",
        "CR", "CU", "CV", "CW", "CX", "CY", "CZ", "DE", "DJ", "DK", "DM", "DO", "DZ", "EC", "EE", "EG", "EH", "ER",
        "ES", "ET", "FI", "FJ", "FK", "FM", "FO", "FR", "GA", "GB", "GD", "GE", "GG", "GH", "GI", "GL", "GM", "GN",
        "GQ", "GR", "GS", "GT", "GU", "GW", "GY", "HK", "HN", "HR", "HT", "HU", "IC", "ID", "IE", "IL", "IM", "IN",
        "IQ", "IR", "IS", "IT", "JE", "JM", "JO", "JP", "KE", "KG", "KH", "KI", "KM", "KN", "KP", "KR", "KW", "KY",
        "KZ", "LA", "LB", "LC", "LI", "LK", "LR", "LS", "LT", "LU", "LV", "LY", "MA", "MC", "MD", "ME", "MF", "MG",
        "MH", "MK", "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS", "MT", "MU", "MV", "MW", "MX", "MY", "MZ", "NA",
        "NC", "NE", "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU", "NZ", "OM", "PA", "PE", "PF", "PG", "PH", "PK",
        "PL", "PN", "PR", "PS", "PT", "PW", "PY", "QA", "RO", "RS", "RU", "RW", "SA", "SB", "SC", "SD", "SE", "SG",
        "SH", "SI", "SK", "SL", "SM", "SN", "SO", "SR", "SS", "ST", "SV", "SY", "SZ", "TC", "TD", "TF", "TG", "TH",
        "TJ", "TK", "TL", "TM", "TN", "TO", "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "US", "UY", "UZ", "VA", "VC",
        "VE", "VG", "VI", "VN", "VU", "WF", "WS", "YE", "YT", "ZA", "ZM", "ZW"};
    return countries;
}
