#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <array>
#include <memory>

namespace platform::gui {
class Label;
}

class PlayerModel;

// The skills tab: the eleven skills, in the order of the player's skill members.
class PlayerDetailsSkillsController : public platform::engine::Component {
public:
    std::array<platform::engine::Ref<platform::gui::Label>, 11> skillLabels;
    std::shared_ptr<PlayerModel> playerModel;

    void SetPlayerModel(const std::shared_ptr<PlayerModel>& player);

private:
    void UpdateSkillsTabUI();
};
