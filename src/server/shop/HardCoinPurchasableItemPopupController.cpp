/*
 * Fills the shop popup for one kind of item and follows its purchases. Awake gathers the parts and
 * starts listening; ShowHardCoinPurchasableItems then picks the packs of the kind, hands one to
 * each row and shows the popup, or dismisses it when there is nothing to sell. Paid packs are
 * bought by the rows themselves, and the popup learns of them through the
 * ConsumiblePurchaseDataReceived event. The free pack is bought here after its video, with the
 * result coming back to OnSuccess or OnError.
 */
#include "server/shop/HardCoinPurchasableItemPopupController.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/locator/IToastMessages.h"
#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "market/currency/EconomyParticlesPool.h"
#include "market/shop/ShopModel.h"
#include "market/videoads/VideoAdManager.h"
#include "market/videoads/VideoAdPlacements.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/shop/HardCoinPurchasableController.h"
#include "server/shop/ShopInteractor.h"
#include "server/shop/ShopTemplates.h"
#include "server/videoads/VideoAdButton.h"
#include "ui/popups/ConfirmationComponent.h"
#include "ui/popups/PopupBehaviour.h"

namespace ui = platform::gui::ui;
using VideoAdPlacements::Placement;

namespace {

void Toast(const char* key)
{
    if (IToastMessages* toast = Core::ToastMessages()) toast->ShowToast(key);
}

// The defaults stand for a kind that is not sold here: no packs and no video placement.
struct KindShop {
    const std::vector<HardCoinPurchasableShopItemModel>* packs = nullptr;
    Placement placement = Placement::None;
};

// The returned packs pointer refers into the given ShopModel, so it is good only as long as that
// model lives.
KindShop ShopOf(const ShopModel& shop, EconomyItem type)
{
    switch (type) {
    case EconomyItem::SOFT_COIN:
        return {&shop.SoftCoinItems, Placement::SoftCoin};
    case EconomyItem::CONSUMIBLE_INJURY:
        return {&shop.ConsumibleInjuryItems, Placement::InjuryConsumible};
    case EconomyItem::CONSUMIBLE_MORALE:
        return {&shop.ConsumibleMoraleItems, Placement::MoraleConsumible};
    case EconomyItem::CONSUMIBLE_CONDITION:
        return {&shop.ConsumibleConditionItems, Placement::ConditionConsumible};
    case EconomyItem::HARD_COIN:
        // Hard coins are the means of payment here, so they get the empty result, which the caller
        // turns into FailAndClose.
        break;
    }
    return {};
}

} // namespace

HardCoinPurchasableItemPopupController::HardCoinPurchasableItemPopupController() = default;

HardCoinPurchasableItemPopupController::~HardCoinPurchasableItemPopupController() = default;

void HardCoinPurchasableItemPopupController::Awake()
{
    BasePurchasableItemPopupController::Awake();
    const auto& root = GetGameObject();
    // The order matters: row i later shows pack i. The rows are stored without a null test, so
    // each loop over them tests for itself.
    if (controllers.empty()) {
        for (std::size_t i = 0; i < ShopTemplates::HARD_COIN_ROWS; ++i) {
            controllers.push_back(ui::Part<HardCoinPurchasableController>(root, ShopTemplates::RowPath(i)));
        }
    }
    if (!freeItemObject) freeItemObject = root.Find(ShopTemplates::FREE_ITEM);
    if (!freeItemText) freeItemText = ui::Part<TextLocalizator>(root, ShopTemplates::FREE_ITEM_REWARD);
    if (!videoAdButton) videoAdButton = ui::Part<VideoAdButton>(root, ShopTemplates::FREE_ITEM_VIDEO);
    if (!popupHeader) popupHeader = ui::Part<platform::gui::Label>(root, ShopTemplates::TITLE);
    shopInteractor = std::make_unique<ShopInteractor>();
    // Runs from Awake until OnDestroy, unlike the rows' interactors, which start and stop as the
    // row is enabled and disabled.
    shopInteractor->StartInteracting();
    if (freeItemObject) {
        // Without an ad manager the free row is hidden, just as when the limit is reached.
        freeItemObject->SetActive(Core::videoAdManager && !Core::videoAdManager->IsVideoAdsLimitReached());
    }
    if (videoAdButton) {
        // The row promises nothing for free while its video cannot be had.
        auto& goWithVideo = videoAdButton->objectsToBeDeactivatedIfVideoNotAvailable;
        // A list filled beforehand is respected; the reward and its label are only the default.
        if (goWithVideo.empty()) {
            for (const char* path : {ShopTemplates::FREE_ITEM_REWARD, ShopTemplates::FREE_ITEM_LABEL}) {
                if (auto object = root.Find(path)) goWithVideo.push_back(object);
            }
        }
        videoAdButton->OnVideoAdCompleted.AddListener(this, [this] { OnRewardedVideoCompleted(); });
    }
    purchaseAnswer = Core::events->Subscribe(
        EventSystems::Callback<&HardCoinPurchasableItemPopupController::OnPurchaseAnswer>(this));
}

