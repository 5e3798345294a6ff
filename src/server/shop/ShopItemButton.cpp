#include "server/shop/ShopItemButton.h"

#include "core/events/EventCallback.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"

void ShopItemButton::Awake()
{
    languageUpdated = Core::events->Subscribe(EventSystems::Callback<&ShopItemButton::OnLanguageUpdated>(this));
}

void ShopItemButton::Start()
{
    Dress();
}

void ShopItemButton::OnLanguageUpdated(const EventSystems::LanguageUpdated& /*event*/)
{
    Dress();
}

void ShopItemButton::Dress()
{
    const auto found = configurations.pairs.find(economyType);
    const ShopItemButtonsConfigurations::ShopButtonConfiguration configuration = found == configurations.pairs.end()
        ? ShopItemButtonsConfigurations::ShopButtonConfiguration{}
        : found->second;
    if (itemTitle) itemTitle->SetText(LocalizedText::Get(configuration.localizationKey, ""));
    for (const auto& background : backgroundImages) {
        if (background) background->sprite = configuration.backgroundSprite;
    }
    if (mainImage) mainImage->sprite = configuration.mainImageSprite;
}
