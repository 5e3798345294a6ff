#pragma once

#include <string_view>

namespace platform::json {

// One member of an EnumNames table, with the enum's type erased.
struct EnumEntry {
    long long number;
    std::string_view name;
};

} // namespace platform::json
