#pragma once

#include "platform/json/DocumentValue.h"
#include "platform/json/ParseResult.h"
#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Entry points of the model mapping. Plain synchronous functions without shared state: call them
// from any worker.
namespace platform::json {

namespace detail {
ParseStatus ParseRoot(std::string_view text, std::string_view label, bool list,
    const std::function<void(Reader&)>& read, std::vector<std::string>& warnings, std::string& error,
    BadElement badElements = BadElement::DROP);
// The same on a value parsed already (by ParseBounded, or a part of such a value).
ParseStatus MapRoot(const nlohmann::json& document, std::string_view label, bool list,
    const std::function<void(Reader&)>& read, std::vector<std::string>& warnings, std::string& error,
    BadElement badElements = BadElement::DROP);
// The same on a value of a shared parse (a member of SplitObject).
ParseStatus MapDocument(const DocumentValue& value, std::string_view label, bool list,
    const std::function<void(Reader&)>& read, std::vector<std::string>& warnings, std::string& error,
    BadElement badElements = BadElement::DROP);
} // namespace detail

// Reads one model from a JSON object with `read(Reader&, T&)`. An empty text, or JSON that does
// not fit, gives MAPPING_ERROR and the warning "Error deserializing <label>: ...". The text is
// parsed by the calling thread's simdjson parser, within the limits of ParseBounded. A list element
// that does not fit is left out alone, or with BadElement::FAIL_ANSWER fails the whole model.
template <typename T, typename F>
ParseResult<T> Parse(std::string_view text, std::string_view label, F&& read, BadElement badElements = BadElement::DROP)
{
    ParseResult<T> result;
    T model{};
    result.status = detail::ParseRoot(
        text, label, false, [&](Reader& root) { read(root, model); }, result.warnings, result.error, badElements);
    if (result.status == ParseStatus::OK) {
        result.model = std::move(model);
    }
    return result;
}

// The same on a value already parsed, such as a member of a bounded parse.
template <typename T, typename F>
ParseResult<T> ParseValue(
    const nlohmann::json& value, std::string_view label, F&& read, BadElement badElements = BadElement::DROP)
{
    ParseResult<T> result;
    T model{};
    result.status = detail::MapRoot(
        value, label, false, [&](Reader& root) { read(root, model); }, result.warnings, result.error, badElements);
    if (result.status == ParseStatus::OK) {
        result.model = std::move(model);
    }
    return result;
}

// The same on a value of a shared parse: what Parse gives for the value's text, without parsing it
// again.
template <typename T, typename F>
ParseResult<T> ParseValue(
    const DocumentValue& value, std::string_view label, F&& read, BadElement badElements = BadElement::DROP)
{
    ParseResult<T> result;
    T model{};
    result.status = detail::MapDocument(
        value, label, false, [&](Reader& root) { read(root, model); }, result.warnings, result.error, badElements);
    if (result.status == ParseStatus::OK) {
        result.model = std::move(model);
    }
    return result;
}

// What ParseList gives for the value's text, without parsing it again.
template <typename T, typename F>
ParseResult<std::vector<T>> ParseListValue(
    const DocumentValue& value, std::string_view label, F&& read, BadElement badElements = BadElement::DROP)
{
    ParseResult<std::vector<T>> result;
    std::vector<T> items;
    result.status = detail::MapDocument(
        value, label, true, [&](Reader& root) { root.GetList(items, read); }, result.warnings, result.error,
        badElements);
    if (result.status == ParseStatus::OK) {
        result.model = std::move(items);
    }
    return result;
}

// Reads a JSON array of models; an element that does not fit is left out with a warning (with
// BadElement::FAIL_ANSWER, a bad element inside one fails that one). An empty text gives an empty
// list; a text that is not a JSON array fails.
template <typename T, typename F>
ParseResult<std::vector<T>> ParseList(
    std::string_view text, std::string_view label, F&& read, BadElement badElements = BadElement::DROP)
{
    ParseResult<std::vector<T>> result;
    std::vector<T> items;
    result.status = detail::ParseRoot(
        text, label, true, [&](Reader& root) { root.GetList(items, read); }, result.warnings, result.error,
        badElements);
    if (result.status == ParseStatus::OK) {
        result.model = std::move(items);
    }
    return result;
}

// Writes one model as a JSON object text with `write(Writer&, const T&)`.
template <typename T, typename F>
std::string Serialize(const T& model, F&& write)
{
    return detail::SerializeRoot([&](Writer& root) { write(root, model); });
}

template <typename T, typename F>
std::string SerializeList(const std::vector<T>& items, F&& write)
{
    return detail::SerializeRoot([&](Writer& root) { root.SetList(items, write); });
}

} // namespace platform::json
