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

// A compact player row of another club's squad: number, position, age, name, the positions the
// player can play and quality. Tapping the row opens the player.
class PlayerTeamTableRowView : public TableRowView {
public:
    // Part names, from the row's root.
    static constexpr const char* DORSAL = "Dorsal";
    static constexpr const char* POSITION = "Position";
    static constexpr const char* AGE = "Age";
    static constexpr const char* NAME = "Name";
    static constexpr const char* ROLS = "Positions";
    static constexpr const char* QUALITY = "Quality";

    platform::engine::Ref<platform::gui::Label> dorsalTxt;
    platform::engine::Ref<platform::gui::Label> positionTxt;
    platform::engine::Ref<platform::gui::Label> ageTxt;
    platform::engine::Ref<platform::gui::Label> nameTxt;
    platform::engine::Ref<FormationComponent> rols;
    platform::engine::Ref<ImageByNumberSelector> quality;
    std::shared_ptr<PlayerModel> playerModel;

    void UpdateUI(int cellIndex) override;
    void SetPlayerModel();
    void ShowPlayerPopup();

protected:
    void Awake() override;
    // What a tap on the row does.
    virtual void OnRowTapped() { ShowPlayerPopup(); }
};
