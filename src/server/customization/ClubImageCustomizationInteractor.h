#pragma once

#include "server/api/ApiInteractor.h"
#include "squad/models/CustomizationColor.h"
#include "squad/models/CustomizationItem.h"

#include <string>

// Saves or buys the pattern and colours of a jersey or the crest; ClubImageCustomizationDataReceiver
// applies the answers. Nothing is sent for UNDEFINED.
class ClubImageCustomizationInteractor : public ApiInteractor {
public:
    enum class RequestId : int {
        GET_JERSEYS = 0,
        GET_CRESTS = 1,
        UPDATE_JERSEY = 2,
        UPDATE_CREST = 3,
        PURCHASE_JERSEY_CUSTOMIZATION = 4,
        PURCHASE_CREST_CUSTOMIZATION = 5,
    };

    ClubImageCustomizationInteractor();

    // Serves the crest too.
    void UpdateJerseyCustomization(CustomizationItem item, const std::string& itemId, CustomizationColor primaryColor,
        CustomizationColor secondaryColor, Caller caller);
    void PurchaseClubImageCustomization(CustomizationItem item, const std::string& itemId,
        CustomizationColor primaryColor, CustomizationColor secondaryColor, Caller caller);

    static std::string BuildBody(CustomizationItem item, const std::string& itemId, CustomizationColor primaryColor,
        CustomizationColor secondaryColor);

    const std::string PURCHASE_CUSTOMIZATION;
    const std::string UPDATE_CUSTOMIZATION;
};
