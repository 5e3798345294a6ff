/*
 * Forwards a feature's GET and POST to the executor, adding the interactor's callback and the
 * receiver from the pool.
 */
#include "server/api/ApiInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/api/IDataReceiver.h"
#include "core/locator/Core.h"
#include "server/api/ApiExecutor.h"
#include "server/api/DataReceiverPool.h"

#include <utility>

ApiInteractor::ApiInteractor(std::string className, ReceiverSlot receiver)
    : BaseInteractor(std::move(className)), receiver(receiver)
{}

std::shared_ptr<IDataReceiver> ApiInteractor::Receiver() const
{
    // The member pointer is applied to the current pool at each call, so a replaced pool is
    // followed.
    return Core::DataReceiverPool ? (*Core::DataReceiverPool).*receiver : nullptr;
}

std::string ApiInteractor::Url(std::string_view parameters)
{
    return ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, parameters);
}

void ApiInteractor::Get(int id, std::string url)
{
    // Without an executor nothing is sent and the callback stays silent; the final true asks for
    // authorization.
    if (Core::apiExecutor) {
        Core::apiExecutor->DoGet(id, std::move(url), ExecutorCallback(), Receiver(), true);
    }
}

void ApiInteractor::Post(int id, std::string url, std::string body)
{
    if (Core::apiExecutor) {
        Core::apiExecutor->DoPostWithBody(id, std::move(url), std::move(body), ExecutorCallback(), Receiver(), true);
    }
}
