/*
 * Declares the parser for an after-match update, overriding the list form because the answer is
 * one object.
 */
#pragma once

#include "competitions/matches/AfterMatchUpdateModel.h"
#include "core/api/BaseDeserializer.h"

class AfterMatchUpdateDeserializer : public BaseDeserializer<AfterMatchUpdateModel> {
public:
    AfterMatchUpdateDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
