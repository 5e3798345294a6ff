/*
 * Fills the purchase answer by key: the outer Read passes each nested object to the Read of its
 * own type, and the team's Read takes an id and two colors for each of the two jerseys and the
 * crest.
 */
#include "club/customization/ClubImageCustomizationPurchaseResultModel.h"

#include "platform/json/Reader.h"

void ClubImageCustomizationPurchaseResultModel::TeamCustomization::Read(
    platform::json::Reader& in, TeamCustomization& model)
{
    // Fetched once and shared by the six color reads, so they all go by the same names.
    const auto& colors = CustomizationColorNames();
    in.Read("local_jersey_customization_id", model.LocalJerseyCustomizationId);
    in.Read("local_jersey_primary_color", model.LocalJerseyPrimaryColor, colors);
    in.Read("local_jersey_secondary_color", model.LocalJerseySecondaryColor, colors);
    in.Read("away_jersey_customization_id", model.AwayJerseyCustomizationId);
    in.Read("away_jersey_primary_color", model.AwayJerseyPrimaryColor, colors);
    in.Read("away_jersey_secondary_color", model.AwayJerseySecondaryColor, colors);
    in.Read("crest_customization_id", model.CrestCustomizationId);
    in.Read("crest_primary_color", model.CrestPrimaryColor, colors);
    in.Read("crest_secondary_color", model.CrestSecondaryColor, colors);
}

void ClubImageCustomizationPurchaseResultModel::Read(
    platform::json::Reader& in, ClubImageCustomizationPurchaseResultModel& model)
{
    // Both targets are optionals, so callers must test each one before use.
    in.ReadObject("customization_image", model.CustomizationImage, &ClubImageCustomizationModel::Read);
    in.ReadObject("team", model.teamCustomization, &TeamCustomization::Read);
}
