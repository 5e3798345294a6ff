#pragma once

namespace platform::json {

// The enum numbers that readers met without a member of that number, so that each is reported
// once per enum type until Forget (the start-up reset and the teardown call it). Any thread.
class UnknownEnumValues {
public:
    // True the first time this number of this enum type (EnumType::tag) is met, while fewer than
    // a bound of numbers have been reported.
    static bool FirstSighting(const void* enumTag, long long number);
    static void Forget();
};

} // namespace platform::json
