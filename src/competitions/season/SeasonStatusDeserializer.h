/*
 * Ties BaseDeserializer to SeasonStatusModel and overrides its list method, which this type turns
 * down.
 */
#pragma once

#include "competitions/season/SeasonStatusModel.h"
#include "core/api/BaseDeserializer.h"

class SeasonStatusDeserializer : public BaseDeserializer<SeasonStatusModel> {
public:
    SeasonStatusDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
