// The remote-configuration service's outside texts: a source's fetched answer and the state file
// it keeps in the data folder. Each value read then goes through the configuration's parsers.
#include "core/settings/ConfigValueParser.h"
#include "platform/services/RemoteConfigService.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

using platform::services::RemoteConfigService;

namespace {

void ReadValues(const std::map<std::string, std::string>& values)
{
    for (const auto& [key, value] : values) {
        (void)ConfigValueParser::ParseInt(value);
        (void)ConfigValueParser::ParseFloat(value);
        (void)ConfigValueParser::ParseTimeSpan(value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto fetched = RemoteConfigService::ParseFetchedValues(text)) {
        ReadValues(*fetched);
    }
    const auto stored = RemoteConfigService::ParseStoredState(text);
    ReadValues(stored.fetched);
    ReadValues(stored.active);
    return 0;
}
