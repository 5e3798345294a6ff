/*
 * Turns a JSON array of reward days into a list result, handing the work and the callback to Run.
 * A failure of the whole text ends early with a status or an error and no model, while a failure
 * of a single day becomes a warning and the list still ends as OK.
 */
#include "market/dailyrewards/DailyRewardDeserializer.h"

#include "platform/json/BoundedParse.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* LIST_LABEL = "daily rewards";

} // namespace

DailyRewardDeserializer::DailyRewardDeserializer() : BaseDeserializer("DailyRewardModel", &DailyRewardModel::Read)
{}

void DailyRewardDeserializer::DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then)
{
    // The work holds its text and reader by value, so it depends neither on the caller's string
    // nor on this object.
    Run(
        LIST_LABEL,
        [read = Read(), json = std::move(dataJsonArray)] {
            ListResult result;
            if (json.empty()) {
                result.status = platform::json::ParseStatus::MAPPING_ERROR;
                return result;
            }
            platform::Result<nlohmann::json> parsed = platform::json::ParseBounded(json);
            if (!parsed) {
                result.error = parsed.GetError().message + ".";
                return result;
            }
            if (!parsed->is_array()) {
                result.error = "Text is not a JSON array.";
                return result;
            }
            if (parsed->empty()) {
                result.status = platform::json::ParseStatus::MAPPING_ERROR;
                return result;
            }
            std::vector<DailyRewardModel> days;
            days.reserve(parsed->size());
            for (const nlohmann::json& element : *parsed) {
                auto day = platform::json::ParseValue<DailyRewardModel>(element, LIST_LABEL, read);
                if (day.status == platform::json::ParseStatus::PARSE_ERROR) {
                    day.warnings.push_back(std::string("Error deserializing ") + LIST_LABEL + ": " + day.error);
                }
                // Warnings are gathered from days that were read as well as from those that
                // failed, so an OK list can still carry some.
                result.warnings.insert(result.warnings.end(), day.warnings.begin(), day.warnings.end());
                days.push_back(day.model ? std::move(*day.model) : DailyRewardModel{});
            }
            result.status = platform::json::ParseStatus::OK;
            result.model = std::move(days);
            return result;
        },
        std::move(then));
}
