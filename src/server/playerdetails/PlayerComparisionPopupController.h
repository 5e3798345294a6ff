#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <array>
#include <memory>
#include <vector>

namespace platform::gui {
class Dropdown;
class Label;
} // namespace platform::gui

class BaseClubImagePreview;
class PlayerModel;
class SkillComparisionSliderController;

// Sets a player beside one of the user's squad: the common values side by side and one bar per
// skill. It first picks the first squad player who plays the main player's first position.
class PlayerComparisionPopupController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Label> mainPlayerName;
    platform::engine::Ref<platform::gui::Dropdown> secondaryPlayersDropdown;
    std::array<platform::engine::Ref<BaseClubImagePreview>, 2> playerJerseys;
    std::array<platform::engine::Ref<BaseClubImagePreview>, 2> playerCrests;
    std::array<platform::engine::Ref<platform::gui::Label>, 2> playerQualityTexts;
    std::array<platform::engine::Ref<platform::gui::Label>, 2> playerAges;
    std::array<platform::engine::Ref<platform::gui::Label>, 2> playerHeights;
    std::array<platform::engine::Ref<platform::gui::Label>, 2> playerWeights;
    std::array<platform::engine::Ref<platform::gui::Label>, 2> playerWages;
    std::array<platform::engine::Ref<platform::gui::Label>, 2> playerValues;
    std::vector<platform::engine::Ref<SkillComparisionSliderController>> skillComparisionSliders;
    std::shared_ptr<PlayerModel> mainPlayerModel;
    std::shared_ptr<PlayerModel> secondaryPlayerModel;

    void ConfigurePlayersComparision(const std::shared_ptr<PlayerModel>& mainPlayer);
    void OnSecondaryPlayerDorpdownValueChanged(int index);

protected:
    void Awake() override;
    void Start() override;

private:
    void FindParts();
    void AutoSelectBestComparisionPlayer();
    void SetCommonValues(std::size_t slot, const PlayerModel& player);

    bool partsFound = false;
};
