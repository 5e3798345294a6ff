#include "club/recovery/PlayerBoostLineupResultDeserializer.h"

PlayerBoostLineupResultDeserializer::PlayerBoostLineupResultDeserializer()
    : BaseDeserializer("PlayerBoostLineupResultModel", &PlayerBoostLineupResultModel::Read)
{
    // The answer charges the club: applied whole or not at all.
    badElements = platform::json::BadElement::FAIL_ANSWER;
}

void PlayerBoostLineupResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
