#include "club/recovery/PlayerRecoveryResultDeserializer.h"

PlayerRecoveryResultDeserializer::PlayerRecoveryResultDeserializer()
    : BaseDeserializer("PlayerRecoveryResultModel", &PlayerRecoveryResultModel::Read)
{}

void PlayerRecoveryResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
