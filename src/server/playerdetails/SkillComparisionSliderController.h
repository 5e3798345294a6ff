#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "squad/models/PlayerSkill.h"

#include <memory>

class ComparisionSlider;
class PlayerModel;

// One skill of two players on a two-sided bar, each side in its player's club colour.
class SkillComparisionSliderController : public platform::engine::Component {
public:
    PlayerSkill playerSkill{};
    platform::engine::Ref<ComparisionSlider> comparisionSlider;

    void SetPlayerModel(
        const std::shared_ptr<PlayerModel>& mainPlayerModel, const std::shared_ptr<PlayerModel>& secondaryPlayerModel);

protected:
    void Awake() override;
};
