/*
 * Takes the server's answer to a jersey or crest request and carries it into the local game state.
 * The request id decides which pattern list and achievement apply; a shared helper then books the
 * purchase, if the answer holds one. After that the club takes over the answered colours and
 * patterns, and an event tells listeners, who by then find the new state in place.
 */
#include "server/customization/ClubImageCustomizationDataReceiver.h"

#include "club/customization/ClubImageCustomizationDeserializer.h"
#include "club/customization/ClubImageCustomizationPurchaseResultModel.h"
#include "core/api/DeserializerPool.h"
#include "core/events/DataReceivedEvents.h"
#include "server/api/AnswerSteps.h"
#include "server/customization/ClubImageCustomizationInteractor.h"
#include "server/gamedata/GameData.h"
#include "server/social/AchievementIDs.h"
#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>
#include <string>

namespace {

using Id = ClubImageCustomizationInteractor::RequestId;
using Patterns = GameData::ListRef<ClubImageCustomizationModel>;

// Charges the bought pattern and marks it acquired in `patterns`; a pattern id the list does
// not hold is skipped.
void ApplyPurchase(const ClubImageCustomizationPurchaseResultModel& model, const Patterns& patterns,
    const char* itemName, const std::string& allAcquiredAchievement)
{
    // An answer without a pattern bought nothing, so there is no charge, tracking or achievement.
    if (!model.CustomizationImage) {
        return;
    }
    const ClubImageCustomizationModel& bought = *model.CustomizationImage;
    // A negative price is raised to zero, so it can never turn into a credit: -5 charges 0, and 30
    // charges 30.
    const int price = std::max(bought.HardCoinPrice, 0);
    AnswerSteps::ChargeHard(price);
    AnswerSteps::TrackSpend(AnswerSteps::Currency::COIN, static_cast<float>(price), itemName);
    if (patterns) {
        for (const auto& pattern : *patterns) {
            if (pattern && pattern->Id == bought.Id) {
                // The state comes from the answer rather than being set to true. Only the first
                // entry with the id is changed.
                pattern->Acquired = bought.Acquired;
                break;
            }
        }
    }
    // Depends only on the answer holding a pattern, so it also runs when the list is absent or
    // lacks the id.
    AnswerSteps::Unlock(AchievementIDs::DESIGNER());
    // Tested after the marking above, so the purchase that completes the set counts: with four of
    // five patterns acquired, buying the fifth unlocks it here. A null entry counts as not
    // acquired.
    if (patterns && std::all_of(patterns->begin(), patterns->end(), [](const auto& p) { return p && p->Acquired; })) {
        AnswerSteps::Unlock(allAcquiredAchievement);
    }
}

} // namespace

void ClubImageCustomizationDataReceiver::OnDataModelUpdate(int requestId, const std::string& data)
{
    // The range test relies on the order of RequestId: each id handled here must lie between these
    // two. Other ids are ignored, as is any answer while the deserializer is absent.
    if (requestId < static_cast<int>(Id::UPDATE_JERSEY)
        || requestId > static_cast<int>(Id::PURCHASE_CREST_CUSTOMIZATION) || !Core::DeserializerPool
        || !Core::DeserializerPool->ClubImageCustomizationDeserializer) {
        return;
    }
    // Worked out before parsing and captured by value, because the parsed model is handled in a
    // callback that does not receive the request id.
    const bool crest = requestId == static_cast<int>(Id::UPDATE_CREST)
        || requestId == static_cast<int>(Id::PURCHASE_CREST_CUSTOMIZATION);
    Core::DeserializerPool->ClubImageCustomizationDeserializer->DeserializeJerseyCustomizationPurchaseResultModel(
        data, [crest](ClubImageCustomizationDeserializer::PurchaseResult result) {
            const auto model = AnswerSteps::Shared(result);
            // Without a model nothing is charged or changed, and no event is raised.
            if (!model) {
                return;
            }
            if (crest) {
                UpdatePurchasedCrestCustomization(*model);
            } else {
                UpdatePurchasedJerseyCustomization(*model);
            }
            // Runs for saves and purchases alike, and before the event so that listeners read the
            // club's new values.
            UpdateTeamValues(*model);
            AnswerSteps::Raise(EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated{model});
        });
}

// Without game data the helper gets a null list: the purchase is still charged and tracked, but no
// pattern is marked.
void ClubImageCustomizationDataReceiver::UpdatePurchasedJerseyCustomization(
    const ClubImageCustomizationPurchaseResultModel& model)
{
    ApplyPurchase(model, Core::GameData ? Core::GameData->ClubImageJerseyCustomizations : nullptr,
        "jersey_customization", AchievementIDs::FASHION_FEVER());
}

// Works as the jersey version does, but on the crest list and with its own achievement and item
// name.
void ClubImageCustomizationDataReceiver::UpdatePurchasedCrestCustomization(
    const ClubImageCustomizationPurchaseResultModel& model)
{
    ApplyPurchase(model, Core::GameData ? Core::GameData->ClubImageCrestCustomizations : nullptr, "crest_customization",
        AchievementIDs::CREST_MASTER());
}

// Copies the pattern and two colours of the home jersey, away jersey and crest together, whichever
// of them was requested, so the answer has to carry the whole set. Without a team or a
// customization in the answer nothing is copied, yet the caller still raises its event.
void ClubImageCustomizationDataReceiver::UpdateTeamValues(const ClubImageCustomizationPurchaseResultModel& model)
{
    const auto team = AnswerSteps::Team();
    if (!team || !model.teamCustomization) {
        return;
    }
    const auto& values = *model.teamCustomization;
    team->LocalJerseyCustomizationId = values.LocalJerseyCustomizationId;
    team->LocalJerseyPrimaryColor = values.LocalJerseyPrimaryColor;
    team->LocalJerseySecondaryColor = values.LocalJerseySecondaryColor;
    team->AwayJerseyCustomizationId = values.AwayJerseyCustomizationId;
    team->AwayJerseyPrimaryColor = values.AwayJerseyPrimaryColor;
    team->AwayJerseySecondaryColor = values.AwayJerseySecondaryColor;
    team->CrestCustomizationId = values.CrestCustomizationId;
    team->CrestPrimaryColor = values.CrestPrimaryColor;
    team->CrestSecondaryColor = values.CrestSecondaryColor;
}
