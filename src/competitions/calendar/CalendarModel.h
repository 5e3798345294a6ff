#pragma once

#include <memory>
#include <string>
#include <vector>

class MatchModel;

// The user's club calendar, kept in kick-off order. Matches is the club record's own list, shared
// rather than copied, and may be absent when the record had no "calendar". Dates are compared in
// server time, except HasNextMatchNear, which compares local times.
class CalendarModel {
public:
    using MatchList = std::vector<std::shared_ptr<MatchModel>>;

    explicit CalendarModel(std::shared_ptr<MatchList> matches);

    std::shared_ptr<MatchList> Matches;

    // The tutorial's scripted match, shared by every calendar; unset until its file has been read.
    static inline std::shared_ptr<MatchModel> tutorialMatch;

    // Reads "tutorial_match_model.json" of "Tutorial Live Match" into tutorialMatch.
    static void RetrieveTutorialMatch();
    // The tutorial match kicks off when it is read, with the user's club at home.
    static void SetTurorialMatch(std::string tutorialMatchJson);
    std::shared_ptr<MatchModel> GetTutorialMatch() const { return tutorialMatch; }
    // Not finished and kicking off at or after server now, in calendar order.
    MatchList GetFutureMatches() const;
    // The first match not over that has not yet left its live window; during the tutorial's match
    // steps, the tutorial match (none before its file has been read).
    std::shared_ptr<MatchModel> GetNextMatchToBePlayed() const;
    // The latest finished match already kicked off.
    std::shared_ptr<MatchModel> GetLastMatchPlayed() const;
    bool HasNextMatchNear() const;
    // Replaces the entry of the same match in place; a match not held changes nothing.
    void UpdateMatch(std::shared_ptr<MatchModel> matchModel);
    // The first entry with the same Id and CompetitionType, or -1.
    int FindMatchIndex(const MatchModel& matchModel) const;
    // Adds a match not held yet and sorts again; a calendar without a list starts one.
    void InsertMatch(std::shared_ptr<MatchModel> newMatch);

private:
    void Sort();
};
