#pragma once

#include "ui/tables/TableRowData.h"

#include <string>

// One line of the comparison of the user's club with another: a caption and the two clubs'
// values, as texts or as soft-coin amounts.
class TeamCompareTableRowData : public TableRowData {
public:
    static constexpr float HEIGHT = 100.0f;

    TeamCompareTableRowData(std::string key, std::string currentTeamText, std::string otherTeamText);
    TeamCompareTableRowData(std::string key, float currentTeamValue, float otherTeamValue);

    std::string LabelLocalizationKey;
    std::string CurrentTeamTextData;
    std::string OtherTeamTextData;
    float CurrentTeamValueData = 0;
    float OtherTeamValueData = 0;

    float GetHeight() const override { return HEIGHT; }
};
