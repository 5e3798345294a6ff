#pragma once

#include "platform/text/FormatArg.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Fills named placeholders, {name} or {name:format}, in a text.
class StringInjectExtension {
public:
    // Entries are injected in the table's order; an empty value fills in the empty text.
    using InjectionTable = std::vector<std::pair<std::string, std::optional<platform::text::FormatArg>>>;

    static std::string Inject(const std::string& formatString, const std::map<std::string, std::string>& dictionary);
    static std::string Inject(const std::string& formatString, const InjectionTable& attributes);
    // A key is taken as a pattern and should hold only letters, digits, "_" and "-"; a key or a
    // format that cannot be applied leaves its placeholders as they are.
    static std::string InjectSingleValue(const std::string& formatString, const std::string& key,
        const std::optional<platform::text::FormatArg>& replacementValue);
};
