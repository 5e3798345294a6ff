#include "platform/json/SplitObject.h"

#include "platform/json/SimdParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <unordered_set>

namespace platform::json {

namespace {

namespace dom = simdjson::dom;

static_assert(std::is_trivially_copyable_v<dom::element> && sizeof(dom::element) <= sizeof(DocumentValue::element));

using Members = std::vector<ObjectMember>;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view TrimEnd(std::string_view text, std::size_t begin, std::size_t end)
{
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// The spans of the root object's values, from the structural positions simdjson's first stage
// found: each value starts at one, and ends at its closing bracket or before the next comma or
// brace. The document is valid, which keeps the walk simple. False if the walk does not meet the
// members the parse found.
bool ValueSpans(std::string_view text, const simdjson::dom::parser& parser, Members& members)
{
    const auto& stages = *parser.implementation;
    const std::uint32_t* at = stages.structural_indexes.get();
    const std::uint32_t count = stages.n_structural_indexes;
    auto charAt = [&](std::uint32_t k) { return text[at[k]]; };
    if (count < 2 || charAt(0) != '{') {
        return false;
    }
    if (charAt(1) == '}') {
        return members.empty();
    }
    // At the top of each round, `k` is at a key; a colon follows, then the value.
    std::uint32_t k = 1;
    for (ObjectMember& member : members) {
        k += 2;
        if (k >= count) {
            return false;
        }
        const std::uint32_t begin = at[k];
        const char first = charAt(k);
        if (first == '{' || first == '[') {
            // Every structural character of the value is passed: a table keeps that loop short.
            static constexpr auto STEP = [] {
                std::array<signed char, 256> step{};
                step['{'] = step['['] = 1;
                step['}'] = step[']'] = -1;
                return step;
            }();
            std::ptrdiff_t depth = 0;
            do {
                depth += STEP[static_cast<unsigned char>(charAt(k))];
                ++k;
            } while (depth > 0 && k < count);
            member.text = text.substr(begin, at[k - 1] + 1 - begin);
        } else {
            ++k;
            if (k < count) {
                member.text = TrimEnd(text, begin, at[k]);
            }
        }
        // A comma before the next key, or the closing brace after the last member.
        if (k >= count || charAt(k) != (&member == &members.back() ? '}' : ',')) {
            return false;
        }
        ++k;
    }
    return true;
}

// The slow way, for the few texts nlohmann reads and simdjson does not (integers beyond 64 bits,
// a byte order mark): a scan of text the bounded parse found valid.
class Scan {
public:
    explicit Scan(std::string_view text) : text_(text)
    {
        if (text_.starts_with("\xEF\xBB\xBF")) {
            pos_ = 3;
        }
    }

    bool Members(std::vector<ObjectMember>& members)
    {
        Space();
        if (!Take('{')) {
            return false;
        }
        Space();
        if (Take('}')) {
            return true;
        }
        do {
            Space();
            const std::size_t keyBegin = pos_;
            String();
            const nlohmann::json key = nlohmann::json::parse(text_.substr(keyBegin, pos_ - keyBegin), nullptr, false);
            if (!key.is_string()) {
                return false;
            }
            Space();
            if (!Take(':')) {
                return false;
            }
            Space();
            const std::size_t valueBegin = pos_;
            Value();
            const std::string_view value = text_.substr(valueBegin, pos_ - valueBegin);
            members.push_back({key.get<std::string>(), value, value == "null", {}});
            Space();
        } while (Take(','));
        return Take('}');
    }

private:
    void Space()
    {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) {
            ++pos_;
        }
    }

    bool Take(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // From the opening quote to past the closing one.
    void String()
    {
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            pos_ += text_[pos_] == '\\' ? 2 : 1;
        }
        pos_ = std::min(pos_ + 1, text_.size());
    }

    void Value()
    {
        if (pos_ >= text_.size()) {
            return;
        }
        const char first = text_[pos_];
        if (first == '"') {
            String();
            return;
        }
        if (first == '{' || first == '[') {
            std::size_t depth = 0;
            while (pos_ < text_.size()) {
                const char c = text_[pos_];
                if (c == '"') {
                    String();
                    continue;
                }
                ++pos_;
                if (c == '{' || c == '[') {
                    ++depth;
                } else if ((c == '}' || c == ']') && --depth == 0) {
                    return;
                }
            }
            return;
        }
        while (pos_ < text_.size() && !IsSpace(text_[pos_]) && text_[pos_] != ',' && text_[pos_] != '}') {
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

Result<Members> NotAnObject(std::string_view kind)
{
    if (kind == "null") {
        return Result<Members>::Fail("json object is missing");
    }
    return Result<Members>::Fail("Expected a JSON object, found " + std::string(kind) + ".");
}

// The last of a repeated key stays, in its own place.
void KeepLastOfEachKey(Members& members)
{
    if (members.size() < 2) {
        return;
    }
    std::unordered_set<std::string_view> seen;
    seen.reserve(members.size());
    std::vector<bool> keep(members.size());
    bool repeated = false;
    for (std::size_t i = members.size(); i-- > 0;) {
        keep[i] = seen.insert(members[i].key).second;
        repeated = repeated || !keep[i];
    }
    if (!repeated) {
        return;
    }
    Members kept;
    kept.reserve(seen.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (keep[i]) {
            kept.push_back(std::move(members[i]));
        }
    }
    members = std::move(kept);
}

} // namespace

Result<std::vector<ObjectMember>> SplitObject(std::string_view text, Limits limits)
{
    if (text.empty()) {
        return Result<Members>::Fail("json object is missing");
    }
    Members members;
    if (const auto document = detail::SharedDocument::Parse(text, limits)) {
        const dom::element root = document->Root();
        dom::object object;
        if (root.get_object().get(object) != simdjson::SUCCESS) {
            return NotAnObject(root.is_null() ? "null"
                    : root.is_array()         ? "array"
                    : root.is_string()        ? "string"
                    : root.is_bool()          ? "boolean"
                                              : "number");
        }
        members.reserve(object.size());
        for (const dom::key_value_pair field : object) {
            DocumentValue value{document, {}};
            std::memcpy(value.element.data(), static_cast<const void*>(&field.value), sizeof(dom::element));
            members.push_back({std::string(field.key), {}, field.value.is_null(), std::move(value)});
        }
        // Cannot fail on a document simdjson accepted.
        if (!ValueSpans(text, document->Parser(), members)) {
            return Result<Members>::Fail("Text is not JSON.");
        }
        KeepLastOfEachKey(members);
        return members;
    }
    const auto parsed = ParseBounded(text, limits);
    if (!parsed) {
        return Result<Members>::Fail(parsed.GetError().message + ".");
    }
    if (!parsed->is_object()) {
        return NotAnObject(parsed->type_name());
    }
    if (!Scan(text).Members(members)) {
        return Result<Members>::Fail("Text is not JSON.");
    }
    KeepLastOfEachKey(members);
    return members;
}

} // namespace platform::json
