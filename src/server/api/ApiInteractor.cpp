#include "server/api/ApiInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/api/IDataReceiver.h"
#include "core/locator/Core.h"
#include "server/api/ApiExecutor.h"

#include <utility>

std::string ApiInteractor::Url(std::string_view parameters)
{
    return ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, parameters);
}

void ApiInteractor::Get(int id, std::string url, std::shared_ptr<IDataReceiver> receiver)
{
    if (Core::apiExecutor) {
        Core::apiExecutor->DoGet(id, std::move(url), ExecutorCallback(), std::move(receiver), true);
    }
}

void ApiInteractor::Post(int id, std::string url, std::string body, std::shared_ptr<IDataReceiver> receiver)
{
    if (Core::apiExecutor) {
        Core::apiExecutor->DoPostWithBody(
            id, std::move(url), std::move(body), ExecutorCallback(), std::move(receiver), true);
    }
}
