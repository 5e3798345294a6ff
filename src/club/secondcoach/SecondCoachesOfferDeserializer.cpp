/*
 * Binds the offer's read function to the shared deserializer base and refuses a list request
 * without looking at its text.
 */
#include "club/secondcoach/SecondCoachesOfferDeserializer.h"

SecondCoachesOfferDeserializer::SecondCoachesOfferDeserializer()
    : BaseDeserializer("SecondCoachesOfferModel", &SecondCoachesOfferModel::Read)
{}

void SecondCoachesOfferDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
