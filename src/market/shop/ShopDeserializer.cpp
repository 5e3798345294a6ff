/*
 * Binds ShopModel::Read to the base for a single catalogue and refuses a list of them.
 */
#include "market/shop/ShopDeserializer.h"

ShopDeserializer::ShopDeserializer() : BaseDeserializer("ShopModel", &ShopModel::Read)
{}

void ShopDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
