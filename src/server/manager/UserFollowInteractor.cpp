/*
 * Builds the four request addresses once, fills the search text or user id into them and passes
 * each request to one shared Send. Send stores the caller first and then hands the address to the
 * API executor together with the receiver for the answers. One interactor keeps one caller, so a
 * later request replaces the caller of an earlier one.
 */
#include "server/manager/UserFollowInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "server/api/ApiExecutor.h"
#include "server/api/DataReceiverPool.h"

#include <utility>

// "{0}" marks the place FillUrl fills for each request: with the id "42" the follow address
// carries "req=follow_user&follow=42". The list of followed users needs no value and is sent as
// built.
UserFollowInteractor::UserFollowInteractor()
    : BaseInteractor("UserFollowInteractor"),
      GET_FOLLOWING_USERS(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=following_users")),
      SEARCH_USER(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=search_user&search={0}")),
      FOLLOW_USER(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=follow_user&follow={0}")),
      UNFOLLOW_USER(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=unfollow_user&unfollow={0}"))
{}

void UserFollowInteractor::GetFollowingUsers(CallbackRef<IInteractorCallback> caller)
{
    Send(RequestId::GET_FOLLOWING_USERS, GET_FOLLOWING_USERS, std::move(caller));
}

void UserFollowInteractor::SearchUser(const std::string& search, CallbackRef<IInteractorCallback> caller)
{
    Send(RequestId::SEARCH_USER, ApiConsts::FillUrl(SEARCH_USER, {search}), std::move(caller));
}

void UserFollowInteractor::FollowUser(const std::string& userId, CallbackRef<IInteractorCallback> caller)
{
    Send(RequestId::FOLLOW_USER, ApiConsts::FillUrl(FOLLOW_USER, {userId}), std::move(caller));
}

void UserFollowInteractor::UnfollowUser(const std::string& userId, CallbackRef<IInteractorCallback> caller)
{
    Send(RequestId::UNFOLLOW_USER, ApiConsts::FillUrl(UNFOLLOW_USER, {userId}), std::move(caller));
}

// Without an executor the call ends here: no request is made and the caller hears nothing. Without
// a receiver pool the request still goes out, with no receiver.
void UserFollowInteractor::Send(RequestId id, std::string url, CallbackRef<IInteractorCallback> caller)
{
    callback = std::move(caller);
    if (!Core::apiExecutor) {
        return;
    }
    Core::apiExecutor->DoGet(static_cast<int>(id), std::move(url), ExecutorCallback(),
        Core::DataReceiverPool ? Core::DataReceiverPool->UserFollowDataReceiver : nullptr, true);
}
