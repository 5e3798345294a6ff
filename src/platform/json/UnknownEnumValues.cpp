#include "platform/json/UnknownEnumValues.h"

#include <cstddef>
#include <mutex>
#include <set>
#include <utility>

namespace platform::json {

namespace {

// A hostile server could send a new number in every answer: past this many, no more are reported.
constexpr std::size_t REPORTED_MAX = 256;

std::mutex mutex;
std::set<std::pair<const void*, long long>> seen;

} // namespace

bool UnknownEnumValues::FirstSighting(const void* enumTag, long long number)
{
    std::lock_guard lock(mutex);
    if (seen.size() >= REPORTED_MAX) {
        return false;
    }
    return seen.emplace(enumTag, number).second;
}

void UnknownEnumValues::Forget()
{
    std::lock_guard lock(mutex);
    seen.clear();
}

} // namespace platform::json
