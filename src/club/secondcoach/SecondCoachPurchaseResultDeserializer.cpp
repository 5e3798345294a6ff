#include "club/secondcoach/SecondCoachPurchaseResultDeserializer.h"

SecondCoachPurchaseResultDeserializer::SecondCoachPurchaseResultDeserializer()
    : BaseDeserializer("SecondCoachPurchaseResultModel", &SecondCoachPurchaseResultModel::Read)
{
    // The answer charges the club: applied whole or not at all.
    badElements = platform::json::BadElement::FAIL_ANSWER;
}

void SecondCoachPurchaseResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
