/*
 * Parses upgrade and speed-up answers into a StadiumUpdateResultModel and overrides the list entry
 * point to refuse.
 */
#pragma once

#include "club/stadium/StadiumUpdateResultModel.h"
#include "core/api/BaseDeserializer.h"

class StadiumUpdateResultDeserializer : public BaseDeserializer<StadiumUpdateResultModel> {
public:
    StadiumUpdateResultDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
