/*
 * Drives the player popup: it finds its widgets, picks one of four tab sets for the player and
 * spreads the player over the header and the five tab controllers. ShowPlayerDetails is the entry
 * point and runs these steps in order, then subscribes to player updates. The tab sets share one
 * group of contents, so the choice of set decides which tabs can be reached, while the tab
 * controllers are filled regardless. OpenTabIndex works on the set that ShowPlayerDetails chose,
 * so it belongs after that call.
 */
#include "server/playerdetails/PlayerDetailsPopupController.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/playerdetails/PlayerDetailsContractController.h"
#include "server/playerdetails/PlayerDetailsGeneralController.h"
#include "server/playerdetails/PlayerDetailsGoToOffersShortcut.h"
#include "server/playerdetails/PlayerDetailsOffersController.h"
#include "server/playerdetails/PlayerDetailsSkillsController.h"
#include "server/playerdetails/PlayerDetailsStatsController.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "squad/clubimage/BaseClubImagePreview.h"
#include "squad/models/PlayerModel.h"
#include "squad/utilities/PlayerCustomizationHelper.h"
#include "squad/utilities/PlayerStateHelper.h"
#include "ui/navigation/TabManager.h"
#include "ui/popups/PopupManager.h"

#include <string>

using platform::engine::GameObject;
using platform::engine::Ref;
using Templates = PlayerDetailsTemplates;
namespace ui = platform::gui::ui;

namespace {

LiveMatchState CurrentLiveState()
{
    const auto& model = Core::GameData ? Core::GameData->LiveMatchState : nullptr;
    // Without game data or a match record the user counts as not in a live match.
    return model ? model->State : LiveMatchState::NO_LIVE;
}

void SetText(const Ref<platform::gui::Label>& label, const std::string& text)
{
    if (label) label->SetText(text);
}

} // namespace

void PlayerDetailsPopupController::Awake()
{
    FindParts();
}

void PlayerDetailsPopupController::FindParts()
{
    // Awake and ShowPlayerDetails both come here, and whichever is first does the work. A second
    // pass would add the compare listener and the shortcut's tab managers again.
    if (partsFound) return;
    partsFound = true;
    const GameObject& root = GetGameObject();
    if (!playerName) playerName = ui::Part<platform::gui::Label>(root, Templates::NAME);
    if (!dorsal) dorsal = ui::Part<platform::gui::Label>(root, Templates::DORSAL);
    if (!age) age = ui::Part<platform::gui::Label>(root, Templates::AGE);
    if (!quality) quality = ui::Part<platform::gui::Label>(root, Templates::QUALITY);
    if (!playerJersey) playerJersey = ui::Part<BaseClubImagePreview>(root, Templates::JERSEY);
    if (!teamCrest) teamCrest = ui::Part<BaseClubImagePreview>(root, Templates::CREST);
    if (!comparePlayersButton) comparePlayersButton = ui::Part<platform::gui::Button>(root, Templates::COMPARE);
    if (!userSquadTabsObject) userSquadTabsObject = root.Find(Templates::USER_SQUAD_TABS);
    if (!opponentSquadTabsObject) opponentSquadTabsObject = root.Find(Templates::OPPONENT_SQUAD_TABS);
    if (!scoutedPlayerTabsObject) scoutedPlayerTabsObject = root.Find(Templates::SCOUTED_PLAYER_TABS);
    if (!auctionPlayerTabsObject) auctionPlayerTabsObject = root.Find(Templates::AUCTION_PLAYER_TABS);
    const std::string contents = std::string(Templates::CONTENTS) + "/";
    // Finds a tab's content by number, through the name that TAB_CONTENTS gives it.
    auto content = [&](int tab) { return root.Find(contents + Templates::TAB_CONTENTS[std::size_t(tab)]); };
    if (!generalController) generalController = ui::Part<PlayerDetailsGeneralController>(root, contents + "General");
    if (!skillsController) skillsController = ui::Part<PlayerDetailsSkillsController>(root, contents + "Skills");
    if (!statsController) statsController = ui::Part<PlayerDetailsStatsController>(root, contents + "Stats");
    if (!offersController) offersController = ui::Part<PlayerDetailsOffersController>(root, contents + "Offers");
    if (!contractController) {
        contractController = ui::Part<PlayerDetailsContractController>(root, contents + "Contract");
    }
    // The sets share the contents; only the shown set's group ever wakes and runs them.
    for (const auto& set :
        {userSquadTabsObject, opponentSquadTabsObject, scoutedPlayerTabsObject, auctionPlayerTabsObject}) {
        auto group = set ? set->GetComponent<TabManager>() : nullptr;
        // A group that already has contents is left as it is.
        if (!group || !group->tabContents.empty()) continue;
        // One entry goes in per tab number, so that the index equals the number; a content that
        // isn't found still takes its place as an empty reference.
        for (int tab = 0; tab < Templates::TAB_COUNT; ++tab) group->tabContents.push_back(content(tab));
    }
    if (auto shortcut
        = ui::Part<PlayerDetailsGoToOffersShortcut>(root, contents + "General/" + Templates::OFFER_SHORTCUT)) {
        for (const auto& set :
            {userSquadTabsObject, opponentSquadTabsObject, scoutedPlayerTabsObject, auctionPlayerTabsObject}) {
            // All sets are registered because the shown one isn't known yet; the shortcut acts on
            // those active when it is clicked.
            if (set) shortcut->tabManagers.push_back(set->GetComponent<TabManager>());
        }
    }
    if (comparePlayersButton) comparePlayersButton->onClick.AddListener(this, [this] { OpenPlayerComparisionPopup(); });
}

