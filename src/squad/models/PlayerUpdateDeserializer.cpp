/*
 * Parses a player operation's answer as a single object under the FAIL_ANSWER policy; a request
 * for a list goes to RefuseList with its text unused.
 */
#include "squad/models/PlayerUpdateDeserializer.h"

PlayerUpdateDeserializer::PlayerUpdateDeserializer() : BaseDeserializer("PlayerUpdateModel", &PlayerUpdateModel::Read)
{
    badElements = platform::json::BadElement::FAIL_ANSWER;
}

void PlayerUpdateDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
