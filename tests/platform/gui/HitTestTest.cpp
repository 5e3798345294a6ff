#include "GuiFixture.h"

#include <string>
#include <vector>

#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Mask.h"

namespace platform::gui {
namespace {

using math::Vec2;

class HitTestTest : public GuiFixture {
protected:
    // A button that records its name when clicked.
    engine::Node Clickable(std::string name, const RectSpec& rect)
    {
        engine::Node node = ui::ButtonNode(name, rect, "");
        node.Do([this, name](engine::GameObject& object) {
            object.GetComponent<Button>()->onClick.AddListener(object, [this, name] { clicks.push_back(name); });
        });
        return node;
    }

    std::string HitName(math::Vec2 at)
    {
        auto hit = EventSystem::Raycast(at);
        return hit ? hit->Name() : "";
    }

    std::vector<std::string> clicks;
};

TEST_F(HitTestTest, TopmostTargetWinsThroughGroupsMasksAndCanvasOrder)
{
    engine::Node passThrough = ui::Box("Glass", ui::At(Alignment::LOWER_LEFT, 200, 200, 0, 0));
    passThrough.Add<Image>([](Image& i) { i.raycastTarget = false; });
    engine::Node ghost
        = ui::Box("Ghost", ui::Stretch(), {Clickable("GhostButton", ui::At(Alignment::LOWER_LEFT, 200, 200, 300, 0))});
    ghost.Add<CanvasGroup>([](CanvasGroup& g) { g.blocksRaycasts = false; });
    engine::Node window = ui::Box("Window", ui::At(Alignment::UPPER_LEFT, 300, 300, 0, 0),
        {
            Clickable("Clipped", ui::At(Alignment::UPPER_LEFT, 600, 100, 0, 0)),
        });
    window.Add<Mask>();

    Build(ui::Screen("Back",
        {
            Clickable("Floor", ui::Stretch()),
            Clickable("Under", ui::At(Alignment::LOWER_LEFT, 200, 200, 0, 0)),
            passThrough,
            ghost,
            window,
        }));
    Build(ui::Screen("Front", {Clickable("Popup", ui::At(Alignment::LOWER_RIGHT, 200, 200, 0, 0))}, 5));

    struct Case {
        math::Vec2 at;
        const char* hit;
    };
    const Case cases[] = {
        {{100, 100}, "Under"},    // the image above it is no raycast target
        {{400, 100}, "Floor"},    // the button in a group that lets touches through
        {{100, 1900}, "Clipped"}, // inside the mask
        {{500, 1900}, "Floor"},   // the same button, cut off by the mask
        {{1000, 100}, "Popup"},   // the canvas of higher sort order is on top
        {{540, 960}, "Floor"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitName(c.at), c.hit) << c.at.x << "," << c.at.y;

    // Switching a canvas's hit testing off lets the pointer through to the one below.
    EventSystem::Raycast({1000, 100})->Parent()->GetComponent<Canvas>()->raycasting = false;
    EXPECT_EQ(HitName({1000, 100}), "Floor");
}

TEST_F(HitTestTest, ClicksRespectInteractableAndPointerStaysOnItsTarget)
{
    engine::Node locked
        = ui::Box("Locked", ui::Stretch(), {Clickable("Inner", ui::At(Alignment::LOWER_LEFT, 200, 200))});
    locked.Add<CanvasGroup>([](CanvasGroup& g) { g.interactable = false; });
    auto root = Build(ui::Screen("Canvas",
        {
            Clickable("A", ui::At(Alignment::UPPER_LEFT, 200, 200)),
            Clickable("B", ui::At(Alignment::UPPER_RIGHT, 200, 200)),
            locked,
        }));
    Tap({100, 1820});
    // Pressed on A, released on B: neither clicks.
    events->PointerDown(0, {100, 1820});
    events->PointerUp(0, {1000, 1820});
    // The group makes its button non-interactable; it still catches the touch.
    Tap({100, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(ui::Part<Button>(*root, "Locked/Inner")->IsInteractable());

    ui::Part<Button>(*root, "B")->SetInteractable(false);
    Tap({1000, 1820});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(HitTestTest, MultiTouchSwitchIgnoresSecondFinger)
{
    Build(ui::Screen("Canvas",
        {
            Clickable("A", ui::At(Alignment::UPPER_LEFT, 200, 200)),
            Clickable("B", ui::At(Alignment::UPPER_RIGHT, 200, 200)),
        }));
    EventSystem::SetMultiTouchEnabled(false);
    events->PointerDown(1, {100, 1820});
    Tap({1000, 1820}, 2);
    events->PointerUp(1, {100, 1820});
    EventSystem::SetMultiTouchEnabled(true);
    events->PointerDown(1, {100, 1820});
    Tap({1000, 1820}, 2);
    events->PointerUp(1, {100, 1820});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B", "A"}));
}

} // namespace
} // namespace platform::gui
