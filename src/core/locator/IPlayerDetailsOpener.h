#pragma once

#include <memory>

class PlayerModel;

// The player details popup as the layers below the screens open it: the popup factory of the
// scene implements it.
class IPlayerDetailsOpener {
public:
    // The scene's popup factory, or null while there is none.
    static IPlayerDetailsOpener* Current();

    virtual ~IPlayerDetailsOpener() = default;
    // `startingTab` -1 keeps the popup's first tab.
    virtual void ShowPlayerDetails(const std::shared_ptr<PlayerModel>& player, int startingTab) = 0;
};
