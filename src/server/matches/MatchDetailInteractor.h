#pragma once

#include "core/api/BaseInteractor.h"

#include <string>

class MatchModel;

// The two match requests: one match's full record, and the user's club and manager records after
// a match; MatchDataReceiver applies both answers.
class MatchDetailInteractor : public BaseInteractor {
public:
    enum class RequestId : int { GET_MATCH_DETAIL = 0, AFTER_MATCH_UPDATE = 1 };
    using Caller = CallbackRef<IInteractorCallback>;

    MatchDetailInteractor();

    // Every call asks the server again: nothing is cached.
    void FetchMatchDetail(const MatchModel& match, Caller caller);
    // `caller` may be empty: the answer is applied all the same.
    void FetchAfterMatchUpdate(Caller caller);

    const std::string GET_MATCH_DETAIL;
    const std::string AFTER_MATCH_UPDATE;
};
