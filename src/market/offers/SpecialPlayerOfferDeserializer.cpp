/*
 * Supplies the base class with the special offer's reader alone, without a completion step, and
 * refuses lists.
 */
#include "market/offers/SpecialPlayerOfferDeserializer.h"

SpecialPlayerOfferDeserializer::SpecialPlayerOfferDeserializer()
    : BaseDeserializer("SpecialPlayerOfferModel", &SpecialPlayerOfferModel::Read)
{}

void SpecialPlayerOfferDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
