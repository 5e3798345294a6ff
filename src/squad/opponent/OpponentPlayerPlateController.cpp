/*
 * Dresses one plate as an opponent's player. Awake gathers the labels and images, then
 * FillWithPlayerData stores the player, writes the face, chooses the jersey and places the plate
 * on the pitch. SetFieldRect has to come before filling, since without a pitch the plate is not
 * moved. The jersey depends on the next match held by Core::NextOpponentSource() as well as on the
 * player's club.
 */
#include "squad/opponent/OpponentPlayerPlateController.h"

#include "core/assets/ImageLoader.h"
#include "core/locator/Core.h"
#include "core/locator/INextOpponentSource.h"
#include "core/log/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "squad/plates/PitchTemplates.h"
#include "squad/plates/PlayerPlateHelper.h"

using platform::engine::Ref;

namespace {

// A part that is already set wins over the lookup. A path that is not found leaves the part empty
// without a message.
template <class T>
void Find(platform::engine::GameObject& self, Ref<T>& part, const char* path)
{
    if (part) return;
    if (auto found = self.Find(path)) part = found->GetComponent<T>();
}

} // namespace

void OpponentPlayerPlateController::Awake()
{
    auto& self = GetGameObject();
    using T = PitchTemplates;
    Find(self, playerNameText, T::PLATE_NAME);
    Find(self, playerNumberFromRoles, T::PLATE_NUMBER);
    Find(self, playerNumberFromConditionAndMorale, T::PLATE_FACE_NUMBER);
    Find(self, playerQuality, T::PLATE_QUALITY);
    Find(self, formationComponent, T::PLATE_POSITIONS);
    Find(self, primaryPattern, T::PLATE_JERSEY);
    Find(self, secondaryPattern, T::PLATE_JERSEY_TRIM);
    // The image and its loader sit on the same object, so each jersey path is looked up twice for
    // different components.
    Find(self, primaryPatternImageLoader, T::PLATE_JERSEY);
    Find(self, secondaryPatternImageLoader, T::PLATE_JERSEY_TRIM);
    rect = GetComponent<platform::gui::RectTransform>();
}

void OpponentPlayerPlateController::FillWithPlayerData(const std::shared_ptr<PlayerModel>& model)
{
    // A null model changes nothing: the plate keeps its former player, face and position.
    if (!model) {
        Log::Warning("Trying to configure a Player Plate with null PlayerModel. Skipping.");
        return;
    }
    // Stored before the jersey step, because ConfigureClubImageBackground reads the member and not
    // the parameter.
    playerModel = model;
    PlayerPlateHelper::ConfigurePlateFace(*model, playerNameText.Get(), playerNumberFromRoles.Get(),
        playerNumberFromConditionAndMorale.Get(), playerQuality.Get(), formationComponent.Get());
    ConfigureClubImageBackground();
    if (rect && fieldRect) {
        rect->SetAnchoredPosition(
            PlayerPlateHelper::GetOpponentPlatePositionRelativeToParent(model->FieldCoordinate, *fieldRect));
    }
}

void OpponentPlayerPlateController::ConfigureClubImageBackground()
{
    if (!playerModel) return;
    // Stands in for the club of a player without one, so the code below needs no null checks. It
    // has to live as long as the reference that may point to it.
    const TeamModel none;
    const TeamModel& club = playerModel->SimplifiedTeam ? *playerModel->SimplifiedTeam : none;
    // The opponent wears its away kit when it visits us.
    bool away = false;
    if (INextOpponentSource* source = Core::NextOpponentSource()) {
        const auto match = source->GetNextMatchToBePlayed();
        // The empty-id test keeps a player without a club from matching a match whose away id is
        // empty too. With awayTeamId "7", club "7" gets the away kit and club "3" the local one;
        // without a source or a match the local kit is used.
        away = match && !club.Id.empty() && match->awayTeamId == club.Id;
    }
    if (away) {
        PlayerPlateHelper::ConfigurePlateJersey(primaryPatternImageLoader.Get(), secondaryPatternImageLoader.Get(),
            primaryPattern.Get(), secondaryPattern.Get(), club.AwayJerseyCustomizationId, club.AwayJerseyPrimaryColor,
            club.AwayJerseySecondaryColor);
    } else {
        PlayerPlateHelper::ConfigurePlateJersey(primaryPatternImageLoader.Get(), secondaryPatternImageLoader.Get(),
            primaryPattern.Get(), secondaryPattern.Get(), club.LocalJerseyCustomizationId, club.LocalJerseyPrimaryColor,
            club.LocalJerseySecondaryColor);
    }
}
