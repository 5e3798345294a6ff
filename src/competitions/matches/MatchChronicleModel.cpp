/*
 * Converts a match's written summary and its two player testimonials to and from JSON. The
 * chronicle's Read and Write pass the testimonial functions as callbacks for the nested objects,
 * and both directions must keep the same keys.
 */
#include "competitions/matches/MatchChronicleModel.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

void PlayerTestimonialModel::Read(platform::json::Reader& in, PlayerTestimonialModel& model)
{
    in.Read("player_name", model.PlayerName);
    in.Read("testimonial", model.Testimonial);
}

void PlayerTestimonialModel::Write(platform::json::Writer& out, const PlayerTestimonialModel& model)
{
    out.Write("player_name", model.PlayerName);
    out.Write("testimonial", model.Testimonial);
}

void MatchChronicleModel::Read(platform::json::Reader& in, MatchChronicleModel& model)
{
    // The key is "resume" although the field is Summary.
    in.Read("resume", model.Summary);
    // The numbers carry the side: 1 is the local testimonial, 2 the away one.
    in.ReadObject("testimonial_1", model.LocalTestimonial, &PlayerTestimonialModel::Read);
    in.ReadObject("testimonial_2", model.AwayTestimonial, &PlayerTestimonialModel::Read);
}

void MatchChronicleModel::Write(platform::json::Writer& out, const MatchChronicleModel& model)
{
    out.Write("resume", model.Summary);
    out.WriteObject("testimonial_1", model.LocalTestimonial, &PlayerTestimonialModel::Write);
    out.WriteObject("testimonial_2", model.AwayTestimonial, &PlayerTestimonialModel::Write);
}
