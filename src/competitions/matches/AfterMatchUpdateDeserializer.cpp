/*
 * Parses the single update that follows a match; a list is refused through the callback, its text
 * unread.
 */
#include "competitions/matches/AfterMatchUpdateDeserializer.h"

AfterMatchUpdateDeserializer::AfterMatchUpdateDeserializer()
    : BaseDeserializer("AfterMatchUpdateModel", &AfterMatchUpdateModel::Read)
{}

void AfterMatchUpdateDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
