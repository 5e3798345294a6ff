#include "club/sponsors/SponsorDeserializer.h"

namespace {

constexpr const char* LIST_LABEL = "single sponsor";

} // namespace

SponsorDeserializer::SponsorDeserializer() : BaseDeserializer("SponsorModel", &SponsorModel::Read, LIST_LABEL)
{}

void SponsorDeserializer::DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then)
{
    Run(
        LIST_LABEL,
        [read = Read(), json = std::move(dataJsonArray)] {
            ListResult result = platform::json::ParseList<SponsorModel>(json, LIST_LABEL, read);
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
