#include "club/stadium/StadiumUpdateResultDeserializer.h"

StadiumUpdateResultDeserializer::StadiumUpdateResultDeserializer()
    : BaseDeserializer("StadiumUpdateResultModel", &StadiumUpdateResultModel::Read)
{}

void StadiumUpdateResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
