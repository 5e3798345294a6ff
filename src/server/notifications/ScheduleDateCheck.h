#pragma once

#include "core/time/DateTime.h"

#include <optional>
#include <string>

// What a schedule trigger asks before it hands a server date to the timed-event service: a date
// that was never given (or did not read) and one too far ahead would hold an entry that never
// fires; a date no later than the one that last fired would fetch the same answer again and
// again. Each refusal is logged under the trigger's name.
class ScheduleDateCheck {
public:
    // Beyond this the date is taken for a server fault, not a plan.
    static constexpr int MAX_DAYS_AHEAD = 366;

    explicit ScheduleDateCheck(std::string triggerName);

    bool Accept(DateTime at);
    // The scheduled date came: a later schedule must be after it.
    void Fired();

private:
    std::string triggerName;
    std::optional<DateTime> scheduled;
    std::optional<DateTime> fired;
};
