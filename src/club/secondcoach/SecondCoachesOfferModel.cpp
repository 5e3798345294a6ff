/*
 * Reads an offer as a JSON list of coaches, each through SecondCoachModel::Read.
 */
#include "club/secondcoach/SecondCoachesOfferModel.h"

#include "platform/json/Reader.h"

void SecondCoachesOfferModel::Read(platform::json::Reader& in, SecondCoachesOfferModel& model)
{
    in.ReadList("coaches_offer", model.Coaches, &SecondCoachModel::Read);
}
