/*
 * Builds event parameters so that a numeric value can be read as integer, double or text,
 * whichever constructor made it. The constructors fill the three forms once, and the double
 * constructor relies on DoubleText for finite values only.
 */
#include "server/analytics/AnalyticsParameter.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace {

// The shortest text that reads back as the same double, in the invariant culture.
std::string DoubleText(double value)
{
    // Precision grows until the text reads back equal: 1234.5 gives 1e+03 at precision 1 and first
    // matches at 5, as 1234.5.
    for (int precision = 1; precision <= std::numeric_limits<double>::max_digits10; ++precision) {
        std::ostringstream attempt;
        attempt.imbue(std::locale::classic());
        attempt.precision(precision);
        attempt << value;
        if (std::stod(attempt.str()) == value) {
            return attempt.str();
        }
    }
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(std::numeric_limits<double>::max_digits10);
    text << value;
    return text.str();
}

} // namespace

// The text is not parsed, so a parameter made from "12" still has 0 in both numeric forms.
AnalyticsParameter::AnalyticsParameter(std::string name, std::string value)
    : name(std::move(name)), type(ParameterType::STRING), valueString(std::move(value))
{}

AnalyticsParameter::AnalyticsParameter(std::string name, const char* value)
    : AnalyticsParameter(std::move(name), std::string(value))
{}

AnalyticsParameter::AnalyticsParameter(std::string name, double value)
    : name(std::move(name)), type(ParameterType::DOUBLE), valueDouble(value)
{
    // A value outside the integer range has no truncation; it keeps 0 rather than overflow.
    if (std::isfinite(value) && std::fabs(value) < 9.2e18) {
        // The cast cuts toward zero, so -2.7 becomes -2, while the double and the text keep the
        // fraction.
        valueLong = static_cast<std::int64_t>(value);
    }
    valueString = std::isfinite(value) ? DoubleText(value)
                                       : (std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity"));
}

// The double form is exact only up to 2^53 in general: 9007199254740993 becomes 9007199254740992
// there, while the integer and text stay exact.
AnalyticsParameter::AnalyticsParameter(std::string name, std::int64_t value)
    : name(std::move(name)),
      type(ParameterType::LONG),
      valueLong(value),
      valueDouble(static_cast<double>(value)),
      valueString(std::to_string(value))
{}
