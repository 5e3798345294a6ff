#include "club/stadium/StadiumUpdateResultDeserializer.h"

StadiumUpdateResultDeserializer::StadiumUpdateResultDeserializer()
    : BaseDeserializer("StadiumUpdateResultModel", &StadiumUpdateResultModel::Read)
{
    // The answer charges the club: applied whole or not at all.
    badElements = platform::json::BadElement::FAIL_ANSWER;
}

void StadiumUpdateResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
