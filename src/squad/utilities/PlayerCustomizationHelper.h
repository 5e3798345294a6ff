#pragma once

class BaseClubImagePreview;
class PlayerModel;

// The jersey and crest shown with a player: the player's own for a player without a club, the
// club's for another club's player, the user's club's otherwise.
class PlayerCustomizationHelper {
public:
    // Either preview may be absent; each keeps its own item kind.
    static void LoadPlayerCustomizations(
        const PlayerModel& player, BaseClubImagePreview* jersey, BaseClubImagePreview* crest);
};
