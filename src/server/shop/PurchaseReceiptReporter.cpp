#include "server/shop/PurchaseReceiptReporter.h"

#include "core/log/Log.h"
#include "server/shop/ShopInteractor.h"

#include <utility>

PurchaseReceiptReporter::PurchaseReceiptReporter(Confirmed confirmed)
    : confirmed(std::move(confirmed)), interactor(std::make_unique<ShopInteractor>())
{}

PurchaseReceiptReporter::~PurchaseReceiptReporter() = default;

void PurchaseReceiptReporter::Report(const PurchasableShopItemModel& pack, const PurchaseReceiptModel& receipt)
{
    queue.push_back({pack, receipt});
    if (!sending) SendNext();
}

void PurchaseReceiptReporter::SendNext()
{
    if (queue.empty()) {
        sending = false;
        interactor->StopInteracting();
        return;
    }
    sending = true;
    interactor->StartInteracting();
    interactor->ValidatePurchaseReceipt(
        queue.front().pack, queue.front().receipt, CallbackRef<IInteractorCallback>(this, life));
}

void PurchaseReceiptReporter::OnSuccess()
{
    if (queue.empty()) return;
    const Entry done = std::move(queue.front());
    queue.pop_front();
    if (confirmed) confirmed(done.receipt);
    SendNext();
}

void PurchaseReceiptReporter::OnError(std::optional<ApiError> /*error*/)
{
    if (queue.empty()) return;
    Log::Warning("[Purchase Manager] Purchase report failed; it is sent again at the next start");
    queue.pop_front();
    SendNext();
}
