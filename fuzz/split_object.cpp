// The split of a JSON object's top level over any bytes, checked against one nlohmann parse of
// the whole: it splits exactly what is an object, into the members nlohmann reads, each text
// being that member's value as it stands in the input.
#include "platform/json/BoundedParse.h"
#include "platform/json/SplitObject.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto split = platform::json::SplitObject(text);
    const auto whole = platform::json::ParseBounded(text);
    const bool object = whole && whole->is_object();
    if (split.Ok() != object) {
        __builtin_trap();
    }
    if (!object) {
        return 0;
    }
    if (split->size() != whole->size()) {
        __builtin_trap();
    }
    const std::less<const char*> before;
    for (const auto& member : *split) {
        if (before(member.text.data(), text.data())
            || before(text.data() + text.size(), member.text.data() + member.text.size())) {
            __builtin_trap();
        }
        const auto found = whole->find(member.key);
        const auto value = platform::json::ParseBounded(member.text);
        if (found == whole->end() || !value || *value != *found || member.null != found->is_null()) {
            __builtin_trap();
        }
    }
    return 0;
}
