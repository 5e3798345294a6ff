#pragma once

#include "core/analytics/AnalyticsConstants.h"
#include "core/api/IDeserializer.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TeamModel;

// The steps the receivers share when they apply an answer on the main thread: events, the club's
// balances, analytics and achievements, and the read of a text that is no JSON at all.
namespace AnswerSteps {

using Currency = AnalyticsConstants::VirtualCurrencyName;

template <class E>
void Raise(E event)
{
    if (Core::events) {
        Core::events->Trigger(std::move(event));
    }
}

std::shared_ptr<TeamModel> Team();

// An amount an answer moves a balance by: a negative or not-a-number amount from the server
// moves nothing, so that a charge can never pay out and a gain never charge.
float Amount(float value);
// The balances never go below zero nor overflow through an answer.
void ChargeSoft(float cost);
void GainSoft(float gain);
void ChargeHard(int cost);
void GainHard(int gain);

void TrackSpend(Currency currency, float amount, const char* itemName);
void TrackEarn(Currency currency, float amount, AnalyticsConstants::SaleType saleType);
void Unlock(const std::string& achievement);

template <class T>
std::shared_ptr<T> Shared(platform::json::ParseResult<T>& result)
{
    return result.model ? std::make_shared<T>(std::move(*result.model)) : nullptr;
}

// Text that is not JSON at all applies nothing, not even the events raised in every other
// case; otherwise `apply` hears the model or null.
template <class T, class Apply>
void Read(const std::shared_ptr<IDeserializer<T>>& reader, const std::string& data, Apply apply)
{
    if (!reader) {
        return;
    }
    reader->Deserialize(data, [apply = std::move(apply)](typename IDeserializer<T>::Result result) {
        if (result.status != platform::json::ParseStatus::PARSE_ERROR) {
            apply(Shared(result));
        }
    });
}

// The list form: `apply` hears the models, or null for no list.
template <class T, class Apply>
void ReadList(const std::shared_ptr<IDeserializer<T>>& reader, const std::string& data, Apply apply)
{
    if (!reader) {
        return;
    }
    reader->DeserializeList(data, [apply = std::move(apply)](typename IDeserializer<T>::ListResult result) {
        if (result.status == platform::json::ParseStatus::PARSE_ERROR) {
            return;
        }
        if (!result.model) {
            apply(std::shared_ptr<std::vector<std::shared_ptr<T>>>());
            return;
        }
        auto list = std::make_shared<std::vector<std::shared_ptr<T>>>();
        for (T& item : *result.model) {
            list->push_back(std::make_shared<T>(std::move(item)));
        }
        apply(std::move(list));
    });
}
} // namespace AnswerSteps
