/*
 * Turns the server's JSON text into pattern lists and purchase answers. Both methods give Run a
 * label, a parsing lambda and the caller's callback, so a result arrives through then and not as a
 * return value. The list path adjusts what ParseList made, while the purchase path tests the text
 * and the parsed value before mapping them.
 */
#include "club/customization/ClubImageCustomizationDeserializer.h"

#include "platform/json/BoundedParse.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* LIST_LABEL = "club image customization";
constexpr const char* PURCHASE_LABEL = "club image customization purchase result";

} // namespace

ClubImageCustomizationDeserializer::ClubImageCustomizationDeserializer()
    : BaseDeserializer("ClubImageCustomizationModel", &ClubImageCustomizationModel::Read, LIST_LABEL)
{}

void ClubImageCustomizationDeserializer::DeserializeList(
    std::string dataJsonArray, std::function<void(ListResult)> then)
{
    // The lambda owns the moved text and its own copy of the reader, so it needs neither this
    // object nor the caller's string to stay alive.
    Run(
        LIST_LABEL,
        [read = Read(), json = std::move(dataJsonArray)] {
            ListResult result = platform::json::ParseList<ClubImageCustomizationModel>(json, LIST_LABEL, read);
            // Only an empty array (or text) ends empty without a warning; a list whose elements were
            // all left out stays a list.
            if (result.model && result.model->empty() && result.warnings.empty()) {
                result.model.reset();
                result.status = platform::json::ParseStatus::MAPPING_ERROR;
            }
            return result;
        },
        std::move(then));
}

void ClubImageCustomizationDeserializer::DeserializeJerseyCustomizationPurchaseResultModel(
    std::string data, std::function<void(PurchaseResult)> then)
{
    Run(
        PURCHASE_LABEL,
        [json = std::move(data)] {
            PurchaseResult result;
            if (json.empty()) {
                result.status = platform::json::ParseStatus::MAPPING_ERROR;
                return result;
            }
            platform::Result<nlohmann::json> parsed = platform::json::ParseBounded(json);
            if (!parsed) {
                // Text that does not parse sets error and leaves status alone; the empty answers
                // do the reverse.
                result.error = parsed.GetError().message + ".";
                return result;
            }
            // "{}" ends here, but {"team": null} has a member and goes on to ParseValue.
            if (parsed->is_object() && parsed->empty()) {
                result.status = platform::json::ParseStatus::MAPPING_ERROR;
                return result;
            }
            return platform::json::ParseValue<ClubImageCustomizationPurchaseResultModel>(
                *parsed, PURCHASE_LABEL, &ClubImageCustomizationPurchaseResultModel::Read);
        },
        std::move(then));
}