void HardCoinPurchasableItemPopupController::OnDestroy()
{
    if (shopInteractor) shopInteractor->StopInteracting();
    purchaseAnswer = {};
}

// Returns the first video reward of the given kind, so a second entry for the same kind is
// ignored. Without game data or a shop the result is empty, the same as when the kind has no
// reward.
std::optional<HardCoinPurchasableShopItemModel> HardCoinPurchasableItemPopupController::GetVideoFreeItemForReward(
    EconomyItem economyItem)
{
    const auto shop = Core::GameData ? Core::GameData->Shop : nullptr;
    if (!shop) return std::nullopt;
    for (const auto& item : shop->VideoRewardItems) {
        if (item.EconomyItem == economyItem) return item;
    }
    return std::nullopt;
}

void HardCoinPurchasableItemPopupController::ShowHardCoinPurchasableItems(EconomyItem type)
{
    const auto shop = Core::GameData ? Core::GameData->Shop : nullptr;
    if (!shop) {
        FailAndClose();
        return;
    }
    // OnSuccess reads this later to know which kind of particles to throw.
    economyItem = type;
    const KindShop kind = ShopOf(*shop, type);
    freeItem = GetVideoFreeItemForReward(type);
    if (videoAdButton) videoAdButton->SetVideoAdPlacement(kind.placement);
    if (freeItemText) freeItemText->SetPrice(type, freeItem ? freeItem->Reward : 0.0f);
    // A kind without a free pack offers no video for nothing.
    if (!freeItem && freeItemObject) freeItemObject->SetActive(false);
    if (!kind.packs || kind.packs->empty()) {
        FailAndClose();
        return;
    }
    const auto configuration = itemConfigurations.pairs.find(type);
    // With four rows and three packs, rows 0 to 2 are filled and row 3 is hidden. Packs beyond the
    // last row are not shown.
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        if (!controllers[i]) continue;
        // A row with no pack behind it would sell nothing.
        controllers[i]->GetGameObject().SetActive(i < kind.packs->size());
        if (i >= kind.packs->size()) continue;
        std::string sprite;
        // A kind may have fewer sprites than packs, or no configuration at all; such a row gets an
        // empty sprite name.
        if (configuration != itemConfigurations.pairs.end() && i < configuration->second.sprites.size()) {
            sprite = configuration->second.sprites[i];
        }
        controllers[i]->SetData(type, (*kind.packs)[i], sprite);
    }
    if (popupHeader) {
        popupHeader->SetText(configuration == itemConfigurations.pairs.end()
                ? std::string()
                : LocalizedText::Get(configuration->second.titleKey, ""));
    }
    // Comes last, so the popup appears with its rows and header already filled.
    if (popupBehaviour) popupBehaviour->Show();
}

void HardCoinPurchasableItemPopupController::FailAndClose()
{
    Toast("generic_error");
    // Not shown yet, so not on the back-key stack: it is dismissed itself.
    if (popupBehaviour && !popupBehaviour->IsDismissing()) popupBehaviour->Dismiss();
}

void HardCoinPurchasableItemPopupController::OnPurchaseAnswer(
    const EventSystems::DataReceived::ConsumiblePurchaseDataReceived& event)
{
    // An event without purchase data means failure: the popup stays open and the rows are left as
    // they are.
    if (!event.ConsumiblePurchase) {
        Toast("generic_error");
        return;
    }
    // The bought row is not singled out; folding them all also ends the loading state of the one
    // that paid.
    for (const auto& row : controllers) {
        if (row) row->CloseConfirmation();
    }
    // Closes the popup only if it was set to dismiss itself after a purchase.
    ClosePopupAfterPurchaseSuccess();
}

void HardCoinPurchasableItemPopupController::OnRewardedVideoCompleted()
{
    // The free pack takes the same PurchaseItem path as the paid ones. It was chosen in
    // ShowHardCoinPurchasableItems, so before that call a finished video buys nothing.
    if (freeItem && shopInteractor)
        shopInteractor->PurchaseItem(*freeItem, CallbackRef<IInteractorCallback>(this, this));
}

void HardCoinPurchasableItemPopupController::OnSuccess()
{
    // Answers only the free pack's purchase, hence the flight from the video button; a paid pack
    // answers to its own row.
    if (freeItem && videoAdButton) {
        EconomyParticlesPool::ThrowFrom(economyItem, videoAdButton->GetGameObject(), freeItem->Reward);
    }
}

void HardCoinPurchasableItemPopupController::OnError(std::optional<ApiError> /*error*/)
{
    Toast("generic_error");
}
