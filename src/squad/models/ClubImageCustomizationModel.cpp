/*
 * Fills a pattern record from JSON with one keyed read per member, into an object the caller owns;
 * the class declares no writer, so its data travels in one direction.
 */
#include "squad/models/ClubImageCustomizationModel.h"

#include "platform/json/Reader.h"

void ClubImageCustomizationModel::Read(platform::json::Reader& in, ClubImageCustomizationModel& model)
{
    in.Read("id", model.Id);
    in.Read("primary_pattern_image", model.PrimaryPatternImage);
    in.Read("primary_plate_pattern_image", model.PrimaryPlatePatternImage);
    in.Read("secondary_pattern_image", model.SecondaryPatternImage);
    in.Read("secondary_plate_pattern_image", model.SecondaryPlatePatternImage);
    in.Read("hard_coin_price", model.HardCoinPrice);
    in.Read("acquired", model.Acquired);
}
