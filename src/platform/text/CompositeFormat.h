#pragma once

#include "platform/base/Result.h"

#include "platform/text/FormatArg.h"

#include <array>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::text {

class Culture;

// Composite formats: "{index[,alignment][:format]}" items, "{{" and "}}" for braces.
//
// Translations and server texts are not ours to trust, so a format that cannot be applied
// never throws: the whole input comes back unchanged. That covers an unclosed or stray brace
// ("{0", "}"), an index that is not a number ("{x}"), an empty format after the colon
// ("{0:}"), an index with no argument, and a format the argument's formatter rejects.
class CompositeFormat {
public:
    static std::string Format(const Culture& culture, std::string_view format, std::span<const FormatArg> args);

    template <typename... Args>
        requires(std::constructible_from<FormatArg, const Args&> && ...)
    static std::string Format(const Culture& culture, std::string_view format, const Args&... args)
    {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return Format(culture, format, std::span<const FormatArg>(list));
    }

    // One value in one format ("F2", "dd/MM/yyyy", "" for the default text); fails when the
    // format does not apply to the value.
    static Result<std::string> FormatValue(const Culture& culture, const FormatArg& arg, std::string_view spec);
};

} // namespace platform::text
