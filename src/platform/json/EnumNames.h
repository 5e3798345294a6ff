/*
 * Maps an enum's members to their JSON names and back by scanning one small list in the order it
 * was written. The enum type is erased to long long in the entries, so that code which is not a
 * template can read them through Entries().
 */
#pragma once

#include "platform/json/EnumEntry.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::json {

// The JSON names of an enum's members:
//   const EnumNames<Position> POSITION_NAMES{{Position::GK, "GK"}, {Position::DF, "DF"}};
template <typename E>
class EnumNames {
public:
    // The names are kept as views, so their characters must outlive the table, as string literals
    // do.
    EnumNames(std::initializer_list<std::pair<E, std::string_view>> names)
    {
        entries_.reserve(names.size());
        for (const auto& [value, name] : names) {
            entries_.push_back({static_cast<long long>(value), name});
        }
    }

    // If a value is listed twice, the first name is the one written, while FromName still accepts
    // both.
    std::optional<std::string_view> Name(E value) const
    {
        for (const EnumEntry& entry : entries_) {
            if (entry.number == static_cast<long long>(value)) {
                return entry.name;
            }
        }
        return std::nullopt;
    }

    // The match is exact, including upper and lower case.
    std::optional<E> FromName(std::string_view name) const
    {
        for (const EnumEntry& entry : entries_) {
            if (entry.name == name) {
                return static_cast<E>(entry.number);
            }
        }
        return std::nullopt;
    }

    // The span points into this table and must not outlive it.
    std::span<const EnumEntry> Entries() const { return entries_; }

private:
    std::vector<EnumEntry> entries_;
};

} // namespace platform::json
