/*
 * Checks that drags handed to one relay component move a list and a pager, and that the list stays
 * put until the two have been assigned. SetUp builds both scrollers side by side, keeps raw
 * pointers to them and adds the relay to mainScene. Relay then plays a whole drag, with a begin,
 * five moves and an end, straight into the relay, so the result does not depend on which object
 * lies under the pointer.
 */
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/PointerEventData.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Ui.h"
#include "squad/dragging/AssignDragPropagationReference.h"
#include "squad/dragging/DragPropagationReference.h"

#include <gtest/gtest.h>

namespace ui = platform::gui::ui;
using platform::math::Vec2;

namespace {

// A vertical list and a pager side by side; the relay reaches them wherever the drag starts.
class DragRelayTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        auto root = platform::engine::Instantiate(platform::engine::Template(ui::Screen("Screens",
            {ui::ScrollColumn("List", ui::Stretch(0, 0, 540, 0), 0,
                 {ui::Preferred(ui::Box("A", ui::Size(0, 1500)), -1, 1500),
                     ui::Preferred(ui::Box("B", ui::Size(0, 1500)), -1, 1500)}),
                ui::Box("Pager", ui::Stretch(540, 0, 0, 0),
                    {ui::Box(
                        "Pages", ui::Stretch(), {ui::Box("One", ui::Stretch()), ui::Box("Two", ui::Stretch())})})})));
        auto pagerObject = root->Find("Pager");
        pager = &pagerObject->AddComponent<platform::gui::HorizontalScrollSnap>();
        pager->content = root->Find("Pager/Pages")->GetComponent<platform::gui::RectTransform>();
        list = root->Find("List")->GetComponent<platform::gui::ScrollView>().Get();
        relay = &mainScene->AddComponent<DragPropagationReference>();
        // The layout has to run before a drag is tried, since the two boxes of height 1500 are
        // what give the list something to scroll.
        platform::gui::LayoutRebuilder::RebuildAll();
        Advance(0.1);
    }

    // A drag from (x, y) by `by`, handed to the relay alone.
    void Relay(Vec2 from, Vec2 by)
    {
        platform::gui::PointerEventData pointer;
        pointer.pressPosition = from;
        // The begin event already lies a fifth of the way along, while pressPosition stays at the
        // start. A drag of 400 begins at 80, and the first move repeats that point before the
        // others go on to 160, 240, 320 and 400.
        pointer.position = {from.x + by.x * 0.2f, from.y + by.y * 0.2f};
        relay->OnBeginDrag(pointer);
        for (int step = 1; step <= 5; ++step) {
            pointer.position = {from.x + by.x * float(step) / 5.0f, from.y + by.y * float(step) / 5.0f};
            relay->OnDrag(pointer);
        }
        relay->OnEndDrag(pointer);
    }

    Vec2 ListAt() const { return list->content->AnchoredPosition(); }

    platform::gui::HorizontalScrollSnap* pager = nullptr;
    platform::gui::ScrollView* list = nullptr;
    DragPropagationReference* relay = nullptr;
};

TEST_F(DragRelayTest, TheRelayReachesTheAssignedScrollerAndPagerAndNothingWithoutThem)
{
    EXPECT_EQ(Core::dragPropagationReference.Get(), relay);
    const Vec2 before = ListAt();
    Relay({270, 900}, {0, 400});
    EXPECT_EQ(ListAt(), before) << "nothing is assigned yet";

    auto& assigner = mainScene->AddComponent<AssignDragPropagationReference>();
    assigner.scrollView = list;
    assigner.horizontalPager = pager;
    // Both fields are filled before this call, because this is the step that hands them to the
    // relay.
    assigner.SetReferencesToDragPropagator();
    Relay({270, 900}, {0, 400});
    EXPECT_NE(ListAt(), before) << "the list scrolled";
    Relay({810, 900}, {-400, 0});
    // The page is read after a second of scene time, so that the turn can finish once the drag has
    // ended.
    Advance(1.0);
    EXPECT_EQ(pager->CurrentPage(), 1) << "the pager turned";
}

} // namespace
