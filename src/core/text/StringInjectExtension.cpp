/*
 * Fills named placeholders with one regular-expression pass per key. Both Inject overloads end in
 * InjectSingleValue, and each pass works on the text the previous one produced, so a value that
 * contains a later key's placeholder has it filled in turn.
 */
#include "core/text/StringInjectExtension.h"

#include "platform/device/DeviceCulture.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Regex.h"

std::string StringInjectExtension::Inject(
    const std::string& formatString, const std::map<std::string, std::string>& dictionary)
{
    InjectionTable table;
    // A std::map iterates in key order, so that is the order of injection here.
    for (const auto& [key, value] : dictionary) {
        table.emplace_back(key, platform::text::FormatArg(value));
    }
    return Inject(formatString, table);
}

std::string StringInjectExtension::Inject(const std::string& formatString, const InjectionTable& attributes)
{
    std::string result = formatString;
    for (const auto& [key, value] : attributes) {
        result = InjectSingleValue(result, key, value);
    }
    return result;
}

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty()) {
        return;
    }
    // The search resumes behind the inserted text; otherwise a replacement containing `from` would
    // be replaced again without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

std::string StringInjectExtension::InjectSingleValue(const std::string& formatString, const std::string& key,
    const std::optional<platform::text::FormatArg>& replacementValue)
{
    // ICU reads a bare brace as a quantifier, so the pattern's literal braces are escaped.
    const auto pattern = platform::text::Regex::Compile("\\{(" + key + ")(?:\\}|(?::(.[^}]*)\\}))");
    if (!pattern) {
        return formatString;
    }
    const auto& culture = platform::device::DeviceCulture::Current();
    std::string result = formatString;
    for (const auto& match : pattern->FindAll(formatString)) {
        const std::string matched = match.groups[0].value_or("");
        // Group 2 is the format after the colon and is unset for a plain placeholder: with the key
        // "n", "{n:0.0}" gives "0.0" and "{n}" gives none.
        const bool hasFormat = match.groups.size() > 2 && match.groups[2].has_value();
        std::string newValue;
        if (replacementValue) {
            const auto formatted = platform::text::CompositeFormat::FormatValue(
                culture, *replacementValue, hasFormat ? std::string_view(*match.groups[2]) : std::string_view());
            if (!formatted) {
                continue;
            }
            newValue = *formatted;
        }
        // Matches come from the unchanged input while replacements go into the result. The first
        // match replaces every identical placeholder, so its repeats find nothing left to do.
        ReplaceAll(result, matched, newValue);
    }
    return result;
}
