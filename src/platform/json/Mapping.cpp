/*
 * Runs one mapping from JSON to a model and turns what happened into a status, warnings and an
 * error. ParseRoot parses with simdjson and falls back to the bounded nlohmann parse; MapDocument
 * and MapRoot start from values parsed before. MapReader checks the root's kind and calls the read
 * function, whose problems collect in the Context and the failure string, and Finish then decides
 * the outcome from those.
 */
#include "platform/json/Mapping.h"

#include "platform/json/BoundedParse.h"
#include "platform/json/SimdParser.h"

#include <nlohmann/json.hpp>

#include <cstring>

namespace platform::json::detail {

namespace {

// OK here means only that the root was suitable or that its failure was recorded; Finish still has
// to look at the context. The read function returns nothing and reports through the reader.
ParseStatus MapReader(Reader& root, std::string_view label, bool list, const std::function<void(Reader&)>& read,
    std::vector<std::string>& warnings, std::string& error)
{
    const std::string prefix = "Error deserializing " + std::string(label) + ": ";
    const std::string_view kind = ReaderAccess::TypeName(root);
    if (list && kind != "array") {
        error = "Text is not a JSON array.";
        return ParseStatus::PARSE_ERROR;
    }
    if (!list && kind == "null") {
        warnings.push_back(prefix + "json object is missing");
        return ParseStatus::MAPPING_ERROR;
    }
    if (list || kind == "object") {
        read(root);
    } else {
        // For a model whose text is [1] this records "Expected a JSON object, found array. Path
        // ''.", which Finish turns into a warning and MAPPING_ERROR.
        root.Fail("Expected a JSON object, found " + std::string(kind) + ".");
    }
    return ParseStatus::OK;
}

ParseStatus Finish(ParseStatus status, std::string_view label, Reader::Context& context, const std::string& failure,
    std::vector<std::string>& warnings, std::string& error)
{
    // MapReader has filled warnings or error itself in this case, and the assignment below would
    // wipe its warning.
    if (status != ParseStatus::OK) {
        return status;
    }
    warnings = std::move(context.warnings);
    // A fatal error outranks a mapping failure, and it counts even when the list element it came
    // from was left out.
    if (!context.fatal.empty()) {
        error = std::move(context.fatal);
        return ParseStatus::PARSE_ERROR;
    }
    if (!failure.empty()) {
        warnings.push_back("Error deserializing " + std::string(label) + ": " + failure);
        return ParseStatus::MAPPING_ERROR;
    }
    return ParseStatus::OK;
}

ParseStatus MapElement(const simdjson::dom::element& value, std::string_view label, bool list,
    const std::function<void(Reader&)>& read, std::vector<std::string>& warnings, std::string& error,
    BadElement badElements)
{
    // The reader keeps pointers to the context and the failure string, so both are declared before
    // it and live until Finish has read them.
    Reader::Context context{std::string(label), {}, {}, badElements};
    std::string failure;
    Reader root = ReaderAccess::Make(value, context, failure);
    const ParseStatus status = MapReader(root, label, list, read, warnings, error);
    return Finish(status, label, context, failure, warnings, error);
}

} // namespace

ParseStatus ParseRoot(std::string_view text, std::string_view label, bool list,
    const std::function<void(Reader&)>& read, std::vector<std::string>& warnings, std::string& error,
    BadElement badElements)
{
    const std::string prefix = "Error deserializing " + std::string(label) + ": ";
    if (text.empty()) {
        // The read function is not called, so the caller's list stays empty.
        if (list) {
            return ParseStatus::OK;
        }
        warnings.push_back(prefix + "json object is missing");
        return ParseStatus::MAPPING_ERROR;
    }
    {
        // The DOM element points into storage owned by its parser, so the mapping has to finish
        // inside this block, while the lease is held.
        ParserLease parser;
        simdjson::dom::element document;
        if (parser.Parse(text, document) == simdjson::SUCCESS) {
            return MapElement(document, label, list, read, warnings, error, badElements);
        }
    }
    // simdjson refuses a little that nlohmann reads (integers beyond 64 bits, a byte order mark);
    // the bounded parse reads those, and words every other failure as the reader always has.
    Result<nlohmann::json> parsed = ParseBounded(text);
    if (!parsed) {
        error = parsed.GetError().message + ".";
        return ParseStatus::PARSE_ERROR;
    }
    return MapRoot(*parsed, label, list, read, warnings, error, badElements);
}

// The value must hold a document. The caller's DocumentValue keeps that document alive during the
// call, as the element copied out of its bytes does not own it.
ParseStatus MapDocument(const DocumentValue& value, std::string_view label, bool list,
    const std::function<void(Reader&)>& read, std::vector<std::string>& warnings, std::string& error,
    BadElement badElements)
{
    simdjson::dom::element element;
    std::memcpy(static_cast<void*>(&element), value.element.data(), sizeof(element));
    return MapElement(element, label, list, read, warnings, error, badElements);
}

// The tree is read in place and must stay unchanged until this returns.
ParseStatus MapRoot(const nlohmann::json& document, std::string_view label, bool list,
    const std::function<void(Reader&)>& read, std::vector<std::string>& warnings, std::string& error,
    BadElement badElements)
{
    Reader::Context context{std::string(label), {}, {}, badElements};
    std::string failure;
    Reader root(document, context, failure, "");
    const ParseStatus status = MapReader(root, label, list, read, warnings, error);
    return Finish(status, label, context, failure, warnings, error);
}

} // namespace platform::json::detail
