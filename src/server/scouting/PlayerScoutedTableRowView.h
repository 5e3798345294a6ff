#pragma once

#include "platform/engine/Ref.h"
#include "ui/tables/TableRowView.h"

#include <memory>

namespace platform::gui {
class Label;
}
class FormationComponent;
class ImageByNumberSelector;
class PlayerModel;
class TextLocalizator;

// One scouted player: name, age, quality, positions and the price in both currencies; a tap
// opens the player's details, where he is signed.
class PlayerScoutedTableRowView : public TableRowView {
public:
    platform::engine::Ref<platform::gui::Label> nameText;
    platform::engine::Ref<platform::gui::Label> ageText;
    platform::engine::Ref<ImageByNumberSelector> qualityImage;
    platform::engine::Ref<FormationComponent> formationComponent;
    platform::engine::Ref<TextLocalizator> valueText;
    std::shared_ptr<PlayerModel> player;

    void UpdateUI(int cellIndex) override;
    virtual void SetPlayerModel();
    // Bound to the row's button.
    void ShowPlayerPopup();

protected:
    void Awake() override;
};
