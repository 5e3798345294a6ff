/*
 * Hands PlayerRecoveryModel::Read to the base deserializer and sends list callbacks to RefuseList
 * without reading the text.
 */
#include "club/recovery/PlayerRecoveryDeserializer.h"

PlayerRecoveryDeserializer::PlayerRecoveryDeserializer()
    : BaseDeserializer("PlayerRecoveryModel", &PlayerRecoveryModel::Read)
{}

void PlayerRecoveryDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
