#pragma once

namespace platform::json {
class Reader;
class Writer;
} // namespace platform::json

// A point on the pitch as fractions of the pitch rectangle, from its lower-left corner.
struct FieldCoordinate {
    float x = 0;
    float y = 0;

    bool operator==(const FieldCoordinate&) const = default;

    static void Read(platform::json::Reader& in, FieldCoordinate& model);
    static void Write(platform::json::Writer& out, const FieldCoordinate& model);
};
