/*
 * Works through a queue with one request in flight. The front entry stays queued while its request
 * runs, and whichever answer comes removes it, sends the next and then tells the owner. With A and
 * B queued, B is sent once A is answered, even if A was refused.
 */
#include "server/shop/PurchaseReceiptReporter.h"

#include "core/log/Log.h"
#include "server/shop/ShopInteractor.h"

#include <utility>

PurchaseReceiptReporter::PurchaseReceiptReporter(Confirmed confirmed, Refused refused)
    : confirmed(std::move(confirmed)), refused(std::move(refused)), interactor(std::make_unique<ShopInteractor>())
{}

PurchaseReceiptReporter::~PurchaseReceiptReporter() = default;

void PurchaseReceiptReporter::Report(const PurchasableShopItemModel& pack, const PurchaseReceiptModel& receipt)
{
    queue.push_back({pack, receipt});
    if (!sending) SendNext();
}

std::size_t PurchaseReceiptReporter::ReportPurchase(
    const PurchasableShopItemModel& pack, const std::vector<PurchaseReceiptModel>& receipts)
{
    std::size_t queued = 0;
    for (const auto& receipt : receipts) {
        // Records of other stores are skipped and not counted, so a result of 0 means that no
        // answer will follow.
        if (receipt.PurchaseStore != PurchaseReceiptModel::Store::GOOGLE) continue;
        Report(pack, receipt);
        ++queued;
    }
    return queued;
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
    // The entry is moved out before the pop because the callback still needs its receipt. Sending
    // the next report first means the callback finds the queue already advanced.
    const Entry done = std::move(queue.front());
    queue.pop_front();
    SendNext();
    if (confirmed) confirmed(done.receipt);
}

void PurchaseReceiptReporter::OnError(std::optional<ApiError> /*error*/)
{
    if (queue.empty()) return;
    Log::Warning("[Purchase Manager] Purchase report failed; it is sent again at the next start");
    const Entry done = std::move(queue.front());
    queue.pop_front();
    SendNext();
    if (refused) refused(done.receipt);
}
