#include "GuiFixture.h"

#include <string>
#include <vector>

#include "platform/gui/Button.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/IBeginDragHandler.h"
#include "platform/gui/IDragHandler.h"
#include "platform/gui/IDropHandler.h"
#include "platform/gui/IEndDragHandler.h"
#include "platform/gui/Image.h"
#include "platform/gui/PointerEventData.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollView.h"

namespace platform::gui {
namespace {

using math::Vec2;

std::vector<std::string> journal;

// A plate that follows the pointer while dragged, letting the pointer through to what lies
// below meanwhile.
class Plate : public engine::Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override
    {
        GetComponent<Image>()->raycastTarget = false;
        journal.push_back("begin " + GetGameObject().Name());
    }
    void OnDrag(PointerEventData& pointer) override
    {
        auto rect = GetComponent<RectTransform>();
        rect->SetAnchoredPosition(rect->AnchoredPosition() + pointer.delta);
    }
    void OnEndDrag(PointerEventData&) override
    {
        GetComponent<Image>()->raycastTarget = true;
        journal.push_back("end " + GetGameObject().Name());
    }
};

class Slot : public engine::Component, public IDropHandler {
public:
    void OnDrop(PointerEventData& pointer) override
    {
        journal.push_back("drop " + pointer.pointerDrag->Name() + " on " + GetGameObject().Name());
    }
};

class DragDropTest : public GuiFixture {
protected:
    DragDropTest() { journal.clear(); }

    // A list 400 high of four buttons 200 high each, 400 of them hidden.
    static engine::Node ButtonColumn()
    {
        return ui::ScrollColumn("List", ui::At(Alignment::LOWER_LEFT, 400, 400, 0, 0), 0,
            {
                ui::Preferred(ui::ButtonNode("Row 0", ui::Size(0, 200), "0"), -1, 200),
                ui::Preferred(ui::ButtonNode("Row 1", ui::Size(0, 200), "1"), -1, 200),
                ui::Preferred(ui::ButtonNode("Row 2", ui::Size(0, 200), "2"), -1, 200),
                ui::Preferred(ui::ButtonNode("Row 3", ui::Size(0, 200), "3"), -1, 200),
            });
    }
};

TEST_F(DragDropTest, DraggedPlateLandsOnTheSlotUnderThePointer)
{
    engine::Node plate = ui::Panel("Plate", ui::At(Alignment::LOWER_LEFT, 100, 100, 0, 0), render::WHITE);
    plate.Add<Plate>();
    engine::Node slot = ui::Panel("Bench", ui::At(Alignment::LOWER_LEFT, 200, 200, 500, 500), render::BLACK,
        {
            ui::Panel("Badge", ui::Centered(50, 50), render::WHITE),
        });
    slot.Add<Slot>();
    auto root = Build(ui::Screen("Pitch", {slot, plate}));
    auto rect = ui::Part<RectTransform>(*root, "Plate");

    // Below the threshold nothing drags.
    Drag({50, 50}, {55, 52});
    EXPECT_TRUE(journal.empty());

    // The plate moves with the pointer and is drawn above the slot, yet the drop reaches the
    // slot, through the badge on it.
    Drag({50, 50}, {600, 600});
    EXPECT_EQ(journal, (std::vector<std::string>{"begin Plate", "drop Plate on Bench", "end Plate"}));
    EXPECT_EQ(rect->WorldRect().Center(), (math::Vec2{600, 600}));

    // Dropped over nothing: the drag still ends.
    journal.clear();
    Drag({600, 600}, {1000, 1800});
    EXPECT_EQ(journal, (std::vector<std::string>{"begin Plate", "end Plate"}));
}

TEST_F(DragDropTest, ScrollViewTakesDragsThatStartOnItsButtons)
{
    int clicks = 0;
    std::vector<math::Vec2> positions;
    auto root = Build(ui::Screen("Canvas", {ButtonColumn()}));
    auto scroll = ui::Part<ScrollView>(*root, "List");
    ui::Part<Button>(*root, "List/Viewport/Content/Row 0")->onClick.AddListener(*root, [&] { ++clicks; });
    scroll->onValueChanged.AddListener(scroll, [&](math::Vec2 p) { positions.push_back(p); });
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    Tap({200, 300});
    EXPECT_EQ(clicks, 1);

    // Dragging up by 200 scrolls half of the hidden 400; then it stops at the bottom however
    // far the finger goes.
    Drag({200, 300}, {200, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4);
    Drag({200, 100}, {200, 1500});
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().y, 0.0f, 1e-4);

    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_EQ(ui::Part<RectTransform>(*root, "List/Viewport/Content/Row 0")->WorldRect().Max().y, 400.0f);
}

TEST_F(DragDropTest, ElasticOvershootSpringsBackOnTheClock)
{
    engine::Node list = ui::ScrollColumn("List", ui::At(Alignment::LOWER_LEFT, 400, 400, 0, 0), 0,
        {
            ui::Preferred(ui::Panel("Row 0", ui::Size(0, 300), render::WHITE), -1, 300),
            ui::Preferred(ui::Panel("Row 1", ui::Size(0, 300), render::WHITE), -1, 300),
        });
    auto root = Build(ui::Screen("Canvas", {list}));
    auto scroll = ui::Part<ScrollView>(*root, "List");
    scroll->movementType = ScrollView::MovementType::ELASTIC;
    auto content = ui::Part<RectTransform>(*root, "List/Viewport/Content");

    // Pulled down past the top: it follows, but by less than the finger.
    events->PointerDown(0, {200, 300});
    for (int y = 290; y >= 100; y -= 10) events->PointerMove(0, {200, float(y)});
    float pulled = 400.0f - content->WorldRect().Max().y;
    EXPECT_GT(pulled, 20.0f);
    EXPECT_LT(pulled, 200.0f);
    events->PointerUp(0, {200, 100});

    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(content->WorldRect().Max().y, 400.0f);
}

// A mouse wheel moves the list under the pointer and stops at its ends; a click stays a click.
TEST_F(DragDropTest, AWheelScrollsTheListUnderThePointerWithinItsEnds)
{
    int clicks = 0;
    auto root = Build(ui::Screen("Canvas", {ButtonColumn()}));
    auto scroll = ui::Part<ScrollView>(*root, "List");
    ui::Part<Button>(*root, "List/Viewport/Content/Row 0")->onClick.AddListener(*root, [&] { ++clicks; });
    const auto wheel = [](math::Vec2 at, float up) {
        EventSystem::Dispatch({InputEvent::Type::SCROLL, 0, at, "", {0.0f, up}});
    };

    // Content moves up by 100 of the hidden 400 over a row's button.
    wheel({200, 300}, 100.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-4);
    EXPECT_EQ(clicks, 0);
    // Past the end it stops there, and back past the start too, even when elastic.
    scroll->movementType = ScrollView::MovementType::ELASTIC;
    wheel({200, 300}, 1000.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4);
    wheel({200, 300}, -5000.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4);
    // Outside the list nothing moves.
    wheel({800, 1500}, 100.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4);
    Tap({200, 300});
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace platform::gui
