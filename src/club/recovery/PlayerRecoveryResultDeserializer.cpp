#include "club/recovery/PlayerRecoveryResultDeserializer.h"

PlayerRecoveryResultDeserializer::PlayerRecoveryResultDeserializer()
    : BaseDeserializer("PlayerRecoveryResultModel", &PlayerRecoveryResultModel::Read)
{
    // The answer charges the club: applied whole or not at all.
    badElements = platform::json::BadElement::FAIL_ANSWER;
}

void PlayerRecoveryResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
