/*
 * Formats integers, doubles and floats with standard or custom number formats under a culture's
 * symbols. Each finite value becomes decimal digits first, and all rounding and layout work on
 * those, never on the binary value. The spec is then classified: a standard letter picks a fixed
 * layout, while a custom format is scanned once to count its placeholders and again to write the
 * output. NaN and infinities leave early with the culture's symbols. An empty optional means an
 * unsupported format and becomes a failed Result in the public methods.
 */
#include "platform/text/NumberFormatter.h"

#include "platform/text/Culture.h"
#include "platform/text/CultureData.h"
#include "platform/text/DecimalDigits.h"

#include <cmath>
#include <vector>

namespace platform::text {

namespace {

constexpr int MAX_PRECISION = 99;
constexpr int DOUBLE_CUSTOM_DIGITS = 15;
constexpr int FLOAT_CUSTOM_DIGITS = 7;
constexpr int DOUBLE_ROUND_TRIP_DIGITS = 17;
constexpr int FLOAT_ROUND_TRIP_DIGITS = 9;

enum class Kind { INTEGER, DOUBLE, FLOAT };

struct Standard {
    char letter = 'G';
    int precision = -1; // -1: none given
};

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A letter followed only by digits is a standard format; anything else is custom.
std::optional<Standard> ParseStandard(std::string_view spec, bool& isCustom)
{
    // Nothing is returned in two cases that the caller must tell apart by this flag: true means
    // the text is a custom format, false with no result means a standard format whose precision is
    // out of range.
    isCustom = false;
    if (spec.empty()) {
        return Standard{};
    }
    if (!IsAsciiLetter(spec[0])) {
        isCustom = true;
        return std::nullopt;
    }
    int precision = -1;
    for (std::size_t i = 1; i < spec.size(); ++i) {
        if (spec[i] < '0' || spec[i] > '9') {
            isCustom = true;
            return std::nullopt;
        }
        // The first digit replaces the -1 that stands for "none given", so "F" and "F0" remain
        // distinct. Checking the limit after each digit also keeps a long run of digits from
        // overflowing the int.
        precision = (precision < 0 ? 0 : precision) * 10 + (spec[i] - '0');
        if (precision > MAX_PRECISION) {
            return std::nullopt;
        }
    }
    return Standard{spec[0], precision};
}

// The group separator goes after the digit whose power of ten is in this set.
class GroupBoundaries {
public:
    GroupBoundaries(const std::vector<int>& sizes, int digitCount)
    {
        int total = 0;
        std::size_t index = 0;
        // Sizes add up from the decimal point outwards: {3} with 7 digits gives boundaries 3 and
        // 6, and {3, 2} with 8 digits gives 3, 5 and 7. The index stays on the last size, which
        // therefore repeats; a size of 0 ends the loop. A total that reaches the digit count is
        // left out, as a separator there would have no digit before it.
        while (index < sizes.size() && sizes[index] > 0) {
            total += sizes[index];
            if (total >= digitCount) {
                break;
            }
            boundaries.push_back(total);
            if (index + 1 < sizes.size()) {
                ++index;
            }
        }
    }
    bool After(int power) const
    {
        for (int boundary : boundaries) {
            if (boundary == power) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<int> boundaries;
};

// Zeros missing between the last stored digit and the decimal point are restored: "15" with scale
// 4 gives "1500". Values below one give "0", which the custom formatter must avoid when its format
// asks for no leading zero.
std::string IntegerPart(const DecimalDigits& number)
{
    if (number.scale <= 0) {
        return "0";
    }
    std::string whole = number.digits.substr(0, std::min<std::size_t>(number.digits.size(), number.scale));
    whole.append(static_cast<std::size_t>(number.scale) - whole.size(), '0');
    return whole;
}

// `count` decimals of the rounded number, zero-padded.
std::string FractionPart(const DecimalDigits& number, int count)
{
    std::string fraction;
    for (int power = -1; power >= -count; --power) {
        // For 0.00123 (digits "123", scale -2) the first decimal maps to index -2 and prints as
        // '0', and the third maps to index 0 and prints '1'.
        const int index = number.scale - 1 - power; // digit i stands for 10^(scale - 1 - i)
        fraction.push_back(index >= 0 && index < static_cast<int>(number.digits.size())
                ? number.digits[static_cast<std::size_t>(index)]
                : '0');
    }
    return fraction;
}

std::string Grouped(const std::string& whole, const CultureData& data)
{
    const GroupBoundaries groups(data.groupSizes, static_cast<int>(whole.size()));
    std::string out;
    const int count = static_cast<int>(whole.size());
    for (int i = 0; i < count; ++i) {
        out.push_back(whole[static_cast<std::size_t>(i)]);
        // The power of ten of the digit just written: in "1234567" the leading 1 has power 6, a
        // boundary for groups of three, giving "1,234,567" with a comma separator. Power 0 is
        // excluded because nothing follows it.
        const int power = count - 1 - i;
        if (power > 0 && groups.After(power)) {
            out.append(data.groupSeparator);
        }
    }
    return out;
}

// Expects a number already rounded to `decimals` places; digits beyond them would be cut off
// without rounding.
std::string Fixed(const DecimalDigits& number, int decimals, bool grouped, const CultureData& data)
{
    std::string out = number.negative ? data.negativeSign : std::string();
    const std::string whole = IntegerPart(number);
    out.append(grouped ? Grouped(whole, data) : whole);
    if (decimals > 0) {
        out.append(data.decimalSeparator).append(FractionPart(number, decimals));
    }
    return out;
}

// Chooses between plain and exponent notation from the scale alone, and prints all the digits it
// is given, so any rounding has to happen before the call.
std::string General(const DecimalDigits& number, int maxDigits, char exponentLetter, const CultureData& data)
{
    std::string out = number.negative ? data.negativeSign : std::string();
    if (number.IsZero()) {
        return out + "0";
    }
    const int count = static_cast<int>(number.digits.size());
    // The lower limit keeps 0.0001 (scale -3) in plain notation, while 0.00001 (scale -4) becomes
    // "1E-05". At the upper end 1500 limited to two digits has scale 4 and becomes "1.5E+03".
    if (number.scale > maxDigits || number.scale < -3) {
        out.push_back(number.digits[0]);
        if (count > 1) {
            out.append(data.decimalSeparator).append(number.digits.substr(1));
        }
        // The stored form has its point before the first digit, the printed one after it, so the
        // exponent is one less than the scale.
        const int exponent = number.scale - 1;
        out.push_back(exponentLetter);
        out.append(exponent < 0 ? data.negativeSign : "+");
        const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
        out.append(magnitude.size() < 2 ? "0" : "").append(magnitude);
        return out;
    }
    out.append(IntegerPart(number));
    // Digits past the scale are decimals. With a negative scale the difference also covers the
    // zeros after the point: "12" with scale -2 needs four decimals, "0.0012".
    if (count > number.scale) {
        out.append(data.decimalSeparator).append(FractionPart(number, count - number.scale));
    }
    return out;
}

// Takes the number by value because rounding changes it. Letters without a case here fail; they
// are not retried as custom formats.
std::optional<std::string> FormatStandard(DecimalDigits number, Kind kind, Standard spec, const CultureData& data)
{
    switch (spec.letter) {
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        const int decimals = spec.precision < 0 ? 2 : spec.precision;
        // The digits to keep are those before the decimal point plus the wanted decimals. For 0.05
        // with two decimals this is -1 + 2 = 1 digit, since the leading zero after the point is
        // not stored.
        number.RoundHalfEven(number.scale + decimals);
        if (kind == Kind::INTEGER && number.IsZero()) {
            number.negative = false;
        }
        return Fixed(number, decimals, spec.letter == 'N' || spec.letter == 'n', data);
    }
    case 'D':
    case 'd': {
        if (kind != Kind::INTEGER) {
            return std::nullopt;
        }
        std::string whole = number.IsZero() ? "0" : IntegerPart(number);
        // The precision is a minimum digit count that excludes the sign: -42 under "D5" gives
        // "-00042". Without a precision the -1 never triggers padding.
        if (static_cast<int>(whole.size()) < spec.precision) {
            whole.insert(0, static_cast<std::size_t>(spec.precision) - whole.size(), '0');
        }
        return (number.negative ? data.negativeSign : std::string()) + whole;
    }
    case 'G':
    case 'g': {
        int maxDigits = spec.precision;
        // Both a missing precision and a precision of 0 fall through to the other branch, where
        // nothing is rounded. FormatDigits uses the same condition to hand over the shortest
        // digits for floating-point values.
        if (maxDigits > 0) {
            if (kind == Kind::INTEGER) {
                number.RoundHalfUp(maxDigits);
            } else {
                number.RoundHalfEven(maxDigits);
            }
        } else {
            const int roundTrip = kind == Kind::DOUBLE ? DOUBLE_ROUND_TRIP_DIGITS
                : kind == Kind::FLOAT                  ? FLOAT_ROUND_TRIP_DIGITS
                                                       : 0;
            // Integers never switch to the exponent form.
            maxDigits = kind == Kind::INTEGER ? std::max(number.scale, 1)
                                              : std::max(static_cast<int>(number.digits.size()), roundTrip);
        }
        return General(number, maxDigits, spec.letter == 'G' ? 'E' : 'e', data);
    }
    default:
        return std::nullopt;
    }
}

// The layout of a one-section custom format, counted the way .NET counts it.
struct CustomLayout {
    int digitCount = 0;  // all 0 and # placeholders
    int decimalPos = -1; // placeholders before the decimal point
    int firstZero = -1;  // index of the first 0 placeholder
    int lastZero = 0;    // one past the last 0 placeholder
    bool grouped = false;
    int scaleAdjust = 0; // powers of ten added by % and removed by trailing commas
};

// First pass over a custom format. It rejects sections, exponents, per mille, unclosed quotes and
// a trailing backslash, so the writing pass can rely on every quote having a partner and every
// backslash a following character.
std::optional<CustomLayout> ScanCustom(std::string_view format)
{
    CustomLayout layout;
    int thousandPos = -1;
    int thousandCount = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        switch (c) {
        case '#':
            ++layout.digitCount;
            break;
        case '0':
            if (layout.firstZero < 0) {
                layout.firstZero = layout.digitCount;
            }
            ++layout.digitCount;
            layout.lastZero = layout.digitCount;
            break;
        case '.':
            if (layout.decimalPos < 0) {
                layout.decimalPos = layout.digitCount;
            }
            break;
        case ',':
            // A comma means grouping when digits follow it before the point, and division by 1000
            // when it stands directly at the point or the end. Which one applies is known only
            // later, so the position and the number of adjacent commas are remembered. "#,##0"
            // groups, "0,," divides by a million, and "0,0," does both. Commas before the first
            // placeholder or after the point have no effect.
            if (layout.digitCount > 0 && layout.decimalPos < 0) {
                if (thousandPos >= 0) {
                    if (thousandPos == layout.digitCount) {
                        ++thousandCount;
                        break;
                    }
                    layout.grouped = true;
                }
                thousandPos = layout.digitCount;
                thousandCount = 1;
            }
            break;
        case '%':
            layout.scaleAdjust += 2;
            break;
        case '\'':
        case '"': {
            const auto close = format.find(c, i + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            i = close;
            break;
        }
        case '\\':
            if (i + 1 >= format.size()) {
                return std::nullopt;
            }
            ++i;
            break;
        case ';':
            return std::nullopt;
        case 'E':
        case 'e':
            // An 'E' starts an exponent only when a 0 follows, directly or after a sign; otherwise
            // it is ordinary literal text.
            if (i + 1 < format.size()
                && (format[i + 1] == '0'
                    || ((format[i + 1] == '+' || format[i + 1] == '-') && i + 2 < format.size()
                        && format[i + 2] == '0'))) {
                return std::nullopt;
            }
            break;
        default:
            if (static_cast<unsigned char>(c) == 0xE2 && format.substr(i, 3) == "\xE2\x80\xB0") {
                return std::nullopt; // per mille
            }
            break;
        }
    }
    // Without a point, all placeholders belong to the integer part. This has to be settled before
    // the trailing commas are compared with the point's position.
    if (layout.decimalPos < 0) {
        layout.decimalPos = layout.digitCount;
    }
    if (thousandPos >= 0) {
        if (thousandPos == layout.decimalPos) {
            layout.scaleAdjust -= thousandCount * 3;
        } else {
            layout.grouped = true;
        }
    }
    return layout;
}

std::optional<std::string> FormatCustom(
    DecimalDigits number, Kind kind, std::string_view format, const CultureData& data)
{
    const std::optional<CustomLayout> scanned = ScanCustom(format);
    if (!scanned) {
        return std::nullopt;
    }
    const CustomLayout& layout = *scanned;
    if (kind != Kind::INTEGER) {
        // Cutting the exact binary digits to the type's dependable decimal digits first hides
        // representation noise. The double nearest 1.005 lies slightly below it, but becomes 1.005
        // here and then prints as "1.01" under "0.00".
        number.RoundHalfEven(kind == Kind::DOUBLE ? DOUBLE_CUSTOM_DIGITS : FLOAT_CUSTOM_DIGITS);
    }
    // Zero is skipped because its scale must stay 0. Otherwise the scale is adjusted before
    // rounding, so that rounding applies to the number as shown: 0.256 under "0%" becomes 25.6,
    // keeps two digits and prints "26" before the percent symbol.
    if (!number.IsZero()) {
        number.scale += layout.scaleAdjust;
        number.RoundHalfUp(number.scale + layout.digitCount - layout.decimalPos);
    }
    // An integer can round to zero here through trailing commas, and then loses its sign: -5 under
    // "0," gives "0". Floating-point values keep theirs.
    if (kind == Kind::INTEGER && number.IsZero()) {
        number.negative = false;
    }

    // Everything from the first 0 to the point must be filled, even where a # follows, so "0###"
    // always shows at least four digits. After the point the last 0 sets the minimum in the same
    // way.
    const int fractionPlaces = layout.digitCount - layout.decimalPos;
    const int minWhole
        = (layout.firstZero >= 0 && layout.firstZero < layout.decimalPos) ? layout.decimalPos - layout.firstZero : 0;
    const int minFraction = layout.lastZero > layout.decimalPos ? layout.lastZero - layout.decimalPos : 0;

    // Stays empty below one instead of using the "0" from IntegerPart, so 0.5 under "#.##" gives
    // ".5"; a 0 placeholder brings the zero back through the padding.
    std::string whole = number.scale > 0 ? IntegerPart(number) : std::string();
    if (static_cast<int>(whole.size()) < minWhole) {
        whole.insert(0, static_cast<std::size_t>(minWhole) - whole.size(), '0');
    }
    std::string fraction = FractionPart(number, fractionPlaces);
    // Trailing zeros go, except those that a 0 placeholder demands: 1.5 under "0.0##" starts as
    // "500" and ends as "5".
    const auto lastDigit = fraction.find_last_not_of('0');
    fraction.resize(std::max<std::size_t>(
        lastDigit == std::string::npos ? 0 : lastDigit + 1, static_cast<std::size_t>(minFraction)));

    const int wholeCount = static_cast<int>(whole.size());
    const GroupBoundaries groups(data.groupSizes, wholeCount);
    std::string body;
    bool anyDigit = false;
    // Digits are addressed by power of ten, so group separators depend only on the number and not
    // on literals placed between the placeholders. The power must be below the length of the
    // integer text.
    auto emitWhole = [&](int power) {
        body.push_back(whole[static_cast<std::size_t>(wholeCount - 1 - power)]);
        anyDigit = true;
        if (layout.grouped && power > 0 && groups.After(power)) {
            body.append(data.groupSeparator);
        }
    };
    int placeholder = 0; // placeholders seen so far
    bool pointSeen = false;
    bool overflowWritten = false;
    // Runs at the first placeholder or at the point, whichever comes first. With 12.5 and ".00"
    // there is no integer placeholder, so the point triggers it and the result is "12.50".
    auto writeOverflow = [&]() {
        // Digits beyond the placeholders go in front of the first one.
        if (!overflowWritten) {
            overflowWritten = true;
            for (int power = wholeCount - 1; power >= layout.decimalPos; --power) {
                emitWhole(power);
            }
        }
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        switch (c) {
        case '#':
        case '0': {
            if (!pointSeen) {
                writeOverflow();
                // Placeholders align with the number from the right. In "000-0000" the first one
                // stands for power 6, so 5551234 prints as "555-1234"; a # beyond the number's
                // length writes nothing.
                const int power = layout.decimalPos - 1 - placeholder;
                if (power < wholeCount) {
                    emitWhole(power);
                }
            } else {
                const int index = placeholder - layout.decimalPos;
                if (index < static_cast<int>(fraction.size())) {
                    body.push_back(fraction[static_cast<std::size_t>(index)]);
                    anyDigit = true;
                }
            }
            ++placeholder;
            break;
        }
        case '.':
            if (!pointSeen) {
                writeOverflow();
                pointSeen = true;
                // The separator depends on the digits that remain, so 3 under "0.##" gives "3"
                // with no dangling point.
                if (!fraction.empty()) {
                    body.append(data.decimalSeparator);
                }
            }
            break;
        case ',':
            break;
        case '%':
            body.append(data.percentSymbol);
            break;
        case '\'':
        case '"': {
            const auto close = format.find(c, i + 1);
            // The closing quote is certain to exist, because ScanCustom has refused formats
            // without one.
            body.append(format.substr(i + 1, close - i - 1));
            i = close;
            break;
        }
        case '\\':
            body.push_back(format[++i]);
            break;
        default:
            body.push_back(c);
            break;
        }
    }
    // The sign goes in front of the whole text, literals included, so -5 under "$0" gives "-$5".
    // It is left out if no digit was written, as when negative zero meets "#".
    return (number.negative && anyDigit ? data.negativeSign : std::string()) + body;
}

// Takes two digit strings because the formats need different ones: fixed, custom and precise
// general formats round the exact value, while a general format without a positive precision
// prints the shortest digits.
std::optional<std::string> FormatDigits(const Culture& culture, const DecimalDigits& number, Kind kind,
    std::string_view spec, const DecimalDigits& shortest)
{
    bool isCustom = false;
    const std::optional<Standard> standard = ParseStandard(spec, isCustom);
    if (isCustom) {
        return FormatCustom(number, kind, spec, culture.Data());
    }
    if (!standard) {
        return std::nullopt;
    }
    const bool isShortestGeneral
        = (standard->letter == 'G' || standard->letter == 'g') && standard->precision <= 0 && kind != Kind::INTEGER;
    return FormatStandard(isShortestGeneral ? shortest : number, kind, *standard, culture.Data());
}

template <typename Floating>
std::optional<std::string> FormatFloating(const Culture& culture, Floating value, std::string_view spec, Kind kind)
{
    const CultureData& data = culture.Data();
    // NaN and infinity have no decimal digits, so they must leave before the conversion. The spec
    // is not examined for them, and even an unsupported one succeeds.
    if (std::isnan(value)) {
        return data.nanSymbol;
    }
    if (std::isinf(value)) {
        return value < 0 ? data.negativeInfinitySymbol : data.positiveInfinitySymbol;
    }
    // Widening a float to double is exact, so its exact digits are unaffected. The shortest digits
    // are taken from the unwidened value, as 0.1f would otherwise print as 0.10000000149011612.
    return FormatDigits(
        culture, DecimalDigits::Exact(static_cast<double>(value)), kind, spec, DecimalDigits::Shortest(value));
}

Result<std::string> Reported(std::optional<std::string> text, std::string_view spec)
{
    if (!text) {
        return Result<std::string>::Fail("'" + std::string(spec) + "' is not a number format this formatter knows");
    }
    return std::move(*text);
}

} // namespace

Result<std::string> NumberFormatter::Format(const Culture& culture, std::int64_t value, std::string_view spec)
{
    const DecimalDigits number = DecimalDigits::FromInteger(value);
    // Integer digits are already exact and minimal, so the same number serves as both arguments.
    return Reported(FormatDigits(culture, number, Kind::INTEGER, spec, number), spec);
}

Result<std::string> NumberFormatter::Format(const Culture& culture, double value, std::string_view spec)
{
    return Reported(FormatFloating(culture, value, spec, Kind::DOUBLE), spec);
}

Result<std::string> NumberFormatter::Format(const Culture& culture, float value, std::string_view spec)
{
    return Reported(FormatFloating(culture, value, spec, Kind::FLOAT), spec);
}

} // namespace platform::text
