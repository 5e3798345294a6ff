#pragma once

#include "platform/text/DateTime.h"

#include <chrono>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform::text {

// One argument of a composite format. Floats stay floats: their shortest text and their
// rounding under custom formats differ from those of the same value widened to double.
class FormatArg {
public:
    using Value = std::variant<std::int64_t, double, float, std::string, DateTime, TimeSpan>;

    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T value) : value(static_cast<std::int64_t>(value))
    {}
    FormatArg(double value) : value(value) {}
    FormatArg(float value) : value(value) {}
    FormatArg(std::string value) : value(std::move(value)) {}
    FormatArg(std::string_view value) : value(std::string(value)) {}
    FormatArg(const char* value) : value(std::string(value)) {}
    FormatArg(DateTime value) : value(value) {}
    FormatArg(TimeSpan value) : value(value) {}

    const Value& Get() const { return value; }

private:
    Value value;
};

} // namespace platform::text
