#pragma once

#include <optional>
#include <string>

namespace platform::json {
class Reader;
class Writer;
} // namespace platform::json

// One player's words after a match.
class PlayerTestimonialModel {
public:
    std::string PlayerName;
    std::string Testimonial;

    static void Read(platform::json::Reader& in, PlayerTestimonialModel& model);
    static void Write(platform::json::Writer& out, const PlayerTestimonialModel& model);
};

// The written report of a match, with one testimonial from each side.
class MatchChronicleModel {
public:
    std::string Summary;
    std::optional<PlayerTestimonialModel> LocalTestimonial;
    std::optional<PlayerTestimonialModel> AwayTestimonial;

    static void Read(platform::json::Reader& in, MatchChronicleModel& model);
    static void Write(platform::json::Writer& out, const MatchChronicleModel& model);
};
