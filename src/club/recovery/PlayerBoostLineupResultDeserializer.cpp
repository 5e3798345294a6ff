#include "club/recovery/PlayerBoostLineupResultDeserializer.h"

PlayerBoostLineupResultDeserializer::PlayerBoostLineupResultDeserializer()
    : BaseDeserializer("PlayerBoostLineupResultModel", &PlayerBoostLineupResultModel::Read)
{}

void PlayerBoostLineupResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
