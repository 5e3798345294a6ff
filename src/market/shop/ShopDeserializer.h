/*
 * Turns the JSON of one catalogue into a ShopModel; a list of catalogues is refused.
 */
#pragma once

#include "core/api/BaseDeserializer.h"
#include "market/shop/ShopModel.h"

class ShopDeserializer : public BaseDeserializer<ShopModel> {
public:
    ShopDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
