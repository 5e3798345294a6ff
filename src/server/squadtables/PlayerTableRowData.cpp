/*
 * Compares two players by a chosen column for sorting lists. CompareData checks that both rows
 * hold a player, gets the ascending result from ComparePlayerModels and flips its sign for a
 * descending sort. Rows that can't be compared count as equal.
 */
#include "server/squadtables/PlayerTableRowData.h"

#include "platform/device/DeviceCulture.h"
#include "platform/text/Culture.h"
#include "platform/text/TextCollator.h"
#include "squad/models/PlayerModel.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Gives -1, 0 or 1 using only `<`, so there is no subtraction that could overflow: 70 against 82
// gives -1.
template <class T>
int Order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The lowest position value stands for the player: values 5, 2 and 9 give 2. An empty list gives
// 0, since there would be no element to dereference.
int MostDefensive(const PlayerModel& player)
{
    if (player.Positions.empty()) return 0;
    return int(*std::min_element(player.Positions.begin(), player.Positions.end()));
}

// Sorting compares names many times over: one collator per thread, renewed when the culture changes.
int CompareNames(const std::string& a, const std::string& b)
{
    thread_local std::unique_ptr<platform::text::TextCollator> collator;
    thread_local std::string cultureName;
    const platform::text::Culture& culture = platform::device::DeviceCulture::Current();
    // The name is stored beside the collator so that a culture change is noticed at the next
    // comparison on this thread.
    if (!collator || cultureName != culture.Name()) {
        collator = std::make_unique<platform::text::TextCollator>(culture);
        cultureName = culture.Name();
    }
    return collator->Compare(a, b);
}

} // namespace

// Inside this class the member PlayerModel hides the class of the same name, so the type has to be
// written `::PlayerModel`.
PlayerTableRowData::PlayerTableRowData(std::shared_ptr<::PlayerModel> player) : PlayerModel(std::move(player))
{
    rowType = TableRowType::PlayerTableRowData;
    if (PlayerModel) DataID = PlayerModel->Id;
}

int PlayerTableRowData::CompareData(const TableRowData& other, SortType sortBy, bool descending) const
{
    // Subclasses of this row pass the cast too, so they can be compared with it by column.
    const auto* row = dynamic_cast<const PlayerTableRowData*>(&other);
    if (!row || !PlayerModel || !row->PlayerModel) return 0;
    const int result = ComparePlayerModels(*PlayerModel, *row->PlayerModel, sortBy);
    // Equal players stay at 0 in both directions.
    return descending ? -result : result;
}

int PlayerTableRowData::ComparePlayerModels(const ::PlayerModel& a, const ::PlayerModel& b, SortType sortBy)
{
    switch (sortBy) {
    // With no column chosen, the order is the same as by field position.
    case SortType::NOTHING:
    case SortType::POSITION_IN_FIELD:
        return Order(int(a.CurrentPositionInField), int(b.CurrentPositionInField));
    case SortType::NAME:
        return CompareNames(a.Name, b.Name);
    case SortType::ROL:
        return Order(MostDefensive(a), MostDefensive(b));
    case SortType::AGE:
        return Order(a.Age, b.Age);
    case SortType::QUALITY:
        return Order(a.Quality, b.Quality);
    case SortType::PRICE:
        // Hard coins decide first and soft coins only break a tie: 0 hard and 900 soft comes
        // before 1 hard and 0 soft, while at 5 hard each, 100 soft comes before 200.
        if (a.HardCoinPrice != b.HardCoinPrice) return Order(a.HardCoinPrice, b.HardCoinPrice);
        return Order(a.SoftCoinPrice, b.SoftCoinPrice);
    case SortType::CONDITION:
        return Order(a.Condition, b.Condition);
    case SortType::MORAL:
        return Order(a.Moral, b.Moral);
    case SortType::DORSAL:
        return Order(a.Dorsal, b.Dorsal);
    case SortType::FOOT:
        return Order(int(a.DominantFoot), int(b.DominantFoot));
    case SortType::REMAINING_SEASONS:
        return Order(a.ContractExpireYears, b.ContractExpireYears);
    case SortType::SALARY:
        return Order(a.Wage, b.Wage);
    }
    return 0;
}
