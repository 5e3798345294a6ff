/*
 * Fills a fixed map of icon tags into a text through StringInjectExtension; the map is built on
 * the first call and reused afterwards.
 */
#include "core/text/MagicVarsHelper.h"

#include "core/settings/GlobalConsts.h"
#include "core/text/StringInjectExtension.h"

#include <map>

std::string MagicVarsHelper::ParseMagicVars(const std::string& stringToParse)
{
    static const std::map<std::string, std::string> magicVars{
        {"icon-hardcoin", std::string(GlobalConsts::SPRITE_HARDCOIN_TAG)},
        {"icon-softcoin", std::string(GlobalConsts::SPRITE_SOFTCOIN_TAG)},
    };
    return StringInjectExtension::Inject(stringToParse, magicVars);
}
