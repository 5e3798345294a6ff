#pragma once

#include "squad/models/CustomizationColor.h"
#include "squad/models/FieldCoordinate.h"

#include "platform/math/Vec2.h"

#include <string>

class ClubImageCustomizationModel;
class ImageLoader;
class PlayerModel;
class PlayerPlateController;
namespace platform::gui {
class Image;
class Label;
class RectTransform;
} // namespace platform::gui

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
    // The face both plates share: the name cut for a plate, the shirt number on both labels, the
    // quality and the natural positions. Any label may be absent.
    static void ConfigurePlateFace(const PlayerModel& player, platform::gui::Label* name, platform::gui::Label* number,
        platform::gui::Label* otherNumber, platform::gui::Label* quality, platform::gui::Label* positions);
    // A plate's shirt: the plate patterns of the jersey design with the id (none when no design
    // has it, never another one) tinted with the two palette colours. Any part may be absent.
    static void ConfigurePlateJersey(ImageLoader* primaryLoader, ImageLoader* secondaryLoader,
        platform::gui::Image* primaryImage, platform::gui::Image* secondaryImage, const std::string& designId,
        CustomizationColor primaryColor, CustomizationColor secondaryColor);
    // The same painting for a design already chosen; none shows no pattern pictures.
    static void PaintPlateJersey(ImageLoader* primaryLoader, ImageLoader* secondaryLoader,
        platform::gui::Image* primaryImage, platform::gui::Image* secondaryImage,
        const ClubImageCustomizationModel* design, CustomizationColor primaryColor, CustomizationColor secondaryColor);
};
