#pragma once

#include "platform/engine/LifeToken.h"
#include "server/api/CallbackRef.h"
#include "server/api/IApiExecutorCallback.h"
#include "server/api/IInteractorCallback.h"

#include <memory>
#include <string>

// The base of every interactor: it forwards the executor's outcome to the caller of the latest
// request while that caller waits (between StartInteracting and StopInteracting).
class BaseInteractor : public IApiExecutorCallback {
public:
    ~BaseInteractor() override = default;
    BaseInteractor(const BaseInteractor&) = delete;
    BaseInteractor& operator=(const BaseInteractor&) = delete;

    void StartInteracting() { interacting = true; }
    void StopInteracting() { interacting = false; }
    bool IsInteracting() const { return interacting; }

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    std::string GetInteractorLogName() const;

protected:
    explicit BaseInteractor(std::string className);

    // What the executor holds: it reads empty once this interactor is gone.
    CallbackRef<IApiExecutorCallback> ExecutorCallback();

    CallbackRef<IInteractorCallback> callback;
    bool interacting = false;

private:
    std::string className;
    platform::engine::LifeToken life;
};
