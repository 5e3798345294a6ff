#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

class ImageLoader;
class PlayerModel;
namespace platform::gui {
class Image;
class Label;
class RectTransform;
} // namespace platform::gui

// A read-only plate of the next opponent's eleven: the player plate's face without its status,
// morale, condition or input, standing where the opponent would, seen from our side.
class OpponentPlayerPlateController : public platform::engine::Component {
public:
    // Found by the player plate's part names when the template leaves them empty.
    platform::engine::Ref<platform::gui::Label> playerNameText;
    platform::engine::Ref<platform::gui::Label> playerNumberFromRoles;
    platform::engine::Ref<platform::gui::Label> playerNumberFromConditionAndMorale;
    platform::engine::Ref<platform::gui::Label> playerQuality;
    platform::engine::Ref<platform::gui::Label> formationComponent;
    platform::engine::Ref<platform::gui::Image> primaryPattern;
    platform::engine::Ref<platform::gui::Image> secondaryPattern;
    platform::engine::Ref<ImageLoader> primaryPatternImageLoader;
    platform::engine::Ref<ImageLoader> secondaryPatternImageLoader;

    void FillWithPlayerData(const std::shared_ptr<PlayerModel>& playerModel);
    const std::shared_ptr<PlayerModel>& GetPlayerModel() const { return playerModel; }
    void ConfigureClubImageBackground();
    void SetFieldRect(const platform::engine::Ref<platform::gui::RectTransform>& pitch) { fieldRect = pitch; }
    platform::gui::RectTransform* Rect() const { return rect.Get(); }

protected:
    void Awake() override;

private:
    std::shared_ptr<PlayerModel> playerModel;
    platform::engine::Ref<platform::gui::RectTransform> rect;
    platform::engine::Ref<platform::gui::RectTransform> fieldRect;
};
