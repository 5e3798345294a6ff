/*
 * Places colliders on a GUI canvas and asks the physics queries which of them a box or circle
 * overlaps. Each collider takes its place and scale from its RectTransform, and its layer number
 * from a name registered in PhysicsLayers. A query filters by layer mask, writes pointers into a
 * buffer the caller owns and returns how many it wrote. The last test is separate: it checks the
 * order of child objects, without the fixture.
 */
#include "../gui/GuiFixture.h"

#include "platform/gui/RectTransform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsLayers.h"

#include <array>
#include <string>

using namespace platform;
using physics::Collider2D;
using physics::Physics2D;
using physics::PhysicsLayers;

namespace {

class OverlapQueryTest : public gui::GuiFixture {
protected:
    // Layer names live in static state shared by all tests; without the reset, numbers given out
    // in one test would carry over into the next.
    void TearDown() override { PhysicsLayers::Reset(); }

    // A 100 x 100 box whose middle is at (x, y) on the screen.
    Collider2D& Box(
        const std::string& name, float x, float y, const char* layer, Collider2D::Shape shape = Collider2D::Shape::BOX)
    {
        // Centered takes offsets from the middle of the screen, here (540, 960), so x = 200
        // becomes -340.
        auto root = Build(
            gui::ui::Screen("Canvas " + name, {gui::ui::Box(name, gui::ui::Centered(100, 100, x - 540, y - 960))}));
        auto& collider = root->Find(name)->AddComponent<Collider2D>();
        collider.shape = shape;
        // Half the side of the box, so that a circle just fits inside it; the box shape is placed
        // the same way.
        collider.radius = 50.0f;
        collider.layer = PhysicsLayers::NameToLayer(layer);
        return collider;
    }

    // A query overwrites only the slots it fills, so read no further than the count it returned;
    // later slots may still hold pointers from an earlier query.
    std::array<Collider2D*, 4> hits{};
};

TEST_F(OverlapQueryTest, LayersAreNumberedByNameAndMasksSelectThem)
{
    const int plates = PhysicsLayers::NameToLayer("Plates");
    const int areas = PhysicsLayers::NameToLayer("Areas");
    EXPECT_NE(plates, areas);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Plates"), plates);
    EXPECT_EQ(PhysicsLayers::LayerToName(areas), "Areas");
    const auto mask = PhysicsLayers::GetMask({"Areas"});
    EXPECT_TRUE(PhysicsLayers::InMask(areas, mask));
    EXPECT_FALSE(PhysicsLayers::InMask(plates, mask));
    // An invalid layer number belongs to no mask, not even ALL.
    EXPECT_FALSE(PhysicsLayers::InMask(-1, PhysicsLayers::ALL));
}

TEST_F(OverlapQueryTest, BoxAndCircleQueriesFindWhatTheyTouchOnTheMaskedLayersOnly)
{
    // Near covers 150 to 250 on both axes. OtherLayer covers 170 to 270 across, so the queries
    // below would hit it too if the mask did not leave it out.
    Collider2D& near = Box("Near", 200, 200, "Plates");
    Box("Far", 600, 200, "Plates");
    Collider2D& other = Box("OtherLayer", 220, 200, "Areas");
    Collider2D& round = Box("Round", 200, 330, "Plates", Collider2D::Shape::CIRCLE);
    const auto plates = PhysicsLayers::GetMask({"Plates"});

    struct Case {
        const char* name;
        math::Vec2 centre;
        math::Vec2 size;
        std::vector<Collider2D*> expected;
    };
    // The second box starts at x = 270 - 20 = 250, exactly where Near ends: a shared edge is no
    // overlap. The third reaches down to y = 282, past the circle's top at 280. The nearest corner
    // of the last, (240, 370), lies 40 off the circle's centre on both axes, a distance of about
    // 56.6 against a radius of 50.
    const std::vector<Case> cases{
        {"overlapping one box", {260, 200}, {40, 40}, {&near}},
        {"edges only touching", {270, 200}, {40, 40}, {}},
        {"reaching the circle", {200, 250}, {20, 64}, {&near, &round}},
        {"inside the circle's box, beside its rim", {245, 375}, {10, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int found = Physics2D::OverlapBoxNonAlloc(c.centre, c.size, plates, hits);
        EXPECT_EQ(std::vector<Collider2D*>(hits.begin(), hits.begin() + found), c.expected);
    }
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({200, 200}, 10, PhysicsLayers::GetMask({"Areas"}), hits), 1);
    EXPECT_EQ(hits[0], &other);
}

TEST_F(OverlapQueryTest, TheBufferCapsTheResultsAndDisabledCollidersAreNotFound)
{
    Collider2D& first = Box("A", 200, 200, "Plates");
    Collider2D& second = Box("B", 210, 200, "Plates");
    Box("C", 220, 200, "Plates");
    std::array<Collider2D*, 2> two{};
    // All three boxes overlap this query, but the span has two slots: the search stops at its size
    // and the first two created are reported.
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({210, 200}, {10, 10}, PhysicsLayers::ALL, two), 2);
    EXPECT_EQ(two[0], &first);
    EXPECT_EQ(two[1], &second);
    // Two ways to drop out of queries: the component is disabled, or its whole object is inactive.
    // Only C is left.
    first.SetEnabled(false);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({210, 200}, {10, 10}, PhysicsLayers::ALL, hits), 1);
}

TEST_F(OverlapQueryTest, AColliderScalesAndMovesWithItsRectangle)
{
    Collider2D& box = Box("Scaled", 200, 200, "Plates");
    auto rect = box.GetComponent<gui::RectTransform>();
    rect->SetLocalScale({2.0f, 2.0f});
    box.offset = {10, 0};
    // No size has been set yet, so the collider takes the rectangle's 100 and scales it to 200.
    EXPECT_FLOAT_EQ(box.WorldSize().x, 200.0f);
    // Scaled about its pivot in the middle: the offset doubles too.
    EXPECT_FLOAT_EQ(box.WorldCenter().x, 220.0f);
    // A size of its own replaces the rectangle's but is still scaled: 20 * 2 = 40.
    box.size = {40, 20};
    EXPECT_FLOAT_EQ(box.WorldSize().y, 40.0f);
}

TEST(SiblingOrder, MovingAChildKeepsTheOthersInOrder)
{
    engine::Application app;
    auto root = engine::GameObject::Create("Root");
    for (const char* name : {"A", "B", "C", "D"}) root->CreateChild(name);
    auto order = [&] {
        std::string names;
        for (std::size_t i = 0; i < root->ChildCount(); ++i) names += root->GetChild(i)->Name();
        return names;
    };
    root->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(order(), "BCDA");
    // The index is the place after the move: A leaves the end and lands at 1, pushing A's
    // followers along.
    root->GetChild(3)->SetSiblingIndex(1);
    EXPECT_EQ(order(), "BACD");
    root->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(order(), "CBAD");
    // An index past the end is clamped to the last place.
    root->GetChild(0)->SetSiblingIndex(99);
    EXPECT_EQ(order(), "BADC");
    EXPECT_EQ(root->Find("A")->GetSiblingIndex(), 1);
    // An object without a parent reports 0.
    EXPECT_EQ(root->GetSiblingIndex(), 0);
}

} // namespace
