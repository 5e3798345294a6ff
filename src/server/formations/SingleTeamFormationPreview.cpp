#include "server/formations/SingleTeamFormationPreview.h"

#include "core/log/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

#include <string>

void SingleTeamFormationPreview::Awake()
{
    FindMarkers();
}

void SingleTeamFormationPreview::FindMarkers()
{
    // Markers left empty are the children "Player 0" to "Player 10".
    for (std::size_t i = 0; i < PLAYERS; ++i) {
        if (players[i]) continue;
        if (auto marker = GetGameObject().Find("Player " + std::to_string(i))) {
            players[i] = marker->GetComponent<platform::gui::Image>();
        }
    }
}

void SingleTeamFormationPreview::Configure(
    platform::render::Color colour, const std::vector<FieldCoordinate>& playersCoordinates)
{
    if (playersCoordinates.size() != PLAYERS) {
        Log::Warning("Error configuring SingleTeamFormationPreview. Not 11 coordinates available");
        return;
    }
    // A preview on a page not shown yet has not been woken.
    FindMarkers();
    for (std::size_t i = 0; i < PLAYERS; ++i) {
        if (!players[i]) continue;
        // The pitch picture lies on its side: the length of the pitch runs across it.
        const FieldCoordinate& at = playersCoordinates[i];
        if (auto rect = players[i]->GetGameObject().GetComponent<platform::gui::RectTransform>()) {
            rect->SetAnchorMin({at.y, at.x});
            rect->SetAnchorMax({at.y, at.x});
            rect->SetAnchoredPosition({0, 0});
        }
        players[i]->color = colour;
    }
}
