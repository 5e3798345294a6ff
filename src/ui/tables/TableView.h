#pragma once

#include "core/text/LocalizationKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Alignment.h"
#include "platform/gui/IRecyclingListDataSource.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "ui/tables/TableCellViewTemplatesDictionary.h"
#include "ui/tables/TableRowData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gui {
class RecyclingList;
}

class TableRowView;

// A list of row data shown by the recycling list: only the rows on screen have views, made from
// the template of each row's type.
class TableView : public platform::engine::Component, public platform::gui::IRecyclingListDataSource {
public:
    using Rows = std::vector<std::shared_ptr<TableRowData>>;

    // A column of the header: its caption, its width and the column it sorts by.
    struct TableHeaderElement {
        LocalizationKey localizationKeyToUse;
        float width = 0.0f;
        TableRowData::SortType sortingBy = TableRowData::SortType::NOTHING;
    };

    // The header's look, for templates that draw one.
    bool header = false;
    int headerHeight = 0;
    platform::math::Vec2 headerElementsPadding{};
    std::string headerLeftBackground;
    std::string headerBackground;
    std::string headerRightBackground;
    std::string headerTextFont;
    platform::gui::Alignment headerTextAlignment = platform::gui::Alignment::MIDDLE_CENTER;
    platform::render::Color headerTextColor = platform::render::WHITE;
    platform::math::Vec2 headerTextPadding{};
    int headerTextSize = 40;
    std::vector<TableHeaderElement> columns;

    bool sortAtStart = false;
    TableCellViewTemplatesDictionary cellViewTemplates;
    std::optional<Rows> TableData;
    // The recycling list on this object when empty.
    platform::engine::Ref<platform::gui::RecyclingList> scroller;
    TableRowData::SortType currentSortingBy = TableRowData::SortType::NOTHING;
    bool sortingAscending = true;

    void GenerateContent(Rows newData);
    // At the end for -1, else before row `atIndex`; shows the end, sorts nothing.
    void AppendContent(Rows newData, int atIndex);
    void ClearAll();
    // A header's action: the same column again reverses the direction; another keeps it.
    void SortList(TableRowData::SortType sortBy);
    void SortList(TableRowData::SortType sortBy, bool ascending);
    void JumpTo(const TableRowData& data);
    void JumpToIndex(int index);
    void RefreshList();
    void InternalSort();

    int GetNumberOfCells(platform::gui::RecyclingList& list) override;
    float GetCellViewSize(platform::gui::RecyclingList& list, int dataIndex) override;
    platform::gui::RecyclingCellView* GetCellView(
        platform::gui::RecyclingList& list, int dataIndex, int cellIndex) override;

    // The views of the rows on screen, top first.
    std::vector<platform::engine::Ref<TableRowView>> RowViews() const;

protected:
    void Awake() override;

private:
    bool BindScroller();
    void Reload(float scrollPositionFactor);

    bool bound = false;
};
