/*
 * Tags row data with its kind. A table uses the value both to look up the row's template and as
 * the number it hands the recycling list when asking for a view.
 */
#pragma once

// One value per row-data class; the row's constructor sets it.
enum class TableRowType : int {
    // Stays on a row whose constructor sets no type.
    UNDEFINED = 0,
    HeaderTableRowData = 1,
    LiveMatchEventTimeTableRowData = 2,
    MatchEventTableRowData = 3,
    MatchPlayerRatingTableRowData = 4,
    MatchTableRowData = 5,
    NotificationMessageTableRowData = 6,
    PlayerAlignementTableRowData = 7,
    PlayerScoreTableRowData = 8,
    PlayerTableRowData = 9,
    QuickFriendlyMatchTableRowData = 10,
    QuickTrainingTableRowData = 11,
    SecondCoachTrainingInfoTableRowData = 12,
    SinglePlayerAuctionTableRowData = 13,
    SingleTextTableRowData = 14,
    StandingTeamTableRowData = 15,
    TeamCompareTableRowData = 16,
    // Set by TextLineSeparatorTableRowData; the two names differ.
    TextLineSeparatorTableData = 17,
    TrainedPlayerTableRowData = 18,
    TrainingCardTableRowData = 19,
    UserSearchTableRowData = 20,
};
