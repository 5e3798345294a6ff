/*
 * Reads a tour as a competition plus its rounds, and picks the round to show first.
 */
#include "competitions/friendlytours/FriendlyTourModel.h"

#include "platform/json/Reader.h"

const FriendlyTourRoundModel* FriendlyTourModel::GetFirstRoundToFocus() const
{
    using S = FriendlyTourRoundStatusModel::RoundStatus;
    const FriendlyTourRoundModel* focus = nullptr;
    for (const FriendlyTourRoundModel& round : rounds) {
        // A round without a status is never picked. Order 1 CLAIMED, 3 PLAYABLE and 2 TO_CLAIM
        // give the round of Order 2.
        if (!round.RoundStatus
            || (round.RoundStatus->Status != S::PLAYABLE && round.RoundStatus->Status != S::TO_CLAIM)) {
            continue;
        }
        if (!focus || round.Order < focus->Order) {
            // Points into rounds, so changing that vector can leave the result dangling.
            focus = &round;
        }
    }
    return focus;
}

void FriendlyTourModel::Read(platform::json::Reader& in, FriendlyTourModel& model)
{
    CompetitionModel::Read(in, model);
    in.ReadList("tour_rounds", model.rounds, &FriendlyTourRoundModel::Read);
}
