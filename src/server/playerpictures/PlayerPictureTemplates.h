#pragma once

#include <array>
#include <string>

namespace platform::engine {
class Node;
}
namespace platform::gui {
struct RectSpec;
}

// The small pictures of a player that rows, cards and popups share: the quality stars, the
// morale arrow, the condition bar, the positions on a small pitch and a club's formation.
class PlayerPictureTemplates {
public:
    // Morale from worst to best: the arrow turns from down to up.
    static constexpr std::array<const char*, 5> MORAL_ARROWS{
        "moral_arrow_down", "moral_arrow_down_right", "moral_arrow_right", "moral_arrow_up_right", "moral_arrow_up"};
    static constexpr const char* FORMATION_MARKER = "formation_marker";
    static constexpr const char* FORMATION_PITCH = "formation_pitch";
    static constexpr float PITCH_ASPECT = 1.5f;
    // Quality 0 to 100 over five stars.
    static constexpr int STARS = 5;
    // Part names below a quality picture.
    static constexpr const char* PARTIAL_STAR = "Partial";

    // Registers those the shared registry does not hold yet (a reset of Core empties it).
    static void RegisterMissing();

    // An ImageByNumberSelector over rows of 0 to 5 stars, each star `star` wide.
    static platform::engine::Node QualityStars(std::string name, const platform::gui::RectSpec& rect, float star);
    // An ImageByRangeConfigurator over the five arrows.
    static platform::engine::Node MoraleArrow(std::string name, const platform::gui::RectSpec& rect);
    // A ConditionBarFiller over a slider the player cannot drag, coloured by its bands.
    static platform::engine::Node ConditionBar(std::string name, const platform::gui::RectSpec& rect);
    // A FormationComponent: a small pitch, lying with the goals left and right, with a marker
    // for each position.
    static platform::engine::Node Formation(std::string name, const platform::gui::RectSpec& rect);
    // A SingleTeamFormationPreview: the same pitch with eleven markers. Both pictures fill their
    // rectangle only at PITCH_ASPECT (width over height).
    static platform::engine::Node FormationPreview(std::string name, const platform::gui::RectSpec& rect);
};
