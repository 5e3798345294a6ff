#include "club/secondcoach/SecondCoachPurchaseResultDeserializer.h"

SecondCoachPurchaseResultDeserializer::SecondCoachPurchaseResultDeserializer()
    : BaseDeserializer("SecondCoachPurchaseResultModel", &SecondCoachPurchaseResultModel::Read)
{}

void SecondCoachPurchaseResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
