#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Image;
class Label;
} // namespace platform::gui

class PlayerModel;

// The general tab: the body, the foot, the flag, the club, a pending ban, and one action that
// fits the player: signing an offered player, going to a player's auction, or the own player's
// recovery.
class PlayerDetailsGeneralController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Label> weight;
    platform::engine::Ref<platform::gui::Label> height;
    platform::engine::Ref<platform::gui::Label> foot;
    platform::engine::Ref<platform::gui::Image> country;
    platform::engine::Ref<platform::gui::Label> currenTeam;
    platform::engine::Ref<platform::gui::Label> pendingBanDays;
    // Where the signing and recovery controls sit; the screens that bring them fill these.
    platform::engine::Ref<platform::engine::GameObject> playerSignController;
    platform::engine::Ref<platform::engine::GameObject> recoveryController;
    platform::engine::Ref<platform::engine::GameObject> playerOfferShortcut;
    std::shared_ptr<PlayerModel> playerModel;

    void SetPlayerModel(const std::shared_ptr<PlayerModel>& player);

    // A scouted, promise or daily-offer player: one the user may sign.
    static bool IsOfferedPlayer(const PlayerModel& player);

private:
    void FindParts();
    void UpdateGeneralTabUI();
    void ShowProperContainer();

    bool partsFound = false;
};
