/*
 * Sets up parsing of a single training result with strict element handling; a request for a list
 * is refused without looking at its text.
 */
#include "club/training/TrainingResultDeserializer.h"

TrainingResultDeserializer::TrainingResultDeserializer()
    : BaseDeserializer("TrainingResultModel", &TrainingResultModel::Read)
{
    badElements = platform::json::BadElement::FAIL_ANSWER;
}

void TrainingResultDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
