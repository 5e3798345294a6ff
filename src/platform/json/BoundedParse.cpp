/*
 * Puts bounds around nlohmann's parser and renders values briefly for messages. ParseBounded
 * checks the size, then the nesting with a plain byte scan, and hands the text to nlohmann only
 * after both.
 */
#include "platform/json/BoundedParse.h"

#include <nlohmann/json.hpp>

namespace platform::json {

namespace {

// Counts brackets outside strings; the text need not be valid JSON, nlohmann judges that after.
bool WithinDepth(std::string_view text, std::size_t maxDepth)
{
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Brackets inside a string do not nest, and an escaped quote does not end it: in "a\"["
        // the bracket is still text.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            // With maxDepth 1, [1] passes and [[1]] stops at its second bracket.
            if (++depth > maxDepth) {
                return false;
            }
            break;
        case ']':
        case '}':
            // A stray closing bracket must not take the unsigned depth below zero, where it would
            // wrap to a huge number.
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// The dots come on top of the limit, so the result can be maxCharacters + 3 bytes long.
std::string Cut(std::string text, std::size_t maxCharacters)
{
    if (text.size() > maxCharacters) {
        text.resize(maxCharacters);
        text += "...";
    }
    return text;
}

} // namespace

Result<nlohmann::json> ParseBounded(std::string_view text, Limits limits)
{
    // A text of exactly maxBytes passes.
    if (text.size() > limits.maxBytes) {
        return Result<nlohmann::json>::Fail(
            "JSON text of " + std::to_string(text.size()) + " bytes exceeds " + std::to_string(limits.maxBytes));
    }
    if (!WithinDepth(text, limits.maxDepth)) {
        return Result<nlohmann::json>::Fail("JSON text nests deeper than " + std::to_string(limits.maxDepth));
    }
    // The false turns exceptions off: a syntax error comes back as a discarded value, tested next.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return Result<nlohmann::json>::Fail("Text is not JSON");
    }
    return parsed;
}

std::string Describe(const nlohmann::json& value, std::size_t maxCharacters)
{
    if (value.is_array()) {
        return "an array of " + std::to_string(value.size());
    }
    if (value.is_object()) {
        return "an object of " + std::to_string(value.size());
    }
    if (value.is_string()) {
        // Cut first, so a huge text is not copied whole to be shown in part.
        const auto& text = value.get_ref<const std::string&>();
        const bool cut = text.size() > maxCharacters;
        // The cut counts bytes and can split a UTF-8 character; the replace handler writes U+FFFD
        // for the broken part, where the default one would throw.
        std::string shown = nlohmann::json(text.substr(0, maxCharacters))
                                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return cut ? shown + "..." : shown;
    }
    return Cut(value.dump(), maxCharacters);
}

} // namespace platform::json
