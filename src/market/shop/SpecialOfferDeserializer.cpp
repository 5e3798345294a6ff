/*
 * Binds SpecialOfferModel::Read to the base for a single offer and refuses a list of them.
 */
#include "market/shop/SpecialOfferDeserializer.h"

SpecialOfferDeserializer::SpecialOfferDeserializer() : BaseDeserializer("SpecialOfferModel", &SpecialOfferModel::Read)
{}

void SpecialOfferDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
