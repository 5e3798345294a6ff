/*
 * Ties FinancesModel::Read to the base deserializer; list text is dropped unread and RefuseList
 * gets the callback.
 */
#include "club/finances/FinancesDeserializer.h"

FinancesDeserializer::FinancesDeserializer() : BaseDeserializer("FinancesModel", &FinancesModel::Read)
{}

void FinancesDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
