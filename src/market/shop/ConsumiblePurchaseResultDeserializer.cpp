/*
 * Binds the purchase answer's Read to the base and needs no completion step; a list goes straight
 * to RefuseList.
 */
#include "market/shop/ConsumiblePurchaseResultDeserializer.h"

ConsumiblePurchaseResultDeserializer::ConsumiblePurchaseResultDeserializer()
    : BaseDeserializer("ConsumiblePurchaseResultModel", &ConsumiblePurchaseResultModel::Read)
{}

void ConsumiblePurchaseResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
