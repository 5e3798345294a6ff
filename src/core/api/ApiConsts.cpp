/*
 * Builds request addresses in two steps: BuildApiUrl joins host, script, identification and a
 * parameter template, then FillUrl puts the values into the template. Hosts come from the shared
 * configuration and read as empty text while there is none.
 */
#include "core/api/ApiConsts.h"

#include "core/locator/Core.h"
#include "core/settings/ClientSettings.h"
#include "core/settings/IConfiguration.h"
#include "platform/device/DeviceId.h"
#include "platform/net/UrlBuilder.h"

#include <vector>

using platform::net::UrlBuilder;

std::string ApiConsts::API_KEY()
{
    return ClientSettings::Load().ApiKey();
}

const std::string& ApiConsts::DeviceUniqueIdentifier()
{
    // The function-local static reads the device once, even when several threads make the first
    // call together.
    static const std::string id = platform::device::DeviceId::UniqueIdentifier();
    return id;
}

std::string ApiConsts::BuildApiUrl(Path path, std::string_view specificUrlParameters)
{
    std::string base = Core::configuration ? Core::configuration->GetApiHostProd() : std::string();
    base += path == Path::BIDS ? BIDS_API_PATH : SRC_API_PATH;
    std::string url
        = UrlBuilder(std::move(base)).Add("key", API_KEY()).Add("device_id", DeviceUniqueIdentifier()).Build();
    if (!specificUrlParameters.empty()) {
        // Appended as it stands, because percent-encoding here would destroy the braces FillUrl
        // looks for.
        url += '&';
        url += specificUrlParameters;
    }
    return url;
}

std::string ApiConsts::FillUrl(std::string_view urlTemplate, std::initializer_list<std::string_view> values)
{
    const std::vector<std::string_view> args(values);
    std::string url;
    url.reserve(urlTemplate.size());
    std::size_t i = 0;
    while (i < urlTemplate.size()) {
        const std::size_t close = urlTemplate[i] == '{' ? urlTemplate.find('}', i) : std::string_view::npos;
        std::size_t index = 0;
        // An empty pair "{}" is no placeholder: its closing brace sits at i + 1.
        bool placeholder = close != std::string_view::npos && close > i + 1;
        for (std::size_t k = i + 1; placeholder && k < close; ++k) {
            placeholder = urlTemplate[k] >= '0' && urlTemplate[k] <= '9';
            index = index * 10 + static_cast<std::size_t>(urlTemplate[k] - '0');
        }
        // For "{1}" with two values, close is i + 2 and index is 1, so the second value goes in
        // and the scan resumes after the brace. Inserted text is not scanned again, so a value
        // holding "{0}" stays literal.
        if (placeholder && index < args.size()) {
            url += UrlBuilder::Encode(args[index]);
            i = close + 1;
        } else {
            // An index without a value, or a brace pair holding other text, is copied one
            // character at a time.
            url += urlTemplate[i++];
        }
    }
    return url;
}

std::string ApiConsts::GetLiveMatchHost()
{
    return Core::configuration ? Core::configuration->GetLiveApiHostProd() : std::string();
}
