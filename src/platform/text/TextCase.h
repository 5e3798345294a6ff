#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// Upper case of UTF-8 text by Unicode's rules ("straße" → "STRASSE"); bytes that are not UTF-8
// come back as U+FFFD.
std::string ToUpper(std::string_view text);

} // namespace platform::text
