#pragma once

#include "squad/models/FieldCoordinate.h"

#include "platform/math/Vec2.h"

class PlayerModel;
class PlayerPlateController;
namespace platform::gui {
class RectTransform;
}

// The swap rule of two plates and the conversions between a plate's place in its container and
// its player's point on the pitch.
class PlayerPlateHelper {
public:
    static bool ShouldAllowPlatesSwap(const PlayerPlateController& p1, const PlayerPlateController& p2);
    // Exactly one of the two players is on the bench.
    static bool OnlyOnePlateInBench(const PlayerModel& p1, const PlayerModel& p2);
    static FieldCoordinate GetPlatePositionRelativeToSoccerField(
        const platform::gui::RectTransform& plate, const platform::gui::RectTransform& field);
    static platform::math::Vec2 GetPlatePositionRelativeToParent(
        const FieldCoordinate& coordinate, const platform::gui::RectTransform& field);
    // Mirrored on both axes: the opponent attacks the other way.
    static platform::math::Vec2 GetOpponentPlatePositionRelativeToParent(
        const FieldCoordinate& coordinate, const platform::gui::RectTransform& field);
};
