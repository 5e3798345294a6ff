#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class TableView;

// Lists the user's squad under the pitch, bench and not-called separators, and lists it anew
// whenever the squad changes.
class PlayerTableFiller : public platform::engine::Component {
public:
    // From this many players on, the not-called separator is shown.
    static constexpr int NOT_CALLED_SEPARATOR_FROM = 20;

    platform::engine::Ref<TableView> table;

    void FillTableWithPlayers();

protected:
    void Start() override;

private:
    EventSystems::Subscription subscriptions;
};
