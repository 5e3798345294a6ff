#pragma once

#include "platform/json/EnumEntry.h"
#include "platform/json/EnumNames.h"

#include <limits>
#include <span>
#include <type_traits>

namespace platform::json {

// What a reader needs to know of an enum: its named members, the numbers its underlying type can
// hold (a number not named but within them is kept as it is) and a tag that tells one enum type
// from another.
struct EnumType {
    std::span<const EnumEntry> entries;
    long long min = 0;
    long long max = 0;
    const void* tag = nullptr;

    template <typename E>
    static EnumType Of(const EnumNames<E>& names)
    {
        using Underlying = std::underlying_type_t<E>;
        static_assert(std::is_signed_v<Underlying> || sizeof(Underlying) < sizeof(long long));
        // One object per enum type, across translation units (an inline function's static).
        static constexpr char TAG = 0;
        return {names.Entries(), static_cast<long long>(std::numeric_limits<Underlying>::min()),
            static_cast<long long>(std::numeric_limits<Underlying>::max()), &TAG};
    }
};

} // namespace platform::json
