/*
 * Dresses a shop button with the look stored under its economyType. Awake looks up the parts that
 * were not assigned and subscribes to language changes; Start and each later language event run
 * Dress, which sets the title and pictures again.
 */
#include "server/shop/ShopItemButton.h"

#include "core/events/EventCallback.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"

void ShopItemButton::Awake()
{
    const auto& root = GetGameObject();
    if (!mainImage) mainImage = platform::gui::ui::Part<platform::gui::Image>(root, MAIN_IMAGE);
    if (!itemTitle) itemTitle = platform::gui::ui::Part<platform::gui::Label>(root, TITLE);
    if (backgroundImages.empty()) {
        if (auto own = GetComponent<platform::gui::Image>()) backgroundImages.push_back(own);
    }
    languageUpdated = Core::events->Subscribe(EventSystems::Callback<&ShopItemButton::OnLanguageUpdated>(this));
}

void ShopItemButton::Start()
{
    // Dress reads economyType and configurations, so both must be set before this runs.
    Dress();
}

void ShopItemButton::OnLanguageUpdated(const EventSystems::LanguageUpdated& /*event*/)
{
    Dress();
}

void ShopItemButton::Dress()
{
    // Looked up with find, so a kind without an entry adds none to the map; it gets a default
    // configuration, which still overwrites the former title and sprites.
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
