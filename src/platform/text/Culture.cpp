/*
 * Builds cultures from ICU's locale data, turned into UTF-8 strings and the custom date patterns
 * the formatters use. Creation parses the language tag, checks that ICU knows the language, loads
 * symbols, names and patterns, and then stores the canonical tag as the name. The loaded data is
 * held as const behind a shared pointer. The invariant culture takes its names from English and
 * has its symbols and patterns fixed here, so ICU's locale data does not change those.
 */
#include "platform/text/Culture.h"

#include "platform/text/CultureData.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <set>

namespace platform::text {

namespace {

std::string ToUtf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Rewrites an ICU date pattern in our custom pattern syntax. The two differ in a few letters
// (ICU "y" is the full year, "EEEE" the day name, "a" the day period) and in which other
// characters are special, so every literal is escaped.
std::string FromIcuPattern(const icu::UnicodeString& pattern, bool isTimePattern)
{
    icu::UnicodeString out;
    const int32_t length = pattern.length();
    int32_t i = 0;
    while (i < length) {
        const char16_t c = pattern.charAt(i);
        // A quote opens literal text in ICU, while two in a row stand for one apostrophe, in or
        // out of a literal. "h 'o''clock' a" becomes "h 'o\'clock' tt". The doubled quote has to
        // be tested first, or it would be read as an empty literal.
        if (c == u'\'') {
            if (i + 1 < length && pattern.charAt(i + 1) == u'\'') {
                out.append(u"\\'");
                i += 2;
                continue;
            }
            icu::UnicodeString literal;
            ++i;
            while (i < length) {
                if (pattern.charAt(i) == u'\'') {
                    if (i + 1 < length && pattern.charAt(i + 1) == u'\'') {
                        literal.append(u"\\'");
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal.append(pattern.charAt(i++));
            }
            out.append(u'\'').append(literal).append(u'\'');
            continue;
        }
        if (!IsAsciiLetter(c)) {
            // ICU 72 puts a narrow no-break space before the day period; a plain one reads the same
            // and keeps texts comparable.
            char16_t literal = (isTimePattern && (c == u'\u202F' || c == u'\u00A0')) ? u' ' : c;
            // Unescaped, these would have a meaning of their own in the custom syntax. The short
            // date "M/d/yy" leaves this function as "M\/d\/yy", so its slashes stay slashes.
            if (literal == u'/' || literal == u':' || literal == u'%' || literal == u'\\' || literal == u'"') {
                out.append(u'\\');
            }
            out.append(literal);
            ++i;
            continue;
        }
        // The length of a run of one letter selects the form of the field. The whole run is passed
        // over before the switch, so a letter that is dropped still moves the loop on.
        int32_t count = 1;
        while (i + count < length && pattern.charAt(i + count) == c) {
            ++count;
        }
        i += count;
        auto repeat = [&out](char16_t letter, int32_t times) {
            for (int32_t k = 0; k < times; ++k) {
                out.append(letter);
            }
        };
        switch (c) {
        case u'y':
        case u'u':
            // Just the two-letter form means a two-digit year: "y" and "yyyy" both become "yyyy".
            out.append(count == 2 ? u"yy" : u"yyyy");
            break;
        case u'M':
        case u'L':
            // Four letters is the full month name; ICU's five-letter narrow form has no
            // counterpart and becomes the full name too.
            repeat(u'M', std::min(count, 4));
            break;
        case u'd':
            repeat(u'd', std::min(count, 2));
            break;
        case u'E':
        case u'c':
        case u'e':
            out.append(count >= 4 ? u"dddd" : u"ddd");
            break;
        case u'a':
        case u'b':
        case u'B':
            out.append(u"tt");
            break;
        case u'h':
        case u'H':
        case u'm':
        case u's':
            repeat(c, std::min(count, 2));
            break;
        // K is a 12-hour letter in ICU and k a 24-hour one, so they join h and H.
        case u'K':
            repeat(u'h', std::min(count, 2));
            break;
        case u'k':
            repeat(u'H', std::min(count, 2));
            break;
        case u'S':
            // The custom syntax has at most seven fraction digits.
            repeat(u'f', std::min(count, 7));
            break;
        default:
            break; // eras, zones and the like: our dates carry none
        }
    }
    return ToUtf8(out);
}

// The first literal between two fields of an ICU pattern: "/" of "M/d/yy", "." of "dd.MM.yy".
std::string FirstSeparator(const icu::UnicodeString& pattern, const std::string& fallback)
{
    // Skips any leading literal and the first run of letters, then collects up to the next letter
    // or quote. "yy. M. d." collects ". ", which is trimmed to ".". In "d 'de' MMMM" there is just
    // a space before the quote, so the fallback is used.
    const int32_t length = pattern.length();
    int32_t i = 0;
    while (i < length && !IsAsciiLetter(pattern.charAt(i))) {
        ++i;
    }
    while (i < length && IsAsciiLetter(pattern.charAt(i))) {
        ++i;
    }
    icu::UnicodeString separator;
    while (i < length && !IsAsciiLetter(pattern.charAt(i)) && pattern.charAt(i) != u'\'') {
        separator.append(pattern.charAt(i++));
    }
    separator.trim();
    return separator.isEmpty() ? fallback : ToUtf8(separator);
}

// Borrows `format`; the caller keeps ownership. A format that is not a SimpleDateFormat gives an
// empty pattern.
icu::UnicodeString PatternOf(icu::DateFormat* format)
{
    icu::UnicodeString pattern;
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format)) {
        simple->toPattern(pattern);
    }
    return pattern;
}

// Fills everything except the name, which the callers set. Gives nullopt when ICU reports a
// failure; warnings, such as data inherited from a parent locale, do not count as failures.
std::optional<CultureData> LoadFromIcu(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    CultureData data;

    const icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    data.decimalSeparator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    data.groupSeparator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    data.negativeSign = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    data.percentSymbol = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kPercentSymbol));
    data.nanSymbol = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kNaNSymbol));
    data.positiveInfinitySymbol = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kInfinitySymbol));
    data.negativeInfinitySymbol = data.negativeSign + data.positiveInfinitySymbol;

    // If this fails, the status stays failed, ICU calls given it do nothing, and the check after
    // the date symbols returns nullopt.
    std::unique_ptr<icu::NumberFormat> number(icu::NumberFormat::createInstance(locale, status));
    data.groupSizes = {3};
    if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(number.get()); U_SUCCESS(status) && decimal) {
        const int primary = decimal->getGroupingSize();
        const int secondary = decimal->getSecondaryGroupingSize();
        data.groupSizes = {primary};
        // Group sizes run from the decimal separator leftwards. Hindi has primary 3 and secondary
        // 2, giving {3, 2} and 12,34,567; English has no different secondary size and keeps {3}.
        if (secondary > 0 && secondary != primary) {
            data.groupSizes.push_back(secondary);
        }
    }

    const icu::DateFormatSymbols dates(locale, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // Copies from index `first` until the target is full or ICU has no more names; slots past that
    // keep what they had. The arrays belong to `dates`, so the texts are copied out as UTF-8.
    auto copyNames = [](auto& target, const icu::UnicodeString* names, int32_t count, int32_t first) {
        for (std::size_t k = 0; k < target.size() && static_cast<int32_t>(k) + first < count; ++k) {
            target[k] = ToUtf8(names[k + static_cast<std::size_t>(first)]);
        }
    };
    using Symbols = icu::DateFormatSymbols;
    auto months = [&](auto& target, Symbols::DtContextType context, Symbols::DtWidthType width) {
        int32_t count = 0;
        const icu::UnicodeString* names = dates.getMonths(count, context, width);
        copyNames(target, names, count, 0);
    };
    // ICU's weekday arrays start with an empty slot, so Sunday is index 1.
    auto weekdays = [&](auto& target, Symbols::DtWidthType width) {
        int32_t count = 0;
        const icu::UnicodeString* names = dates.getWeekdays(count, Symbols::STANDALONE, width);
        copyNames(target, names, count, 1);
    };
    // Standalone names are for a month on its own, format names for one beside a day. Languages
    // such as Polish inflect them differently: "styczeń" but "stycznia".
    months(data.monthNames, Symbols::STANDALONE, Symbols::WIDE);
    months(data.monthGenitiveNames, Symbols::FORMAT, Symbols::WIDE);
    months(data.abbreviatedMonthNames, Symbols::STANDALONE, Symbols::ABBREVIATED);
    months(data.abbreviatedMonthGenitiveNames, Symbols::FORMAT, Symbols::ABBREVIATED);
    weekdays(data.dayNames, Symbols::WIDE);
    weekdays(data.abbreviatedDayNames, Symbols::ABBREVIATED);
    int32_t count = 0;
    const icu::UnicodeString* amPm = dates.getAmPmStrings(count);
    // The designators are read only when both are there; otherwise they keep their initial values.
    if (count >= 2) {
        data.amDesignator = ToUtf8(amPm[0]);
        data.pmDesignator = ToUtf8(amPm[1]);
    }

    // These factories take no status and report failure with a null pointer, hence the null tests
    // below. The long date uses the full style, which is the one with the day name.
    std::unique_ptr<icu::DateFormat> shortDate(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    std::unique_ptr<icu::DateFormat> longDate(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale));
    std::unique_ptr<icu::DateFormat> shortTime(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    std::unique_ptr<icu::DateFormat> longTime(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (!shortDate || !longDate || !shortTime || !longTime || U_FAILURE(status)) {
        return std::nullopt;
    }
    const icu::UnicodeString shortDateIcu = PatternOf(shortDate.get());
    const icu::UnicodeString longTimeIcu = PatternOf(longTime.get());
    // A short date shows the full year: "M/d/yy" becomes "M/d/yyyy".
    data.shortDatePattern = FromIcuPattern(shortDateIcu, false);
    // "yyyy" is looked for first because "yy" would also match inside it, and the replacement
    // would then make six letters.
    if (const auto at = data.shortDatePattern.find("yyyy"); at == std::string::npos) {
        if (const auto two = data.shortDatePattern.find("yy"); two != std::string::npos) {
            data.shortDatePattern.replace(two, 2, "yyyy");
        }
    }
    data.longDatePattern = FromIcuPattern(PatternOf(longDate.get()), false);
    data.shortTimePattern = FromIcuPattern(PatternOf(shortTime.get()), true);
    data.longTimePattern = FromIcuPattern(longTimeIcu, true);
    // The generator takes just the wanted fields and returns them in the locale's own order with
    // its own literals.
    data.yearMonthPattern = FromIcuPattern(generator->getBestPattern(u"yMMMM", status), false);
    data.monthDayPattern = FromIcuPattern(generator->getBestPattern(u"MMMMd", status), false);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // Taken from the ICU patterns, because the converted ones carry a backslash before "/" and ":"
    // that would end up in the separator.
    data.dateSeparator = FirstSeparator(shortDateIcu, "/");
    data.timeSeparator = FirstSeparator(longTimeIcu, ":");
    return data;
}

// Compares the language alone, so a known language passes with whatever region or script came with
// it. The set is built from ICU's locale list on the first call and kept; en_US and en_GB both add
// the same "en".
bool HasLanguageData(const std::string& language)
{
    static const std::set<std::string> languages = [] {
        std::set<std::string> found;
        int32_t count = 0;
        const icu::Locale* available = icu::Locale::getAvailableLocales(count);
        for (int32_t k = 0; k < count; ++k) {
            found.insert(available[k].getLanguage());
        }
        return found;
    }();
    return languages.count(language) > 0;
}

CultureData MakeInvariant()
{
    // English names with the fixed machine-readable patterns.
    std::optional<CultureData> data = LoadFromIcu(icu::Locale::getEnglish());
    // Should ICU have no English data, the name tables stay as CultureData starts them, while the
    // symbols and patterns below are still set.
    CultureData invariant = data ? *data : CultureData{};
    invariant.name.clear();
    invariant.decimalSeparator = ".";
    invariant.groupSeparator = ",";
    invariant.negativeSign = "-";
    invariant.percentSymbol = "%";
    invariant.nanSymbol = "NaN";
    invariant.positiveInfinitySymbol = "Infinity";
    invariant.negativeInfinitySymbol = "-Infinity";
    invariant.groupSizes = {3};
    invariant.amDesignator = "AM";
    invariant.pmDesignator = "PM";
    invariant.dateSeparator = "/";
    invariant.timeSeparator = ":";
    invariant.shortDatePattern = "MM/dd/yyyy";
    invariant.longDatePattern = "dddd, dd MMMM yyyy";
    invariant.shortTimePattern = "HH:mm";
    invariant.longTimePattern = "HH:mm:ss";
    invariant.yearMonthPattern = "yyyy MMMM";
    invariant.monthDayPattern = "MMMM dd";
    return invariant;
}

} // namespace

// In the initializer `data` in the parentheses is the parameter, which hides the member of the
// same name.
Culture::Culture(std::shared_ptr<const CultureData> data) : data(std::move(data))
{}

// Fails for an empty code, a malformed tag, a language without data, or data that cannot be
// loaded. The ICU status goes with the error where the tag itself is at fault.
Result<Culture> Culture::Create(std::string_view code)
{
    if (code.empty()) {
        return Result<Culture>::Fail("an empty culture code");
    }
    const std::string shown(code);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale
        = icu::Locale::forLanguageTag(icu::StringPiece(code.data(), static_cast<int32_t>(code.size())), status);
    if (U_FAILURE(status) || locale.isBogus()) {
        return Result<Culture>::Fail("'" + shown + "' is not a language tag", status);
    }
    // A well-formed tag can name a language ICU does not have, and ICU would then quietly supply
    // fallback data. This check has to come before the load to turn that into an error.
    if (!HasLanguageData(locale.getLanguage())) {
        return Result<Culture>::Fail("no culture data for '" + shown + "'");
    }
    std::optional<CultureData> data = LoadFromIcu(locale);
    if (!data) {
        return Result<Culture>::Fail("the culture data of '" + shown + "' cannot be read");
    }
    // The name is the canonical form, not the text passed in: "EN-us" becomes "en-US".
    data->name = locale.toLanguageTag<std::string>(status);
    if (U_FAILURE(status)) {
        return Result<Culture>::Fail("'" + shown + "' has no canonical tag", status);
    }
    return Culture(std::make_shared<const CultureData>(std::move(*data)));
}

const Culture& Culture::Invariant()
{
    // Built on the first call and kept for the life of the process, so the reference stays valid;
    // initialization of a local static is thread-safe.
    static const Culture invariant(std::make_shared<const CultureData>(MakeInvariant()));
    return invariant;
}

// The reference points into the culture's data, so it must not be used after the last culture
// holding that data is gone.
const std::string& Culture::Name() const
{
    return data->name;
}

} // namespace platform::text
