#pragma once

namespace platform::json {

// What a list element that does not fit does to the parse.
enum class BadElement {
    // It is left out alone, with a warning: for records that stand without it (a calendar, a
    // squad list, a live chunk).
    DROP,
    // It rejects the whole model: for answers applied as one transaction (a purchase, a charge, a
    // claim), of which nothing may be applied in part. The elements of a root list are answers of
    // their own: one that fails is left out alone.
    FAIL_ANSWER,
};

} // namespace platform::json
