#pragma once

#include "club/sponsors/SponsorModel.h"
#include "core/api/BaseDeserializer.h"

// Reads one sponsor, or the club's list. A list element that does not fit is left out with the
// warning "Error deserializing single sponsor: ..."; an empty text or an empty array is no list.
class SponsorDeserializer : public BaseDeserializer<SponsorModel> {
public:
    SponsorDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
