#pragma once

#include "platform/engine/Ref.h"
#include "ui/tables/TableRowView.h"

#include <memory>

namespace platform::gui {
class Label;
}

class PlayerModel;

// One player of the selector popup; tapping the row chooses that player.
class PlayerSelectorTableRowView : public TableRowView {
public:
    platform::engine::Ref<platform::gui::Label> dorsalTxt;
    platform::engine::Ref<platform::gui::Label> ageTxt;
    platform::engine::Ref<platform::gui::Label> nameTxt;
    platform::engine::Ref<platform::gui::Label> quality;
    std::shared_ptr<PlayerModel> playerModel;

    void UpdateUI(int cellIndex) override;
    void SetPlayerModel();
    void SelectPlayer();

protected:
    void Awake() override;
};
