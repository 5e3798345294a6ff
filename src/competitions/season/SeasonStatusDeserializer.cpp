/*
 * Hands a single season status to SeasonStatusModel::Read and turns list requests over to
 * RefuseList.
 */
#include "competitions/season/SeasonStatusDeserializer.h"

SeasonStatusDeserializer::SeasonStatusDeserializer() : BaseDeserializer("SeasonStatusModel", &SeasonStatusModel::Read)
{}

void SeasonStatusDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
