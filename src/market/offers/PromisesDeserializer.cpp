#include "market/offers/PromisesDeserializer.h"

#include "squad/models/PlayerModel.h"

PromisesDeserializer::PromisesDeserializer() : BaseDeserializer("PromisesOfferModel", &PromisesOfferModel::Read)
{}

void PromisesDeserializer::DeserializeList(std::string, std::function<void(ListResult)> then)
{
    RefuseList(std::move(then));
}

void PromisesDeserializer::Complete(PromisesOfferModel& model)
{
    if (!model.Players) {
        return;
    }
    for (const auto& player : *model.Players) {
        player->ServerOrigin = PlayerModel::Origin::PROMISES;
    }
}
