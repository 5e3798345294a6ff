/*
 * Fills the general tab from a player and picks the action shown beneath the facts. SetPlayerModel
 * finds the widgets, stores the player and starts the redraw, which writes the texts, asks for the
 * flag and ends by choosing the action container. Text widgets that weren't found are skipped, and
 * the rest are still filled. The private redraw methods read playerModel without a test and rely
 * on SetPlayerModel to have checked it.
 */
#include "server/playerdetails/PlayerDetailsGeneralController.h"

#include "core/assets/StreamingAssetsLoader.h"
#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "server/signing/PlayerSignContractController.h"
#include "squad/models/PlayerModel.h"
#include "squad/utilities/PlayerStateHelper.h"

#include <algorithm>
#include <cctype>
#include <string>

using platform::engine::GameObject;
using platform::engine::Ref;
using Templates = PlayerDetailsTemplates;
namespace ui = platform::gui::ui;

namespace {

constexpr const char* FLAGS_FOLDER = "ISO Flags";

void SetShown(const Ref<GameObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

// The line a label sits on, which is what shows or hides.
Ref<GameObject> LineOf(const Ref<platform::gui::Label>& label)
{
    if (!label) return {};
    // ValueLine in the templates puts the value label directly under the line's box, so hiding the
    // parent takes the caption away too.
    return label->GetGameObject().Parent();
}

} // namespace

void PlayerDetailsGeneralController::FindParts()
{
    // The search runs once, and the flag is set before it, so a part absent at that moment isn't
    // looked for again. References filled beforehand are kept.
    if (partsFound) return;
    partsFound = true;
    const GameObject& root = GetGameObject();
    if (!weight) weight = ui::Part<platform::gui::Label>(root, Templates::WEIGHT);
    if (!height) height = ui::Part<platform::gui::Label>(root, Templates::HEIGHT);
    if (!foot) foot = ui::Part<platform::gui::Label>(root, Templates::FOOT);
    if (!country) country = ui::Part<platform::gui::Image>(root, Templates::COUNTRY);
    if (!currenTeam) currenTeam = ui::Part<platform::gui::Label>(root, Templates::CURRENT_TEAM_NAME);
    if (!pendingBanDays) pendingBanDays = ui::Part<platform::gui::Label>(root, Templates::PENDING_BAN_DAYS);
    if (!playerSignController) playerSignController = root.Find(Templates::SIGN_CONTROL);
    if (!recoveryController) recoveryController = root.Find(Templates::RECOVERY_CONTROL);
    if (!playerOfferShortcut) playerOfferShortcut = root.Find(Templates::OFFER_SHORTCUT);
}

void PlayerDetailsGeneralController::SetPlayerModel(const std::shared_ptr<PlayerModel>& player)
{
    FindParts();
    playerModel = player;
    // A null player is stored, but the texts of the previous one stay on screen.
    if (playerModel) UpdateGeneralTabUI();
}

void PlayerDetailsGeneralController::UpdateGeneralTabUI()
{
    const PlayerModel& player = *playerModel;
    if (weight) weight->SetText(std::to_string(player.Weight) + " kg");
    if (height) height->SetText(std::to_string(player.Height) + " cm");
    if (foot) {
        // A value outside these three cases leaves the former text.
        switch (player.DominantFoot) {
        case PlayerModel::Foot::Right:
            foot->SetText(LocalizedText::Get("player_foot_right", ""));
            break;
        case PlayerModel::Foot::Left:
            foot->SetText(LocalizedText::Get("player_foot_left", ""));
            break;
        case PlayerModel::Foot::Both:
            foot->SetText(LocalizedText::Get("player_foot_both", ""));
            break;
        }
    }
    // No picture rather than an empty box where no country is known.
    if (country) country->GetGameObject().SetActive(!player.Country.empty());
    if (!player.Country.empty() && Core::streamingAssetsLoader) {
        std::string code = player.Country;
        // The flag files are asked for in upper case, so "es" becomes "ES.png". The lambda takes
        // an unsigned char because std::toupper is undefined for negative char values.
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        Core::streamingAssetsLoader->LoadSpriteAsynch(FLAGS_FOLDER, code + ".png", nullptr, country);
    }
    const std::string team = PlayerStateHelper::GetPlayerTeamName(player);
    if (currenTeam && !team.empty()) currenTeam->SetText(team);
    SetShown(LineOf(currenTeam), false);
    if (pendingBanDays) pendingBanDays->SetText(std::to_string(player.PendingBanDays));
    // With 0 days the line disappears; with 2 it shows "2".
    SetShown(LineOf(pendingBanDays), player.PendingBanDays > 0);
    ShowProperContainer();
}

bool PlayerDetailsGeneralController::IsOfferedPlayer(const PlayerModel& player)
{
    return PlayerStateHelper::IsPlayerFromScouting(player) || PlayerStateHelper::IsPlayerPromiseOffer(player)
        || PlayerStateHelper::IsDailyPlayerOffer(player);
}

void PlayerDetailsGeneralController::ShowProperContainer()
{
    // All three start hidden, so a player who fits none of the cases below gets no action, and one
    // chosen for an earlier player doesn't linger.
    SetShown(recoveryController, false);
    SetShown(playerSignController, false);
    SetShown(playerOfferShortcut, false);
    const PlayerModel& player = *playerModel;
    // The order decides for a player who fits several tests: an offered player who is also on
    // auction gets the signing control.
    if (IsOfferedPlayer(player)) {
        SetShown(playerSignController, true);
        auto sign = playerSignController ? playerSignController->GetComponentInChildren<PlayerSignContractController>()
                                         : nullptr;
        if (sign) sign->SetPlayerModel(playerModel);
    } else if (PlayerStateHelper::IsPlayerOnAuction(player)) {
        SetShown(playerOfferShortcut, true);
    } else if (PlayerStateHelper::IsPlayerFromCurrentClub(player)) {
        SetShown(recoveryController, true);
    }
}
