/*
 * Shows one promise player on a plate. Awake finds the parts, wires the tap and paints the shirt;
 * FillWithPlayerData then supplies the player and may be called again to show another. The shirt
 * depends on the user's team alone, so it is painted apart from the player data and repainted when
 * a customization image event arrives.
 */
#include "server/promises/PromisePlateController.h"

#include "core/assets/ImageLoader.h"
#include "core/economy/EconomyItem.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/text/TextLocalizator.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/formations/FormationComponent.h"
#include "server/gamedata/GameData.h"
#include "server/promises/PromisesTemplates.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/plates/PlayerPlateHelper.h"
#include "ui/pictures/ImageByNumberSelector.h"
#include "ui/popups/PopupManager.h"

#include <string>

using platform::gui::Label;
using platform::gui::ui::Part;
using Parts = PromisesTemplates;

void PromisePlateController::Awake()
{
    auto& self = GetGameObject();
    // Here and below only empty references are looked up, so parts assigned beforehand are kept.
    if (!plateButton) plateButton = GetComponent<platform::gui::Button>();
    if (!playerNameText) playerNameText = Part<Label>(self, Parts::PLATE_NAME);
    if (playerNameText) {
        // A name is free text: with rich text off, something like "<b>" is shown as typed instead
        // of being read as markup. With wrapping off it stays on one line.
        playerNameText->richText = false;
        playerNameText->wrap = false;
    }
    if (!playerDorsalText) playerDorsalText = Part<Label>(self, Parts::PLATE_DORSAL);
    if (!playerPrice) playerPrice = Part<TextLocalizator>(self, Parts::PLATE_PRICE);
    if (!playerQuality) playerQuality = Part<ImageByNumberSelector>(self, Parts::PLATE_QUALITY);
    if (!formationComponent) formationComponent = Part<FormationComponent>(self, Parts::PLATE_POSITIONS);
    if (!primaryPatternImageLoader) primaryPatternImageLoader = Part<ImageLoader>(self, Parts::PLATE_JERSEY);
    if (!secondaryPatternImageLoader) secondaryPatternImageLoader = Part<ImageLoader>(self, Parts::PLATE_JERSEY_TRIM);
    if (plateButton) {
        // The model is read at the moment of the tap, so the details are those of the latest fill.
        // Before the first fill a tap does nothing.
        plateButton->onClick.AddListener(this, [this] {
            if (playerModel && Core::popupManager) Core::popupManager->ShowPlayerDetails(playerModel, -1);
        });
    }
    // Painted once right away, since the event below only reports later changes.
    DrawBackground();
    if (Core::events) {
        customizationUpdated = Core::events->Subscribe(
            EventSystems::EventCallback<EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated>::Calling(
                [this] { DrawBackground(); }, this));
    }
}

void PromisePlateController::DrawBackground()
{
    const auto& team = Core::GameData ? Core::GameData->Team : nullptr;
    // Without a team the shirt keeps its present look. Past this line GameData is known to exist,
    // because a team can only have come from it.
    if (!team) return;
    // `design` stays in a local so that the raw pointer passed to the painter below remains valid
    // during the call.
    const auto design = Core::GameData->GetCustomizationJerseyById(team->LocalJerseyCustomizationId);
    // A missing loader gives a null image, so the painter can receive null for either layer.
    auto imageOf = [](const platform::engine::Ref<ImageLoader>& loader) {
        return loader ? loader->GetContentImage().Get() : nullptr;
    };
    PlayerPlateHelper::PaintPlateJersey(primaryPatternImageLoader.Get(), secondaryPatternImageLoader.Get(),
        imageOf(primaryPatternImageLoader), imageOf(secondaryPatternImageLoader), design.get(),
        team->LocalJerseyPrimaryColor, team->LocalJerseySecondaryColor);
}

void PromisePlateController::FillWithPlayerData(std::shared_ptr<PlayerModel> player)
{
    if (!player) {
        Log::Warning("Trying to configure a Player Plate with null PlayerModel. Skipping.");
        return;
    }
    // Stored before the parts are filled, and `player` is empty after the move, so the lines below
    // read `playerModel`. The model is shared, not copied, but later changes to it reach the
    // labels only with another fill. Parts not found yet are skipped, and Awake does not fill them
    // afterwards, so Awake has to run first.
    playerModel = std::move(player);
    if (playerNameText) playerNameText->SetText(playerModel->Name);
    if (playerDorsalText) playerDorsalText->SetText(std::to_string(playerModel->Dorsal));
    if (playerPrice) playerPrice->SetPrice(EconomyItem::HARD_COIN, static_cast<float>(playerModel->HardCoinPrice));
    if (playerQuality) playerQuality->SetLevel(float(playerModel->Quality));
    if (formationComponent) formationComponent->UpdatePlayerPositions(playerModel->Positions);
}
