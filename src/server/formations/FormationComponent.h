/*
 * Declares a component that can be used before it is woken: its markers may be assigned beforehand
 * or left for it to find. UpdatePlayerPositions drives it, and its first call sets up the lookup
 * data for the calls that follow.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "squad/models/PlayerModel.h"

#include <map>
#include <vector>

namespace platform::engine {
class GameObject;
}

// A small pitch with one marker per pitch position; shows the markers of the positions a player
// can play.
class FormationComponent : public platform::engine::Component {
public:
    using Position = PlayerModel::PlayerPosition;

    platform::engine::Ref<platform::engine::GameObject> GK;
    platform::engine::Ref<platform::engine::GameObject> DC;
    platform::engine::Ref<platform::engine::GameObject> DL;
    platform::engine::Ref<platform::engine::GameObject> DR;
    platform::engine::Ref<platform::engine::GameObject> DMC;
    platform::engine::Ref<platform::engine::GameObject> ML;
    platform::engine::Ref<platform::engine::GameObject> MC;
    platform::engine::Ref<platform::engine::GameObject> MR;
    platform::engine::Ref<platform::engine::GameObject> AMC;
    platform::engine::Ref<platform::engine::GameObject> AML;
    platform::engine::Ref<platform::engine::GameObject> AMR;
    platform::engine::Ref<platform::engine::GameObject> ST;

    // Filled once by BuildRoles. A position whose marker was not found stays in the map with an
    // empty ref, so check the ref before use.
    std::map<Position, platform::engine::Ref<platform::engine::GameObject>> roles;
    // The keys of roles in the order they were added.
    std::vector<Position> rolesKeys;
    std::vector<Position> playerPositions;

    void UpdatePlayerPositions(const std::vector<Position>& positions);

protected:
    void Awake() override;

private:
    // Fills empty refs only, so it can run repeatedly without replacing assigned markers.
    void FindMarkers();
    // Appends to rolesKeys, so it must run only while roles is empty; a second run would list each
    // position twice.
    void BuildRoles();
};
