/*
 * Keeps one label showing either the translation of a key or a row of currency icons with amounts.
 * Creation finds the label, subscribes to language changes and draws once; a language change or a
 * new key draws again through UpdateText. SetPrice stores its amounts and switches to price mode,
 * so UpdateText can later rebuild the same price around the new language's template. No method
 * here switches back from price mode.
 */
#include "core/text/TextLocalizator.h"

#include "core/text/LocalizedText.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/GlobalConsts.h"
#include "core/text/LocalizationManager.h"
#include "market/economy/CurrencyHelper.h"
#include "market/economy/EconomyItem.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/text/CompositeFormat.h"

#include <cmath>

void TextLocalizator::Awake()
{
    OnCreated();
}

void TextLocalizator::OnCreated()
{
    // Only one of the two references is set. Prices are drawn on the rich-text one alone, so a
    // plain label keeps showing its translation.
    if (const auto label = GetGameObject().GetComponent<platform::gui::Label>()) {
        (label->richText ? tmpComp : txtComp) = label;
    }
    if (Core::events) {
        languageUpdated = Core::events->Subscribe(EventSystems::Callback<&TextLocalizator::LanguageUpdatedEvent>(this));
    }
    UpdateText();
}

void TextLocalizator::LanguageUpdatedEvent(const EventSystems::LanguageUpdated&)
{
    UpdateText();
}

void TextLocalizator::SetLocalizationKey(const LocalizationKey& key)
{
    // In price mode the key names the template around the price, so a new key redraws the same
    // amounts inside another text.
    localizationKeyToUse = key;
    UpdateText();
}

namespace {

std::string Localized(const std::string& key)
{
    return LocalizedText::Get(key, "");
}

} // namespace

void TextLocalizator::UpdateText()
{
    if (tmpComp) {
        if (showingPrice) {
            // Passes the stored amounts back in unchanged. SetPrice does not call UpdateText, so
            // the two cannot recurse.
            SetPrice(hardCoins, softCoins, injuriesCount, conditionsCount, moralesCount);
        } else {
            tmpComp->SetText(Localized(localizationKeyToUse));
        }
    } else if (txtComp) {
        txtComp->SetText(Localized(localizationKeyToUse));
    }
    // Listeners run even when no label was found, but not after a direct SetPrice. Empty functions
    // are skipped because calling one throws.
    for (const auto& listener : OnLocalizationChange) {
        if (listener) {
            listener();
        }
    }
}

void TextLocalizator::SetPrice(int hardcoins, float softcoins, int injuries, int conditions, int morales)
{
    // Stored before the early return below, so a price set before the label exists is drawn by the
    // first UpdateText.
    hardCoins = hardcoins;
    softCoins = softcoins;
    injuriesCount = injuries;
    conditionsCount = conditions;
    moralesCount = morales;
    showingPrice = true;
    if (!tmpComp || !Core::localizationManager) {
        return;
    }
    std::string price;
    auto addPart = [&price](std::string_view tag, const std::string& amount) {
        if (!price.empty()) {
            price += GlobalConsts::SPRITES_SEPARATION_SPACES;
        }
        price += tag;
        price += amount;
    };
    if (hardCoins >= 0) {
        addPart(GlobalConsts::SPRITE_HARDCOIN_TAG, std::to_string(hardCoins));
    }
    // NaN compares false and so hides the soft coins, as a negative amount does.
    if (softCoins >= 0.0F) {
        addPart(
            GlobalConsts::SPRITE_SOFTCOIN_TAG, CurrencyHelper::CurrencyToHumanReadable(softCoins, HideFloatingPoint));
    }
    // Coins are shown at zero, but these three counts need at least one. The amounts 0, -1, 0, 0,
    // 2 give the hard coin tag with 0, the separating spaces, then the morale tag with 2.
    if (injuriesCount > 0) {
        addPart(GlobalConsts::SPRITE_INJURY_TAG, std::to_string(injuriesCount));
    }
    if (conditionsCount > 0) {
        addPart(GlobalConsts::SPRITE_CONDITION_TAG, std::to_string(conditionsCount));
    }
    if (moralesCount > 0) {
        addPart(GlobalConsts::SPRITE_MORALE_TAG, std::to_string(moralesCount));
    }
    const std::string& key = localizationKeyToUse;
    // A template that cannot take the price comes back as it stands instead of throwing.
    tmpComp->SetText(key.empty() ? price
                                 : platform::text::CompositeFormat::Format(
                                     platform::device::DeviceCulture::Current(), Localized(key), price));
}

void TextLocalizator::SetPrice(EconomyItem economyItem, float ammount)
{
    // For example 2.9 gives 2, while 3e9 and NaN give -1, which hides the part; converting those
    // two to int would be undefined.
    const auto whole = [ammount] {
        // Truncation toward zero; an amount beyond the int range shows nothing rather than overflow.
        return std::isfinite(ammount) && std::fabs(ammount) < 2.1e9F ? static_cast<int>(ammount) : -1;
    };
    switch (economyItem) {
    case EconomyItem::HARD_COIN:
        SetPrice(whole(), -1, -1, -1, -1);
        return;
    case EconomyItem::SOFT_COIN:
        SetPrice(-1, ammount, -1, -1, -1);
        return;
    case EconomyItem::CONSUMIBLE_INJURY:
        SetPrice(-1, -1, whole(), -1, -1);
        return;
    case EconomyItem::CONSUMIBLE_MORALE:
        SetPrice(-1, -1, -1, -1, whole());
        return;
    case EconomyItem::CONSUMIBLE_CONDITION:
        SetPrice(-1, -1, -1, whole(), -1);
        return;
    }
    // Reached for an item without a case above: all parts are hidden and the price is empty.
    SetPrice(-1, -1, -1, -1, -1);
}
