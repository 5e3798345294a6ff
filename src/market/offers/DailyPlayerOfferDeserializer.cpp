/*
 * Gives the base deserializer the offer's reader and sets MarkPlayers as its completion step;
 * lists are refused through RefuseList.
 */
#include "market/offers/DailyPlayerOfferDeserializer.h"

DailyPlayerOfferDeserializer::DailyPlayerOfferDeserializer()
    : BaseDeserializer("DailyPlayerOfferModel", &DailyPlayerOfferModel::Read)
{
    complete = &DailyPlayerOfferModel::MarkPlayers;
}

void DailyPlayerOfferDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
