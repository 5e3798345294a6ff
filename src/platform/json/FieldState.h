#pragma once

namespace platform::json {

// What one read found. Only READ changed the member.
enum class FieldState {
    READ,
    MISSING,
    // JSON null, or a date beginning with "0000": the member keeps its value.
    NULL_VALUE,
    // The value does not fit the member; the model (or its list element) is rejected.
    INVALID,
};

} // namespace platform::json
