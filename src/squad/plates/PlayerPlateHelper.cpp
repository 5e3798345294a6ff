#include "squad/plates/PlayerPlateHelper.h"

#include "core/locator/Core.h"
#include "core/locator/ITutorialState.h"
#include "core/settings/TutorialProgress.h"
#include "platform/gui/RectTransform.h"
#include "squad/models/PlayerModel.h"
#include "squad/plates/PlayerPlateController.h"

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

bool PlayerPlateHelper::OnlyOnePlateInBench(const PlayerModel& p1, const PlayerModel& p2)
{
    using P = PlayerModel::PlayerPosition;
    return (p1.CurrentPositionInField == P::BENCH) != (p2.CurrentPositionInField == P::BENCH);
}

FieldCoordinate PlayerPlateHelper::GetPlatePositionRelativeToSoccerField(
    const platform::gui::RectTransform& plate, const platform::gui::RectTransform& field)
{
    const FieldFrame frame = FrameOf(field);
    if (frame.size.x <= 0.0f || frame.size.y <= 0.0f) return {};
    const Vec2 at = plate.AnchoredPosition();
    return {(at.x - frame.origin.x) / frame.size.x, (at.y - frame.origin.y) / frame.size.y};
}

Vec2 PlayerPlateHelper::GetPlatePositionRelativeToParent(
    const FieldCoordinate& coordinate, const platform::gui::RectTransform& field)
{
    const FieldFrame frame = FrameOf(field);
    return {frame.origin.x + frame.size.x * coordinate.x, frame.origin.y + frame.size.y * coordinate.y};
}

Vec2 PlayerPlateHelper::GetOpponentPlatePositionRelativeToParent(
    const FieldCoordinate& coordinate, const platform::gui::RectTransform& field)
{
    return GetPlatePositionRelativeToParent({1.0f - coordinate.x, 1.0f - coordinate.y}, field);
}
