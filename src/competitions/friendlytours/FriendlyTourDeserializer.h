#pragma once

#include "competitions/friendlytours/FriendlyTourModel.h"
#include "core/api/BaseDeserializer.h"

// One tour, or a list of them: an empty text gives an empty list, a tour that fails is left out.
class FriendlyTourDeserializer : public BaseDeserializer<FriendlyTourModel> {
public:
    FriendlyTourDeserializer();
};
