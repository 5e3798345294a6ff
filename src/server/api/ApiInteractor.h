#pragma once

#include "core/api/BaseInteractor.h"

#include <memory>
#include <string>
#include <string_view>

class IDataReceiver;

// The base of the feature interactors that talk to the game server: the authorised GET and POST
// of the executor, with this interactor as its callback.
class ApiInteractor : public BaseInteractor {
public:
    using Caller = CallbackRef<IInteractorCallback>;

protected:
    using BaseInteractor::BaseInteractor;

    // A request on the source path; placeholders stay for FillUrl.
    static std::string Url(std::string_view parameters);

    void Get(int id, std::string url, std::shared_ptr<IDataReceiver> receiver);
    void Post(int id, std::string url, std::string body, std::shared_ptr<IDataReceiver> receiver);
};
