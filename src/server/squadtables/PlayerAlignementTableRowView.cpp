/*
 * Draws one line-up row from the player held by its row data. Awake finds the widgets and hooks up
 * the button and the player event; UpdateUI then copies the player out of the row data and fills
 * whichever widgets were found. When newer data for the same player arrives, the row data is
 * changed first and the row redrawn from it. The popup uses the copy made by the last UpdateUI.
 */
#include "server/squadtables/PlayerAlignementTableRowView.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/text/TextLocalizator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/formations/FormationComponent.h"
#include "server/squadtables/PlayerTableRowData.h"
#include "server/squadtables/SquadTableTemplates.h"
#include "squad/display/ConditionBarFiller.h"
#include "squad/models/PlayerModel.h"
#include "ui/pictures/ImageByNumberSelector.h"
#include "ui/pictures/ImageByRangeConfigurator.h"
#include "ui/popups/PopupManager.h"

#include <string>

using platform::gui::Label;
using platform::gui::ui::Part;
using Parts = SquadTableTemplates;

void PlayerAlignementTableRowView::Awake()
{
    auto& self = GetGameObject();
    // References that are already set are kept; only empty ones are looked up by part name. A part
    // that isn't found stays empty, which is why UpdateUI tests each one before use.
    if (!positionTxt) positionTxt = Part<Label>(self, Parts::ROW_POSITION);
    if (!dorsalTxt) dorsalTxt = Part<Label>(self, Parts::ROW_DORSAL);
    if (!nameTxt) nameTxt = Part<Label>(self, Parts::ROW_NAME);
    // Names come from other players: their text is never markup, and keeps to one cut line.
    if (nameTxt) {
        nameTxt->richText = false;
        nameTxt->wrap = false;
    }
    if (!qualityImageByNumberSelector)
        qualityImageByNumberSelector = Part<ImageByNumberSelector>(self, Parts::ROW_QUALITY);
    if (!conditionBar) conditionBar = Part<ConditionBarFiller>(self, Parts::ROW_CONDITION);
    if (!moralArrow) moralArrow = Part<ImageByRangeConfigurator>(self, Parts::ROW_MORAL);
    if (!formationComponent) formationComponent = Part<FormationComponent>(self, Parts::ROW_POSITIONS);
    if (!wageConfigurator) wageConfigurator = Part<TextLocalizator>(self, Parts::ROW_WAGE);
    if (!contractRemainingDaysTxt) contractRemainingDaysTxt = Part<Label>(self, Parts::ROW_CONTRACT_YEARS);
    if (!lastYearAlertContainer) lastYearAlertContainer = self.Find(Parts::ROW_LAST_YEAR_ALERT);
    if (!expiredContractAlert) expiredContractAlert = self.Find(Parts::ROW_EXPIRED_ALERT);
    if (auto button = self.GetComponent<platform::gui::Button>()) {
        button->onClick.AddListener(this, [this] { ShowPlayerPopup(); });
    }
    if (Core::events) {
        // The subscription is stored in a member, so it lasts beyond this method.
        playerReceived = Core::events->Subscribe(
            EventSystems::Callback<&PlayerAlignementTableRowView::OnPlayerDataReceived>(this));
    }
}

void PlayerAlignementTableRowView::OnPlayerDataReceived(const EventSystems::DataReceived::PlayerDataReceived& received)
{
    auto* row = dynamic_cast<PlayerTableRowData*>(rowData.get());
    // The order of the tests matters: each pointer is checked before the ids are read through it.
    // Events about other players end here.
    if (!received.Player || !row || !row->PlayerModel || row->PlayerModel->Id != received.Player->Id) return;
    // The new model goes into the row data, not straight into `playerModel`, because UpdateUI
    // reads the player from there and would otherwise bring the old one back.
    row->PlayerModel = received.Player;
    // UpdateUI ignores its index, so any value would do.
    UpdateUI(0);
}

void PlayerAlignementTableRowView::SetPlayerModel()
{
    const auto* row = dynamic_cast<const PlayerTableRowData*>(rowData.get());
    // A row of another kind, or no row at all, leaves no player, and both drawing and the popup
    // then do nothing.
    playerModel = row ? row->PlayerModel : nullptr;
}

void PlayerAlignementTableRowView::UpdateUI(int)
{
    SetPlayerModel();
    if (!playerModel) return;
    const PlayerModel& player = *playerModel;
    if (positionTxt) positionTxt->SetText(player.GetPlayerPositionAbbreviation());
    if (dorsalTxt) dorsalTxt->SetText(std::to_string(player.Dorsal));
    if (nameTxt) {
        nameTxt->SetText(player.Name);
        // Set on every draw in both directions, so a colour from an earlier draw doesn't stay when
        // the player becomes available or the row shows someone else.
        nameTxt->color = player.CanPlayNextMatch() ? playerAvailableToPlayColor : playerUnavailableToPlayColor;
    }
    if (conditionBar) conditionBar->UpdateCondition(player.Condition, true);
    if (moralArrow) moralArrow->UpdateImage(player.Moral);
    if (formationComponent) formationComponent->UpdatePlayerPositions(player.Positions);
    if (qualityImageByNumberSelector) qualityImageByNumberSelector->SetLevel(float(player.Quality));
    // Exactly one of three contract displays applies: 3 years shows the number, 1 year the
    // last-year alert, and 0 or less the expired alert.
    const int years = player.ContractExpireYears;
    if (contractRemainingDaysTxt) {
        contractRemainingDaysTxt->SetText(std::to_string(years));
        contractRemainingDaysTxt->GetGameObject().SetActive(years > 1);
    }
    if (lastYearAlertContainer) lastYearAlertContainer->SetActive(years == 1);
    if (expiredContractAlert) expiredContractAlert->SetActive(years <= 0);
    if (wageConfigurator) wageConfigurator->SetPrice(-1, player.Wage, -1, -1, -1);
}

void PlayerAlignementTableRowView::ShowPlayerPopup()
{
    // Before the first UpdateUI there is no player, and a tap has no effect.
    if (playerModel && Core::popupManager) Core::popupManager->ShowPlayerDetails(playerModel, -1);
}
