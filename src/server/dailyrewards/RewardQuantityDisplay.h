#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

enum class EconomyItem : int;
namespace platform::gui {
class Image;
}
class TextLocalizator;

// A currency picture with an amount, in colour or greyed out, that can throw its amount to the
// top bar as flying particles.
class RewardQuantityDisplay : public platform::engine::Component {
public:
    struct RewardImageType {
        EconomyItem rewardType;
        platform::engine::Ref<platform::gui::Image> image;
    };

    platform::engine::Ref<platform::gui::Image> backgorund;
    platform::engine::Ref<TextLocalizator> rewardAmmountText;
    platform::engine::Ref<TextLocalizator> rewardAmmountGreyText;
    std::vector<RewardImageType> rewardImages;

    // Found by their names below it when empty (one picture per currency, named as its sprite).
    void SetReward(EconomyItem rewardType, float amount, bool greyscale);
    void SetRewardAmmount(EconomyItem rewardType, float ammount);
    void ThrowRewardParticles();

    EconomyItem RewardType() const { return rewardType; }
    float RewardAmount() const { return rewardAmount; }

protected:
    void Awake() override;

private:
    EconomyItem rewardType{};
    float rewardAmount = 0;
};
