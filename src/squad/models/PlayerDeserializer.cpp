/*
 * Turns JSON text into one player or a squad. The constructor gives BaseDeserializer the reader
 * for one player; the list path hands Run a parsing closure together with the callback.
 */
#include "squad/models/PlayerDeserializer.h"

namespace {

constexpr const char* LIST_LABEL = "team players";

} // namespace

PlayerDeserializer::PlayerDeserializer() : BaseDeserializer("PlayerModel", &PlayerModel::Read)
{}

void PlayerDeserializer::DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then)
{
    // The closure holds the text and the reader by value, so it depends on neither this object nor
    // the parameters when it runs.
    Run(
        LIST_LABEL,
        [read = Read(), json = std::move(dataJsonArray)] {
            ListResult result;
            if (json.empty()) {
                result.status = platform::json::ParseStatus::MAPPING_ERROR;
                result.warnings.push_back(
                    std::string("Error deserializing ") + LIST_LABEL + ": array is null or empty");
                return result;
            }
            result = platform::json::ParseList<PlayerModel>(json, "player", read);
            // A present but empty list, as from "[]", becomes no list at all, so a caller need not
            // test for both.
            if (result.model && result.model->empty()) {
                result.model.reset();
                result.status = platform::json::ParseStatus::MAPPING_ERROR;
            }
            return result;
        },
        std::move(then));
}
