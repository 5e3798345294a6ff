#pragma once

#include "core/economy/EconomyItem.h"
#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "server/shop/ShopItemButtonsConfigurations.h"

#include <vector>

namespace EventSystems {
struct LanguageUpdated;
}
namespace platform::gui {
class Image;
class Label;
} // namespace platform::gui

// A shop button dressed for its kind: title, background and main picture, retitled when the
// language changes. Parts left empty are found by name: the picture MAIN_IMAGE and the label TITLE
// below it, and its own image as the one background.
class ShopItemButton : public platform::engine::Component {
public:
    static constexpr const char* MAIN_IMAGE = "MainImage";
    static constexpr const char* TITLE = "Title";

    EconomyItem economyType = EconomyItem::SOFT_COIN;
    platform::engine::Ref<platform::gui::Image> mainImage;
    std::vector<platform::engine::Ref<platform::gui::Image>> backgroundImages;
    platform::engine::Ref<platform::gui::Label> itemTitle;
    ShopItemButtonsConfigurations configurations;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnLanguageUpdated(const EventSystems::LanguageUpdated& event);
    void Dress();

    EventSystems::Subscription languageUpdated;
};
