#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace EventSystems {
struct PlayerSelected;
}

class PopupBehaviour;
class TableView;

// Lists the squad to choose one player from. A choice closes the popup; a popup closed without
// one announces that no player was chosen, so whoever waits lets go.
class PlayerSelectorPopupController : public platform::engine::Component {
public:
    platform::engine::Ref<TableView> playersTable;
    bool playerSelected = false;
    platform::engine::Ref<PopupBehaviour> popupBehaviour;

    void DestroyAction();

protected:
    void Start() override;

private:
    void OnPlayerSelected(const EventSystems::PlayerSelected&);

    EventSystems::Subscription selected;
};
