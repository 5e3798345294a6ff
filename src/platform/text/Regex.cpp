/*
 * Searches and replaces with ICU, converting UTF-8 to ICU's own strings on the way in and back on
 * the way out. Compile stores the pattern in an Impl that the Regex owns. FindAll and Replace each
 * ask that Impl for a new matcher with the time limit set, then hand the final status to TimedOut.
 * When no matcher can be made, FindAll returns nothing and Replace returns its text unchanged.
 */
#include "platform/text/Regex.h"

#include "platform/log/PlatformLog.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <atomic>

namespace platform::text {

namespace {

icu::UnicodeString FromUtf8(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace

struct Regex::Impl {
    std::unique_ptr<icu::RegexPattern> pattern;
    std::atomic<bool> timeOutLogged{false};

    // The matcher refers to the input and does not copy it, so the caller's string must outlive
    // the matcher; both callers keep it in a local for that. Null on failure.
    std::unique_ptr<icu::RegexMatcher> Matcher(const icu::UnicodeString& input) const
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
        if (U_FAILURE(status)) {
            return nullptr;
        }
        matcher->setTimeLimit(MATCH_TIME_LIMIT, status);
        return U_FAILURE(status) ? nullptr : std::move(matcher);
    }

    // True when the match ran out of time.
    bool TimedOut(UErrorCode status)
    {
        if (status != U_REGEX_TIME_OUT) {
            return false;
        }
        // The exchange returns the old value, so one caller per compiled pattern writes the
        // warning, even when several threads time out together.
        if (!timeOutLogged.exchange(true)) {
            std::string shown;
            pattern->pattern().toUTF8String(shown);
            if (shown.size() > 80) {
                shown.resize(80);
                shown.append("...");
            }
            std::string message = "[Regex] The pattern \"";
            message.append(shown).append("\" ran out of time; counting it as no match");
            log::PlatformLog::Write(log::PlatformLog::Kind::WARNING, message);
        }
        return true;
    }
};

Regex::Regex(std::unique_ptr<Impl> impl) : impl(std::move(impl))
{}
// Defined here because Impl is incomplete in the header. A moved-from Regex has no Impl and must
// be assigned again before it matches.
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;
Regex::~Regex() = default;

Result<Regex> Regex::Compile(std::string_view pattern)
{
    UParseError parseError{};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(FromUtf8(pattern), 0, parseError, status));
    if (U_FAILURE(status) || !compiled) {
        return Result<Regex>::Fail(
            std::string(u_errorName(status)) + " at offset " + std::to_string(parseError.offset), status);
    }
    auto impl = std::make_unique<Impl>();
    impl->pattern = std::move(compiled);
    return Regex(std::move(impl));
}

std::vector<Regex::Match> Regex::FindAll(std::string_view text) const
{
    std::vector<Match> matches;
    const icu::UnicodeString input = FromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher = impl->Matcher(input);
    if (!matcher) {
        return matches;
    }
    const int32_t groupCount = matcher->groupCount();
    while (matcher->find(status) && U_SUCCESS(status)) {
        Match match;
        for (int32_t group = 0; group <= groupCount; ++group) {
            // ICU gives -1 for a group that took no part, which keeps it apart from one that
            // matched empty text: (a)|(b) on "b" gives "b", no value, "b".
            const int32_t start = matcher->start(group, status);
            if (start < 0) {
                match.groups.emplace_back();
            } else {
                match.groups.emplace_back(ToUtf8(matcher->group(group, status)));
            }
        }
        matches.push_back(std::move(match));
    }
    // Running out of time part way also drops the matches already collected.
    if (impl->TimedOut(status)) {
        return {};
    }
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const
{
    const icu::UnicodeString input = FromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher = impl->Matcher(input);
    if (!matcher) {
        return std::string(text);
    }
    const icu::UnicodeString result = matcher->replaceAll(FromUtf8(replacement), status);
    // Called just for its warning: a timeout is a failure status too, so the next line returns the
    // original text.
    impl->TimedOut(status);
    return U_FAILURE(status) ? std::string(text) : ToUtf8(result);
}

} // namespace platform::text
