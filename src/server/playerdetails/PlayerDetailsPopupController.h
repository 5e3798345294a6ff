#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace EventSystems::DataReceived {
struct PlayerDataReceived;
}
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class Label;
} // namespace platform::gui

class BaseClubImagePreview;
class PlayerDetailsContractController;
class PlayerDetailsGeneralController;
class PlayerDetailsOffersController;
class PlayerDetailsSkillsController;
class PlayerDetailsStatsController;
class PlayerModel;
class TabManager;

// The popup that shows one player of any origin: the header, and the one tab set that fits
// where the player comes from and whether the user's match is live. After it is filled only the
// tabs' own events and the header's refresh change it.
class PlayerDetailsPopupController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Label> playerName;
    platform::engine::Ref<platform::gui::Label> dorsal;
    platform::engine::Ref<platform::gui::Label> age;
    // The quality in per cent, in place of a level picture.
    platform::engine::Ref<platform::gui::Label> quality;
    platform::engine::Ref<BaseClubImagePreview> playerJersey;
    platform::engine::Ref<BaseClubImagePreview> teamCrest;
    platform::engine::Ref<platform::gui::Button> comparePlayersButton;
    platform::engine::Ref<platform::engine::GameObject> userSquadTabsObject;
    platform::engine::Ref<platform::engine::GameObject> opponentSquadTabsObject;
    platform::engine::Ref<platform::engine::GameObject> scoutedPlayerTabsObject;
    platform::engine::Ref<platform::engine::GameObject> auctionPlayerTabsObject;
    platform::engine::Ref<TabManager> tabManager;
    platform::engine::Ref<PlayerDetailsGeneralController> generalController;
    platform::engine::Ref<PlayerDetailsSkillsController> skillsController;
    platform::engine::Ref<PlayerDetailsStatsController> statsController;
    platform::engine::Ref<PlayerDetailsOffersController> offersController;
    platform::engine::Ref<PlayerDetailsContractController> contractController;
    std::shared_ptr<PlayerModel> playerModel;

    void ShowPlayerDetails(const std::shared_ptr<PlayerModel>& player);
    void OpenTabIndex(int index);
    void OpenPlayerComparisionPopup();

protected:
    void Awake() override;

private:
    void FindParts();
    void ConfigureCorrespondingTab();
    void UpdateUI();
    void ShowQuality(int value);
    void OnPlayerDataReceived(const EventSystems::DataReceived::PlayerDataReceived& received);

    bool partsFound = false;
    EventSystems::Subscription playerUpdates;
};
