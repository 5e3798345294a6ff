/*
 * Parses a single training card through the base class and a list of cards through ParseList,
 * handing the result to the caller's callback by way of Run.
 */
#include "club/training/TrainingCardDeserializer.h"

namespace {

constexpr const char* LIST_LABEL = "new training cards";

} // namespace

TrainingCardDeserializer::TrainingCardDeserializer()
    : BaseDeserializer("TrainingCardModel", &TrainingCardModel::Read, LIST_LABEL)
{}

void TrainingCardDeserializer::DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then)
{
    // The task owns its reader and text, so it does not depend on the caller's string.
    Run(
        LIST_LABEL,
        [read = Read(), json = std::move(dataJsonArray)] {
            ListResult result = platform::json::ParseList<TrainingCardModel>(json, LIST_LABEL, read);
            // Drops just the empty model; the status and warnings of the parse stay as they are.
            if (result.model && result.model->empty()) {
                result.model.reset();
            }
            return result;
        },
        std::move(then));
}
