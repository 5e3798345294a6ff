/*
 * Announces the row's player; a row without one stays silent, because null means nobody was
 * chosen.
 */
#include "server/selectors/PlayerSelectorTableRowView.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"

void PlayerSelectorTableRowView::SelectPlayer()
{
    if (playerModel && Core::events) Core::events->Trigger(EventSystems::PlayerSelected{playerModel});
}
