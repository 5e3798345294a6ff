#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::services {

// Local analytics provider: every logged event becomes one JSON line of "analytics.jsonl" in the
// state folder, with its parameters and the user properties set so far. Callable from any thread.
class AnalyticsService {
public:
    struct Parameter {
        std::string name;
        std::variant<std::int64_t, double, std::string> value;
    };

    // The provider's own names for the predefined events and parameters.
    static constexpr std::string_view EVENT_EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    static constexpr std::string_view EVENT_SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr std::string_view EVENT_LEVEL_UP = "level_up";
    static constexpr std::string_view PARAMETER_VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
    static constexpr std::string_view PARAMETER_VALUE = "value";
    static constexpr std::string_view PARAMETER_CHARACTER = "character";

    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
    // User properties are kept in the data folder, as a provider keeps them per installation.
    static void SetUserProperty(std::string_view name, std::string_view value);
};

} // namespace platform::services
