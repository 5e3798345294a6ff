#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::engine {
class GameObject;
}

class PlayerDetailsAuctionController;
class PlayerModel;

// The offers tab: the player's auction, or a line that there is none.
class PlayerDetailsOffersController : public platform::engine::Component {
public:
    platform::engine::Ref<PlayerDetailsAuctionController> auctionController;
    platform::engine::Ref<platform::engine::GameObject> noOffersObject;
    std::shared_ptr<PlayerModel> player;

    void SetPlayerModel(const std::shared_ptr<PlayerModel>& player);
    void ShowAuctionContainer();

private:
    void FindParts();
};
