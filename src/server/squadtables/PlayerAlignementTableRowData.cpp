/*
 * Orders line-up rows by group first and by the chosen column second, and places players around
 * the separator rows. Group turns the field position into 0, 1 or 2, and CompareData settles
 * differing groups itself, leaving equal ones to the base class.
 */
#include "server/squadtables/PlayerAlignementTableRowData.h"

#include "squad/models/PlayerModel.h"
#include "ui/tables/TextLineSeparatorTableRowData.h"

#include <typeinfo>

namespace {

// 0 on the pitch, 1 on the bench, 2 not called.
int Group(const PlayerModel& player)
{
    switch (player.CurrentPositionInField) {
    case PlayerModel::PlayerPosition::BENCH:
        return 1;
    case PlayerModel::PlayerPosition::NOT_CALLED:
        return 2;
    default:
        return 0;
    }
}

} // namespace

PlayerAlignementTableRowData::PlayerAlignementTableRowData(std::shared_ptr<::PlayerModel> player)
    : PlayerTableRowData(std::move(player))
{
    // The base constructor has already set its own row type, so this must come after it.
    rowType = TableRowType::PlayerAlignementTableRowData;
}

int PlayerAlignementTableRowData::CompareData(const TableRowData& other, SortType sortBy, bool descending) const
{
    if (!PlayerModel) return 0;
    const int group = Group(*PlayerModel);
    // The exact type is checked, which also makes the static_cast valid.
    if (typeid(other) == typeid(PlayerAlignementTableRowData)) {
        const auto& row = static_cast<const PlayerAlignementTableRowData&>(other);
        if (!row.PlayerModel) return 0;
        const int otherGroup = Group(*row.PlayerModel);
        // `descending` is ignored here: a pitch player against a bench player gives -1 in both
        // directions. Only the order inside a group is reversed.
        if (group != otherGroup) return group < otherGroup ? -1 : 1;
        return PlayerTableRowData::CompareData(other, sortBy, descending);
    }
    if (typeid(other) == typeid(TextLineSeparatorTableRowData)) {
        const std::string& key = static_cast<const TextLineSeparatorTableRowData&>(other).LocalizationKey;
        // The formation heading precedes every player. A bench player gives 1 against the bench
        // heading but -1 against the not-called one; a pitch player gives -1 against both.
        if (key == "team_field_formation") return 1;
        if (group == 2) return 1;
        if (group == 1) return key == "team_field_bench" ? 1 : -1;
        return -1;
    }
    return 0;
}

int PlayerAlignementTableRowData::CompareSeparatorWithThis(const std::string& separatorKey) const
{
    // A subclass is another kind of row.
    if (typeid(*this) != typeid(PlayerAlignementTableRowData) || !PlayerModel) return 0;
    switch (PlayerModel->CurrentPositionInField) {
    case PlayerModel::PlayerPosition::BENCH:
        return separatorKey == "team_field_bench" ? -1 : 1;
    case PlayerModel::PlayerPosition::NOT_CALLED:
        return -1;
    default:
        return 1;
    }
}
