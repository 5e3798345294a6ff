/*
 * Declares the deserializer of single live-state records, whose list entry point is overridden to
 * refuse.
 */
#pragma once

#include "core/api/BaseDeserializer.h"
#include "livematch/records/LiveMatchStateModel.h"

class LiveMatchStateDeserializer : public BaseDeserializer<LiveMatchStateModel> {
public:
    LiveMatchStateDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
