/*
 * Holds the plate rules and drawing steps that need no plate state of their own. Positions are
 * converted between the container that plates lie in and fractions of the pitch, with both
 * directions built on the same frame so that they undo each other. The rest decides whether two
 * plates may swap and paints names, numbers and jerseys onto parts passed in by the caller, where
 * a null part is skipped.
 */
#include "squad/plates/PlayerPlateHelper.h"

#include "core/assets/ImageLoader.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/locator/ITutorialState.h"
#include "core/settings/TutorialProgress.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "squad/clubimage/CustomizationColorPalette.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/plates/PitchSprites.h"
#include "squad/plates/PlayerPlateController.h"
#include "squad/utilities/PlayerNameUtils.h"

#include <string>

using platform::math::Vec2;

namespace {

// The pitch's lower-left corner and size in the container it shares with the plates.
struct FieldFrame {
    Vec2 origin;
    Vec2 size;
};

FieldFrame FrameOf(const platform::gui::RectTransform& field)
{
    const auto* parent = field.ParentRect();
    const Vec2 parentSize = parent != nullptr ? parent->Size() : Vec2{};
    const Vec2 scale = field.LocalScale();
    const Vec2 size = field.Size();
    return {
        {field.AnchorMin().x * parentSize.x, field.AnchorMin().y * parentSize.y}, {size.x * scale.x, size.y * scale.y}};
}

} // namespace

// Refuses plates without a player and two plates showing the same model. During the substitution
// step of an unfinished tutorial, the tutorial decides.
bool PlayerPlateHelper::ShouldAllowPlatesSwap(const PlayerPlateController& p1, const PlayerPlateController& p2)
{
    if (!p1.GetPlayerModel() || !p2.GetPlayerModel() || p1.GetPlayerModel() == p2.GetPlayerModel()) return false;
    const ITutorialState* tutorial = Core::TutorialState();
    if (!TutorialProgress::IsTutorialFinished() && tutorial != nullptr
        && tutorial->IsPlayerSubstitutionTutorialStep()) {
        return tutorial->ShouldAllowPlayeSwapInTutorial(p1, p2);
    }
    // Outside a live match two bound plates may always exchange.
    return true;
}

// True when exactly one of the two is benched; two benched or two unbenched players give false.
bool PlayerPlateHelper::OnlyOnePlateInBench(const PlayerModel& p1, const PlayerModel& p2)
{
    using P = PlayerModel::PlayerPosition;
    return (p1.CurrentPositionInField == P::BENCH) != (p2.CurrentPositionInField == P::BENCH);
}

FieldCoordinate PlayerPlateHelper::GetPlatePositionRelativeToSoccerField(
    const platform::gui::RectTransform& plate, const platform::gui::RectTransform& field)
{
    const FieldFrame frame = FrameOf(field);
    // A field without area would divide by zero, so a default coordinate is returned instead.
    if (frame.size.x <= 0.0f || frame.size.y <= 0.0f) return {};
    const Vec2 at = plate.AnchoredPosition();
    // With the origin 100, 120 and a size of 400 by 200, a plate at 300, 170 gives 0.5, 0.25.
    // Values are not clamped, so a plate outside the pitch falls below 0 or above 1.
    return {(at.x - frame.origin.x) / frame.size.x, (at.y - frame.origin.y) / frame.size.y};
}

Vec2 PlayerPlateHelper::GetPlatePositionRelativeToParent(
    const FieldCoordinate& coordinate, const platform::gui::RectTransform& field)
{
    const FieldFrame frame = FrameOf(field);
    // The reverse of the conversion above: 0.5, 0.25 in that same frame leads back to 300, 170.
    return {frame.origin.x + frame.size.x * coordinate.x, frame.origin.y + frame.size.y * coordinate.y};
}

Vec2 PlayerPlateHelper::GetOpponentPlatePositionRelativeToParent(
    const FieldCoordinate& coordinate, const platform::gui::RectTransform& field)
{
    // Mirrors both axes, which turns the line-up half round to face ours: 0.25, 0.1 becomes 0.75,
    // 0.9.
    return GetPlatePositionRelativeToParent({1.0f - coordinate.x, 1.0f - coordinate.y}, field);
}

// Looks the design up by id and leaves the painting to PaintPlateJersey. With no store or no
// matching design the colours are still applied.
void PlayerPlateHelper::ConfigurePlateJersey(ImageLoader* primaryLoader, ImageLoader* secondaryLoader,
    platform::gui::Image* primaryImage, platform::gui::Image* secondaryImage, const std::string& designId,
    CustomizationColor primaryColor, CustomizationColor secondaryColor)
{
    IGameDataView* store = Core::GameDataView();
    std::shared_ptr<ClubImageCustomizationModel> design;
    if (store != nullptr) design = store->GetCustomizationJerseyById(designId);
    // The store falls back to its first design; a plate shows no design it was not given.
    if (design && design->Id != designId) design.reset();
    PaintPlateJersey(
        primaryLoader, secondaryLoader, primaryImage, secondaryImage, design.get(), primaryColor, secondaryColor);
}

// For callers that already have the design. A null design clears the pattern address, so a reused
// plate does not keep the pattern of its last jersey.
void PlayerPlateHelper::PaintPlateJersey(ImageLoader* primaryLoader, ImageLoader* secondaryLoader,
    platform::gui::Image* primaryImage, platform::gui::Image* secondaryImage, const ClubImageCustomizationModel* design,
    CustomizationColor primaryColor, CustomizationColor secondaryColor)
{
    if (primaryLoader != nullptr) primaryLoader->SetUrl(design ? design->PrimaryPlatePatternImage : "");
    if (secondaryLoader != nullptr) secondaryLoader->SetUrl(design ? design->SecondaryPlatePatternImage : "");
    if (primaryImage != nullptr) primaryImage->color = CustomizationColorPalette::GetColor(primaryColor);
    if (secondaryImage != nullptr) secondaryImage->color = CustomizationColorPalette::GetColor(secondaryColor);
}

void PlayerPlateHelper::ConfigurePlateFace(const PlayerModel& player, platform::gui::Label* name,
    platform::gui::Label* number, platform::gui::Label* otherNumber, platform::gui::Label* quality,
    platform::gui::Label* positions)
{
    if (name != nullptr) name->SetText(PlayerNameUtils::GetPlayerNameForPlate(player.Name));
    // The same number text goes to both labels, so they cannot differ.
    const std::string dorsal = std::to_string(player.Dorsal);
    if (number != nullptr) number->SetText(dorsal);
    if (otherNumber != nullptr) otherNumber->SetText(dorsal);
    if (quality != nullptr) quality->SetText(std::to_string(player.Quality));
    if (positions != nullptr) positions->SetText(PitchSprites::PositionsText(player.Positions));
}
