/*
 * Builds a comparison line from two texts or two amounts; each constructor leaves the other pair
 * empty or zero, and both set the row type by which tables choose a template.
 */
#include "server/squadtables/TeamCompareTableRowData.h"

#include <utility>

TeamCompareTableRowData::TeamCompareTableRowData(
    std::string key, std::string currentTeamText, std::string otherTeamText)
    : LabelLocalizationKey(std::move(key)),
      CurrentTeamTextData(std::move(currentTeamText)),
      OtherTeamTextData(std::move(otherTeamText))
{
    rowType = TableRowType::TeamCompareTableRowData;
}

TeamCompareTableRowData::TeamCompareTableRowData(std::string key, float currentTeamValue, float otherTeamValue)
    : LabelLocalizationKey(std::move(key)), CurrentTeamValueData(currentTeamValue), OtherTeamValueData(otherTeamValue)
{
    rowType = TableRowType::TeamCompareTableRowData;
}
