#pragma once

#include "core/api/BaseInteractor.h"

#include <string>

// Finding other managers, and following and unfollowing them. Every request is a GET with the
// sign-in token; the answers go to UserFollowDataReceiver.
class UserFollowInteractor : public BaseInteractor {
public:
    enum class RequestId { GET_FOLLOWING_USERS = 0, SEARCH_USER = 1, FOLLOW_USER = 2, UNFOLLOW_USER = 3 };

    UserFollowInteractor();

    void GetFollowingUsers(CallbackRef<IInteractorCallback> caller);
    // The text travels as one percent-encoded value: "&" or "=" in it add no parameter.
    void SearchUser(const std::string& search, CallbackRef<IInteractorCallback> caller);
    void FollowUser(const std::string& userId, CallbackRef<IInteractorCallback> caller = {});
    void UnfollowUser(const std::string& userId, CallbackRef<IInteractorCallback> caller = {});

    const std::string GET_FOLLOWING_USERS;
    const std::string SEARCH_USER;
    const std::string FOLLOW_USER;
    const std::string UNFOLLOW_USER;

private:
    void Send(RequestId id, std::string url, CallbackRef<IInteractorCallback> caller);
};
