#pragma once

#include "club/customization/ClubImageCustomizationPurchaseResultModel.h"
#include "core/api/BaseDeserializer.h"
#include "platform/json/ParseResult.h"
#include "squad/models/ClubImageCustomizationModel.h"

// Reads one pattern, the pattern lists of the initial download, and the answer of a save or buy.
// A list element that does not fit is left out with the warning "Error deserializing club image
// customization: ..."; an empty text or an empty array is no list.
class ClubImageCustomizationDeserializer : public BaseDeserializer<ClubImageCustomizationModel> {
public:
    using PurchaseResult = platform::json::ParseResult<ClubImageCustomizationPurchaseResultModel>;

    ClubImageCustomizationDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
    // An empty text or an object without members is no answer, and no warning.
    void DeserializeJerseyCustomizationPurchaseResultModel(std::string data, std::function<void(PurchaseResult)> then);
};
