/*
 * Shows a player's positions by hiding the known markers and then turning on the requested ones.
 * Marker refs are filled by child name in Awake, or on the first update if that comes earlier.
 * That update also builds the map from position to marker, which later updates reuse.
 */
#include "server/formations/FormationComponent.h"

#include "core/util/VisibilityExtension.h"
#include "platform/engine/GameObject.h"

#include <string>
#include <utility>

void FormationComponent::Awake()
{
    FindMarkers();
}

void FormationComponent::FindMarkers()
{
    // Markers left empty are the children named after their position.
    const std::pair<platform::engine::Ref<platform::engine::GameObject>*, const char*> markers[]
        = {{&GK, "GK"}, {&DC, "DC"}, {&DL, "DL"}, {&DR, "DR"}, {&DMC, "DMC"}, {&ML, "ML"}, {&MC, "MC"}, {&MR, "MR"},
            {&AMC, "AMC"}, {&AML, "AML"}, {&AMR, "AMR"}, {&ST, "ST"}};
    for (const auto& [marker, name] : markers) {
        if (!*marker) *marker = GetGameObject().Find(name);
    }
}

void FormationComponent::BuildRoles()
{
    // A picture on a page not shown yet has not been woken.
    FindMarkers();
    // The map takes copies of the refs, so a marker field changed after this point has no effect
    // on what is shown.
    const std::pair<Position, platform::engine::Ref<platform::engine::GameObject>> order[]
        = {{Position::GK, GK}, {Position::DC, DC}, {Position::DL, DL}, {Position::DR, DR}, {Position::DMC, DMC},
            {Position::ML, ML}, {Position::MC, MC}, {Position::MR, MR}, {Position::AMC, AMC}, {Position::AML, AML},
            {Position::AMR, AMR}, {Position::ST, ST}};
    for (const auto& [position, marker] : order) {
        roles[position] = marker;
        rolesKeys.push_back(position);
    }
}

void FormationComponent::UpdatePlayerPositions(const std::vector<Position>& positions)
{
    playerPositions = positions;
    if (roles.empty()) BuildRoles();
    // Hiding comes first because the component is reused: going from ST and AMC to ST alone would
    // otherwise leave AMC visible.
    for (const Position key : rolesKeys) {
        if (const auto& marker = roles[key]) VisibilityExtension::SetVisible(*marker, false);
    }
    for (const Position position : positions) {
        // Positions without a marker, such as BENCH, are skipped; find also avoids adding an empty
        // entry for them.
        const auto found = roles.find(position);
        if (found != roles.end() && found->second) VisibilityExtension::SetVisible(*found->second, true);
    }
}