void PlayerDetailsPopupController::ShowPlayerDetails(const std::shared_ptr<PlayerModel>& player)
{
    FindParts();
    playerModel = player;
    // A null player leaves the header, the tabs and any earlier subscription as they are.
    if (!playerModel) return;
    ConfigureCorrespondingTab();
    UpdateUI();
    if (Core::events) {
        // The handle is kept in a member because the subscription has to outlast this call.
        playerUpdates = Core::events->Subscribe(
            EventSystems::Callback<&PlayerDetailsPopupController::OnPlayerDataReceived>(this));
    }
}

void PlayerDetailsPopupController::ConfigureCorrespondingTab()
{
    const Ref<GameObject> sets[]
        = {userSquadTabsObject, opponentSquadTabsObject, scoutedPlayerTabsObject, auctionPlayerTabsObject};
    // Hiding all sets first keeps one from an earlier player from staying beside the new one,
    // where the offers shortcut would switch it too.
    for (const auto& set : sets) {
        if (set) set->SetActive(false);
    }
    const PlayerModel& player = *playerModel;
    const bool live = CurrentLiveState() == LiveMatchState::LIVE;
    Ref<GameObject> chosen;
    // The first match wins. An own player during a live match fails the third test and also the
    // fourth, and ends with the opponent set, which has no contract tab. Outside a live match a
    // player who is from neither the own nor another club gets the scouted set, with general and
    // skills alone.
    if (PlayerDetailsGeneralController::IsOfferedPlayer(player)) {
        chosen = scoutedPlayerTabsObject;
    } else if (PlayerStateHelper::IsPlayerOnAuction(player)) {
        chosen = auctionPlayerTabsObject;
    } else if (PlayerStateHelper::IsPlayerFromCurrentClub(player) && !live) {
        chosen = userSquadTabsObject;
    } else if (!live && !PlayerStateHelper::IsPlayerFromOtherClub(player)) {
        chosen = scoutedPlayerTabsObject;
    } else {
        chosen = opponentSquadTabsObject;
    }
    // With the set missing, tabManager keeps its former value and no set is visible.
    if (!chosen) return;
    chosen->SetActive(true);
    tabManager = chosen->GetComponent<TabManager>();
}

void PlayerDetailsPopupController::ShowQuality(int value)
{
    SetText(quality, std::to_string(value) + "%");
}

void PlayerDetailsPopupController::UpdateUI()
{
    const PlayerModel& player = *playerModel;
    SetText(playerName, player.Name);
    SetText(dorsal, std::to_string(player.Dorsal));
    SetText(age, std::to_string(player.Age));
    ShowQuality(player.Quality);
    PlayerCustomizationHelper::LoadPlayerCustomizations(player, playerJersey.Get(), teamCrest.Get());
    if (generalController) generalController->SetPlayerModel(playerModel);
    if (skillsController) skillsController->SetPlayerModel(playerModel);
    if (statsController) statsController->SetPlayerModel(playerModel);
    if (offersController) offersController->SetPlayerModel(playerModel);
    if (contractController) contractController->SetPlayerModel(playerModel);
}

void PlayerDetailsPopupController::OnPlayerDataReceived(const EventSystems::DataReceived::PlayerDataReceived& received)
{
    // The event may concern another player, so the Id picks out the shown one. Only number, name
    // and quality are refreshed; playerModel isn't replaced and the tabs aren't redrawn.
    if (!received.Player || !playerModel || received.Player->Id != playerModel->Id) return;
    SetText(dorsal, std::to_string(received.Player->Dorsal));
    SetText(playerName, received.Player->Name);
    ShowQuality(received.Player->Quality);
}

void PlayerDetailsPopupController::OpenTabIndex(int index)
{
    if (tabManager) tabManager->ActivateTabContent(index, false);
}

void PlayerDetailsPopupController::OpenPlayerComparisionPopup()
{
    if (Core::popupManager && playerModel) Core::popupManager->ShowPlayerComparisionPopup(playerModel);
}
