/*
 * Keeps the newest log lines in a numbered queue under one mutex. A reader passes the last number
 * it saw to Since and gets copies of what came later.
 */
#include "core/log/LogHistory.h"

#include <deque>
#include <mutex>

namespace {

std::mutex historyMutex;
std::deque<LogHistory::Line> history;
// Clear leaves this running, so a reader's remembered number stays valid afterwards.
std::uint64_t lastNumber = 0;

// Cut at a character boundary, so a long line stays valid UTF-8.
std::string_view Bounded(std::string_view text)
{
    if (text.size() <= LogHistory::MAX_LINE_BYTES) return text;
    // If a three-byte character fills bytes 1999 to 2001, byte 2000 is a continuation byte; the
    // cut steps back to 1999 and drops the whole character.
    std::size_t end = LogHistory::MAX_LINE_BYTES;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

} // namespace

void LogHistory::Add(Kind kind, std::string_view text)
{
    const std::lock_guard lock(historyMutex);
    history.push_back(Line{++lastNumber, kind, std::string(Bounded(text))});
    if (history.size() > CAPACITY) history.pop_front();
}

std::vector<LogHistory::Line> LogHistory::Since(std::uint64_t number)
{
    const std::lock_guard lock(historyMutex);
    std::vector<Line> lines;
    for (const Line& line : history) {
        if (line.number > number) lines.push_back(line);
    }
    return lines;
}

void LogHistory::Clear()
{
    const std::lock_guard lock(historyMutex);
    history.clear();
}
