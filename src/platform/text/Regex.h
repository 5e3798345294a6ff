#pragma once

#include "platform/base/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// ICU regular expressions over UTF-8 text. Matching works on code points, so "ñ" is one
// character to ".", \p{L} and [a-zñ]. A pattern that does not compile is reported through
// Compile's result, never thrown, so a caller can fall back to a pattern of its own.
// ICU takes a brace only as a quantifier: a literal "{" or "}" must be written "\{" "\}".
// Patterns may come from outside, so every match runs under ICU's time limit: a match that hits it
// counts as no match, and the first such time is logged as a warning.
class Regex {
public:
    // In ICU's match steps, which are of the order of a millisecond.
    static constexpr int32_t MATCH_TIME_LIMIT = 200;

    struct Match {
        // groups[0] is the whole match; a group that took no part in the match is empty.
        std::vector<std::optional<std::string>> groups;
    };

    static Result<Regex> Compile(std::string_view pattern);

    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;
    ~Regex();

    std::vector<Match> FindAll(std::string_view text) const;
    // Replaces every match; "$1" in the replacement is group 1, "\$" a dollar sign. A
    // replacement that names a missing group leaves the text unchanged.
    std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    struct Impl;
    explicit Regex(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
};

} // namespace platform::text
