#pragma once

#include "core/api/IDataReceiver.h"

// Reads the following list and the search result as lists of clubs and announces them; the
// follow and unfollow answers carry nothing it reads. An unreadable list announces nothing.
class UserFollowDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;
};
