#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "squad/clubimage/CustomizationColorConfiguration.h"

#include <vector>

class PlayerModel;
class TeamModel;

// Turns palette names into screen colours and picks colours that tell the two sides of a match
// apart. The main scene's palette registers in the store; every lookup goes through the one
// registered there, or the game's own colours while none is.
class CustomizationColorPalette : public platform::engine::Component {
public:
    struct TeamColors {
        platform::render::Color localColor{};
        platform::render::Color awayColor{};
    };

    CustomizationColorConfiguration colors = CustomizationColorConfiguration::Default();
    std::vector<CustomizationColor> colorsSorted;

    static platform::render::Color GetColor(CustomizationColor color);
    static platform::render::Color GetMainColorForPlayer(const PlayerModel& player);
    static platform::render::Color GetAwayColorWithoutMatching(
        platform::render::Color forbiddenColor, const TeamModel& team);
    // The home side keeps its home shirt; the away side takes its first colour unlike it. The
    // user's club is drawn in its current colours.
    static TeamColors GetColorsForMatch(const TeamModel& localTeam, const TeamModel& awayTeam);
    void FillColorsSortedList();

protected:
    void Awake() override;
};
