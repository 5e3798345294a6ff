/*
 * Declares the component that takes a club's players and colour and shows them in a table and on a
 * pitch, both drawn from the same stored list.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

#include <memory>
#include <vector>

class PlayerModel;
class SingleTeamFormationPreview;
class TableView;

// The other club's squad: the list and its line-up on a small pitch.
class TeamPopupSquadController : public platform::engine::Component {
public:
    platform::engine::Ref<TableView> playersTable;
    platform::engine::Ref<SingleTeamFormationPreview> field;
    std::vector<std::shared_ptr<PlayerModel>> players;

    // Each call replaces the earlier squad and redraws whichever of the two views is set.
    void LoadPlayers(const std::vector<std::shared_ptr<PlayerModel>>& squad, platform::render::Color colour);

private:
    void FillTable();
    void FillField(platform::render::Color colour);
};
