#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class MatchModel;

// Applies the answer of a friendly match: the new match joins the club's calendar.
class CalendarDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    // Inserts the match (once per id and competition type), arms the next-match trigger again
    // for the next match to be played and announces the calendar; nothing without a match.
    static bool InsertCreatedMatch(const std::shared_ptr<MatchModel>& match);
};
