/*
 * Shows one reward as a currency picture with an amount, and keeps both values so that they can be
 * thrown as particles later. Awake finds the parts by name, SetReward then picks what is visible,
 * and ThrowRewardParticles uses whatever SetReward stored last, so SetReward has to come first.
 */
#include "server/dailyrewards/RewardQuantityDisplay.h"

#include "core/economy/EconomyItem.h"
#include "core/locator/Core.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "market/currency/EconomyParticlesPool.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "server/dailyrewards/DailyRewardTemplates.h"

namespace ui = platform::gui::ui;
using platform::engine::GameObject;

void RewardQuantityDisplay::Awake()
{
    using Names = DailyRewardTemplates;
    const GameObject& self = GetGameObject();
    if (!backgorund) backgorund = ui::Part<platform::gui::Image>(self, Names::BACKGROUND);
    if (!rewardAmmountText) rewardAmmountText = ui::Part<TextLocalizator>(self, Names::AMOUNT);
    if (!rewardAmmountGreyText) rewardAmmountGreyText = ui::Part<TextLocalizator>(self, Names::AMOUNT_GREY);
    // The template names each picture after its sprite, so the sprite's name serves as the lookup
    // key here.
    if (rewardImages.empty()) {
        for (const auto& [kind, sprite] : DailyRewardTemplates::KINDS) {
            rewardImages.push_back({kind, ui::Part<platform::gui::Image>(self, sprite)});
        }
    }
}

void RewardQuantityDisplay::SetReward(EconomyItem type, float amount, bool greyscale)
{
    rewardType = type;
    rewardAmount = amount;
    // One of the two texts is shown at a time, the normal one or the grey one.
    if (rewardAmmountText) rewardAmmountText->GetGameObject().SetActive(!greyscale);
    if (rewardAmmountGreyText) rewardAmmountGreyText->GetGameObject().SetActive(greyscale);
    // Greyscale: every picture takes the grey tint in place of its colour.
    const auto tint = greyscale ? Palette::GREYED : Palette::WHITE;
    if (backgorund) backgorund->color = greyscale ? Palette::GREYED : Palette::PAPER;
    // A currency without a picture in the list leaves all pictures hidden and shows just the
    // amount.
    for (const RewardImageType& picture : rewardImages) {
        if (!picture.image) continue;
        picture.image->color = tint;
        picture.image->GetGameObject().SetActive(picture.rewardType == type);
    }
    SetRewardAmmount(type, amount);
}

// Writes both texts, the hidden one too, so either is right when shown. The stored amount is left
// alone: calling this by itself changes what is read, not what is thrown.
void RewardQuantityDisplay::SetRewardAmmount(EconomyItem type, float ammount)
{
    if (rewardAmmountText) rewardAmmountText->SetPrice(type, ammount);
    if (rewardAmmountGreyText) rewardAmmountGreyText->SetPrice(type, ammount);
}

void RewardQuantityDisplay::ThrowRewardParticles()
{
    EconomyParticlesPool::ThrowFrom(rewardType, GetGameObject(), rewardAmount);
}
