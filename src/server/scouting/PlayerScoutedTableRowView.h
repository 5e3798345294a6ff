#pragma once

#include "platform/engine/Ref.h"
#include "ui/tables/TableRowView.h"

#include <memory>

namespace platform::gui {
class Label;
}
class PlayerModel;
class TextLocalizator;

// One scouted player: name, age, quality and the price in both currencies.
class PlayerScoutedTableRowView : public TableRowView {
public:
    platform::engine::Ref<platform::gui::Label> nameText;
    platform::engine::Ref<platform::gui::Label> ageText;
    platform::engine::Ref<platform::gui::Label> qualityText;
    platform::engine::Ref<TextLocalizator> valueText;
    std::shared_ptr<PlayerModel> player;

    void UpdateUI(int cellIndex) override;
    virtual void SetPlayerModel();

protected:
    void Awake() override;
};
