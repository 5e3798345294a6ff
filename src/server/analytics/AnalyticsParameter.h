/*
 * Holds a parameter's name, its type and its value in three forms, all set at construction and
 * only read afterwards. The type tells which form is the original one.
 */
#pragma once

#include <cstdint>
#include <string>

// One event parameter before it is handed to the analytics service.
class AnalyticsParameter {
public:
    enum class ParameterType { STRING = 0, LONG = 1, DOUBLE = 2 };

    AnalyticsParameter(std::string name, std::string value);
    AnalyticsParameter(std::string name, const char* value);
    AnalyticsParameter(std::string name, double value);
    AnalyticsParameter(std::string name, std::int64_t value);
    // Without this overload a plain int would be ambiguous, since it converts equally well to
    // double and to std::int64_t.
    AnalyticsParameter(std::string name, int value)
        : AnalyticsParameter(std::move(name), static_cast<std::int64_t>(value))
    {}

    std::int64_t GetValueAsLong() const { return valueLong; }
    double GetValueAsDouble() const { return valueDouble; }
    const std::string& GetValueAsString() const { return valueString; }
    ParameterType GetParameterType() const { return type; }
    const std::string& GetName() const { return name; }

private:
    std::string name;
    ParameterType type;
    std::int64_t valueLong = 0;
    double valueDouble = 0;
    std::string valueString;
};
