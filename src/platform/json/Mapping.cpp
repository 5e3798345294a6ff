#include "platform/json/Mapping.h"

#include "platform/json/BoundedParse.h"

#include <nlohmann/json.hpp>

namespace platform::json::detail {

ParseStatus ParseRoot(std::string_view text, std::string_view label, bool list,
    const std::function<void(Reader&)>& read, std::vector<std::string>& warnings, std::string& error)
{
    const std::string prefix = "Error deserializing " + std::string(label) + ": ";
    if (text.empty()) {
        if (list) {
            return ParseStatus::OK;
        }
        warnings.push_back(prefix + "json object is missing");
        return ParseStatus::MAPPING_ERROR;
    }
    Result<nlohmann::json> parsed = ParseBounded(text);
    if (!parsed) {
        error = parsed.GetError().message + ".";
        return ParseStatus::PARSE_ERROR;
    }
    return MapRoot(*parsed, label, list, read, warnings, error);
}

ParseStatus MapRoot(const nlohmann::json& document, std::string_view label, bool list,
    const std::function<void(Reader&)>& read, std::vector<std::string>& warnings, std::string& error)
{
    const std::string prefix = "Error deserializing " + std::string(label) + ": ";
    if (list && !document.is_array()) {
        error = "Text is not a JSON array.";
        return ParseStatus::PARSE_ERROR;
    }
    if (!list && document.is_null()) {
        warnings.push_back(prefix + "json object is missing");
        return ParseStatus::MAPPING_ERROR;
    }

    Reader::Context context{std::string(label), {}, {}};
    std::string failure;
    Reader root(document, context, failure, "");
    if (list || root.Value().is_object()) {
        read(root);
    } else {
        root.Fail("Expected a JSON object, found " + std::string(document.type_name()) + ".");
    }
    warnings = std::move(context.warnings);
    if (!context.fatal.empty()) {
        error = std::move(context.fatal);
        return ParseStatus::PARSE_ERROR;
    }
    if (!failure.empty()) {
        warnings.push_back(prefix + failure);
        return ParseStatus::MAPPING_ERROR;
    }
    return ParseStatus::OK;
}

std::string SerializeRoot(const std::function<void(Writer&)>& write)
{
    nlohmann::json document;
    Writer root(document);
    write(root);
    return document.dump();
}

} // namespace platform::json::detail
