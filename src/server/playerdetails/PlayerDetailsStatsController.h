#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <array>
#include <memory>

namespace platform::gui {
class Label;
}

class PlayerModel;

// The statistics tab. A goalkeeper's shows saves and goals received instead of chances, shots
// and offsides; rows are only ever hidden.
class PlayerDetailsStatsController : public platform::engine::Component {
public:
    // In the order of PlayerDetailsTemplates::STAT_LINES.
    std::array<platform::engine::Ref<platform::gui::Label>, 14> statLabels;
    std::shared_ptr<PlayerModel> playerModel;

    void SetPlayerModel(const std::shared_ptr<PlayerModel>& player);

private:
    void UpdateStatsTabUI();
};
