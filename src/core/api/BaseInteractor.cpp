/*
 * Stands between the request executor and whoever asked for the request: the executor reports
 * through ExecutorCallback, and the outcome is passed on to the stored callback. An outcome that
 * arrives while the interactor is not interacting is logged and dropped.
 */
#include "core/api/BaseInteractor.h"

#include "core/log/Log.h"

BaseInteractor::BaseInteractor(std::string className) : className(std::move(className))
{}

std::string BaseInteractor::GetInteractorLogName() const
{
    return "[" + className + "] ";
}

CallbackRef<IApiExecutorCallback> BaseInteractor::ExecutorCallback()
{
    // Tied to the interactor's own life, so an answer that comes after its destruction finds no
    // target.
    return CallbackRef<IApiExecutorCallback>(this, life);
}

void BaseInteractor::OnSuccess()
{
    if (!interacting) {
        Log::Warning(
            GetInteractorLogName() + "API request success, but interactor is not interacting. Ignoring the response.");
        return;
    }
    Log::DebugInfo(GetInteractorLogName() + "API request success");
    // Get gives null once the caller's owner is gone; the answer then ends here.
    if (IInteractorCallback* caller = callback.Get()) {
        caller->OnSuccess();
    }
}

void BaseInteractor::OnError(std::optional<ApiError> error)
{
    if (!interacting) {
        Log::Warning(
            GetInteractorLogName() + "API request error, but interactor is not interacting. Ignoring the response.");
        return;
    }
    // Logged before the error is moved to the caller. An error without details is possible and
    // gets the shorter text.
    Log::DebugInfo(GetInteractorLogName()
        + (error ? "API request error -> " + error->ToString() : std::string("API request error")));
    if (IInteractorCallback* caller = callback.Get()) {
        caller->OnError(std::move(error));
    }
}
