#pragma once

#include "market/shop/ShopModel.h"
#include "server/api/BaseDeserializer.h"

class ShopDeserializer : public BaseDeserializer<ShopModel> {
public:
    ShopDeserializer();

    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
