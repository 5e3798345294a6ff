#pragma once

#include "core/events/Subscription.h"
#include "core/text/LocalizationKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <vector>

enum class EconomyItem : int;

namespace EventSystems {
struct LanguageUpdated;
}

namespace platform::gui {
class Label;
}

// Shows the translation of its key, or a price of currency icons, on the label of its object,
// and redraws whenever the language changes.
class TextLocalizator : public platform::engine::Component {
public:
    TextLocalizator() = default;
    explicit TextLocalizator(LocalizationKey key) : localizationKeyToUse(std::move(key)) {}

    bool HideFloatingPoint = false;
    LocalizationKey localizationKeyToUse;
    std::vector<std::function<void()>> OnLocalizationChange;

    void SetLocalizationKey(const LocalizationKey& key);
    // Amounts that are not to be shown are passed as -1.
    void SetPrice(int hardcoins, float softcoins, int injuries, int conditions, int morales);
    void SetPrice(EconomyItem economyItem, float ammount);
    void UpdateText();

protected:
    void Awake() override;

private:
    void LanguageUpdatedEvent(const EventSystems::LanguageUpdated&);
    void OnCreated();

    platform::engine::Ref<platform::gui::Label> txtComp;
    platform::engine::Ref<platform::gui::Label> tmpComp;
    bool showingPrice = false;
    int hardCoins = -1;
    float softCoins = -1;
    int injuriesCount = -1;
    int conditionsCount = -1;
    int moralesCount = -1;
    // On the bus of its creation; a later Core reset brings another one.
    EventSystems::Subscription languageUpdated;
};
