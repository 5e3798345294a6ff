#pragma once

#include "core/api/BaseInteractor.h"

#include <memory>
#include <string>
#include <string_view>

class DataReceiverPool;
class IDataReceiver;

// The base of the feature interactors that talk to the game server: the authorised GET and POST
// of the executor, with this interactor as its callback and the feature's receiver of the pool.
class ApiInteractor : public BaseInteractor {
public:
    using Caller = CallbackRef<IInteractorCallback>;

protected:
    using ReceiverSlot = std::shared_ptr<IDataReceiver> DataReceiverPool::*;

    ApiInteractor(std::string className, ReceiverSlot receiver);

    std::shared_ptr<IDataReceiver> Receiver() const;

    // A request on the source path; placeholders stay for FillUrl.
    static std::string Url(std::string_view parameters);

    void Get(int id, std::string url);
    void Post(int id, std::string url, std::string body);

private:
    ReceiverSlot receiver;
};
