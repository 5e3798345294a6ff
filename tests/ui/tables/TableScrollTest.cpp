#include "TableFixture.h"

#include "platform/gui/EventSystem.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::engine::Instantiate;
using platform::math::Vec2;
using namespace tabletest;

namespace {

// A thousand rows of three kinds and two heights under a finger on a manual clock.
class TableScrollTest : public UiFixture {
protected:
    static constexpr int ROWS = 1000;
    static constexpr float SHORTEST = 91.0f;

    void SetUp() override
    {
        UiFixture::SetUp();
        Instantiate(TableScreen());
        platform::gui::LayoutRebuilder::RebuildAll();
        table = &driver.Part<TableView>("Screen/Table");
        TableView::Rows rows;
        for (int i = 0; i < ROWS; ++i) {
            if (i % 40 == 0) {
                rows.push_back(std::make_shared<TextLineSeparatorTableRowData>("team_field_bench"));
            } else {
                rows.push_back(
                    std::make_shared<PlayerLikeRow>("row" + std::to_string(i), i, 0, i % 3 ? 91.0f : 140.0f));
            }
        }
        table->GenerateContent(rows);
        Frame();
    }

    platform::gui::RecyclingList& List() const { return *table->scroller; }

    float TopOf(int index) const
    {
        float top = 0.0f;
        for (int i = 0; i < index; ++i) top += (*table->TableData)[i]->GetHeight();
        return top;
    }

    // Moves the finger by `by` over `frames` frames, then lifts it.
    void Drag(Vec2 by, int frames)
    {
        const Vec2 from{540, 900};
        events->PointerDown(0, from);
        for (int i = 1; i <= frames; ++i) {
            events->PointerMove(0, from + by * (float(i) / float(frames)));
            Frame();
        }
        events->PointerUp(0, from + by);
    }

    // No more views than fit on the screen, one more above and below and two kept for reuse;
    // each bound view draws its own row where that row lies, and together they cover the screen.
    void ExpectViewsDrawTheirRows()
    {
        const auto& list = List();
        const int fit = static_cast<int>(std::ceil(list.ViewportHeight() / SHORTEST)) + 1;
        EXPECT_LE(list.ViewCount(), fit + 4);
        EXPECT_LE(driver.Get("Screen/Table/Viewport/Content").ChildCount(), static_cast<std::size_t>(fit + 4));
        const auto views = table->RowViews();
        ASSERT_FALSE(views.empty());
        const platform::math::Rect screen = driver.Rect("Screen/Table/Viewport");
        float highest = -1e9f;
        float lowest = 1e9f;
        int previous = views.front()->CellIndex() - 1;
        for (const auto& view : views) {
            const int index = view->CellIndex();
            SCOPED_TRACE(index);
            EXPECT_EQ(index, previous + 1);
            previous = index;
            ASSERT_GE(index, 0);
            ASSERT_LT(index, ROWS);
            const auto& row = (*table->TableData)[index];
            EXPECT_EQ(view->rowData, row);
            const platform::math::Rect rect = driver.Rect(view->GetGameObject());
            EXPECT_NEAR(rect.Max().y, screen.Max().y + list.ScrollPosition() - TopOf(index), 0.01f);
            EXPECT_NEAR(rect.height, row->GetHeight(), 0.01f);
            if (auto* player = dynamic_cast<PlayerLikeRow*>(row.get())) {
                EXPECT_EQ(Shown(*view), player->name + "  " + std::to_string(player->quality));
            }
            highest = std::max(highest, rect.Max().y);
            lowest = std::min(lowest, rect.Min().y);
        }
        if (views.front()->CellIndex() > 0 || list.ScrollPosition() >= 0.0f) {
            EXPECT_GE(highest, screen.Max().y);
        }
        if (views.back()->CellIndex() < ROWS - 1) {
            EXPECT_LE(lowest, screen.Min().y);
        }
    }

    TableView* table = nullptr;
};

TEST_F(TableScrollTest, DraggingAndFlingingKeepsFewViewsEachDrawingItsOwnRow)
{
    ExpectViewsDrawTheirRows();

    // A slow drag moves the rows with the finger.
    Drag({0, 600}, 30);
    EXPECT_NEAR(List().ScrollPosition(), 600.0f, 25.0f);
    ExpectViewsDrawTheirRows();

    // Fast flings glide on after the finger lifts and slow to a stop.
    for (int fling = 0; fling < 5; ++fling) {
        Drag({0, 900}, 3);
        const float released = List().ScrollPosition();
        Frame();
        ExpectViewsDrawTheirRows();
        Advance(0.2);
        EXPECT_GT(List().ScrollPosition(), released + 100.0f) << "fling " << fling << " glides";
        ExpectViewsDrawTheirRows();
    }
    Advance(5.0);
    const float settled = List().ScrollPosition();
    Advance(1.0);
    EXPECT_FLOAT_EQ(List().ScrollPosition(), settled);
    EXPECT_GT(settled, 5000.0f);
    ExpectViewsDrawTheirRows();

    table->JumpToIndex(700);
    EXPECT_FLOAT_EQ(List().ScrollPosition(), TopOf(700));
    Frame();
    ExpectViewsDrawTheirRows();
    EXPECT_EQ(Shown(*table->RowViews()[1]), "row700  700");

    // Back up in flings to the very start.
    for (int fling = 0; fling < 60 && List().ScrollPosition() > 0.0f; ++fling) {
        Drag({0, -1200}, 3);
        Advance(0.5);
        ExpectViewsDrawTheirRows();
    }
    Advance(3.0);
    // Within the float error of a content some hundred thousand units tall.
    EXPECT_NEAR(List().ScrollPosition(), 0.0f, 0.01f);
    ExpectViewsDrawTheirRows();
}

TEST_F(TableScrollTest, PullingPastAnEndStretchesAndSpringsBack)
{
    const Vec2 from{540, 900};
    events->PointerDown(0, from);
    for (int i = 1; i <= 10; ++i) {
        events->PointerMove(0, from + Vec2{0, -40.0f * float(i)});
        Frame();
    }
    // Pulled down 400 at the top: the rows follow less than the finger.
    EXPECT_LT(List().ScrollPosition(), -50.0f);
    EXPECT_GT(List().ScrollPosition(), -400.0f);
    ExpectViewsDrawTheirRows();
    events->PointerUp(0, from + Vec2{0, -400});
    Advance(1.0);
    EXPECT_NEAR(List().ScrollPosition(), 0.0f, 0.5f);

    table->JumpToIndex(ROWS - 1);
    const float end = List().ScrollPosition();
    EXPECT_FLOAT_EQ(end, List().ContentHeight() - List().ViewportHeight());
    Drag({0, 2000}, 4);
    Advance(2.0);
    EXPECT_NEAR(List().ScrollPosition(), end, 0.5f);
    ExpectViewsDrawTheirRows();
    EXPECT_EQ(table->RowViews().back()->CellIndex(), ROWS - 1);
}

} // namespace
