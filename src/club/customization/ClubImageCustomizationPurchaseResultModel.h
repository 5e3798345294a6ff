#pragma once

#include "squad/models/ClubImageCustomizationModel.h"
#include "squad/models/CustomizationColor.h"

#include <optional>
#include <string>

// The answer of saving or buying a jersey or crest pattern.
class ClubImageCustomizationPurchaseResultModel {
public:
    // The club's jerseys and crest after the request.
    class TeamCustomization {
    public:
        std::string LocalJerseyCustomizationId;
        CustomizationColor LocalJerseyPrimaryColor{};
        CustomizationColor LocalJerseySecondaryColor{};
        std::string AwayJerseyCustomizationId;
        CustomizationColor AwayJerseyPrimaryColor{};
        CustomizationColor AwayJerseySecondaryColor{};
        std::string CrestCustomizationId;
        CustomizationColor CrestPrimaryColor{};
        CustomizationColor CrestSecondaryColor{};

        static void Read(platform::json::Reader& in, TeamCustomization& model);
    };

    // The pattern just bought; absent when nothing was bought.
    std::optional<ClubImageCustomizationModel> CustomizationImage;
    std::optional<TeamCustomization> teamCustomization;

    static void Read(platform::json::Reader& in, ClubImageCustomizationPurchaseResultModel& model);
};
