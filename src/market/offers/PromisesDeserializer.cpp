/*
 * Reads one promise set and sets the origin of its players in a completion step given to the base
 * class; a set whose Players are absent passes through unmarked.
 */
#include "market/offers/PromisesDeserializer.h"

#include "squad/models/PlayerModel.h"

namespace {

void MarkAsPromises(PromisesOfferModel& model)
{
    if (!model.Players) {
        return;
    }
    for (const auto& player : *model.Players) {
        player->ServerOrigin = PlayerModel::Origin::PROMISES;
    }
}

} // namespace

PromisesDeserializer::PromisesDeserializer() : BaseDeserializer("PromisesOfferModel", &PromisesOfferModel::Read)
{
    complete = &MarkAsPromises;
}

void PromisesDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}
