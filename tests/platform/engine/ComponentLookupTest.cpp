/*
 * Checks that looking up a component by type returns the right sub-object address for exact types,
 * plain bases and virtual bases. Two game objects under one root carry five components with
 * different inheritance shapes, and each lookup is compared with the pointer the compiler computes
 * by static_cast. The lookups run twice and are followed by a destroy.
 */
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

using namespace platform::engine;

namespace {

// Shapes of component types whose base sub-objects sit at other addresses than the component's.
struct Padding {
    virtual ~Padding() = default;
    long bytes[3] = {};
};

class Widget : public Component {};

// Padding comes first, so the Widget part normally starts at a nonzero offset and a lookup that
// reused the component's address unchanged would return a wrong pointer.
class Button : public Padding, public Widget {};
class RadioButton final : public Button {};
class Toggle final : public Widget {};

// With a virtual base the way from Component down to the derived type isn't a fixed offset, and
// static_cast can't make that step, so it has to be resolved at run time.
class Shared : public virtual Component {};
class Diamond final : public Padding, public virtual Shared {};

class Plain final : public Component {};

TEST(ComponentLookup, FindsEachComponentByItsOwnTypeAndItsBases)
{
    Application app;
    auto root = GameObject::Create("Root");
    GameObject& first = root->CreateChild("First");
    GameObject& second = root->CreateChild("Second");
    auto& plain = first.AddComponent<Plain>();
    auto& button = first.AddComponent<Button>();
    auto& diamond = first.AddComponent<Diamond>();
    auto& toggle = second.AddComponent<Toggle>();
    auto& radio = second.AddComponent<RadioButton>();

    // Twice over: the second round answers from what the first learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(first.GetComponent<Plain>().Get(), &plain);
        EXPECT_EQ(first.GetComponent<Button>().Get(), &button);
        EXPECT_EQ(first.GetComponent<Widget>().Get(), static_cast<Widget*>(&button));
        EXPECT_EQ(first.GetComponent<Shared>().Get(), static_cast<Shared*>(&diamond));
        EXPECT_EQ(first.GetComponent<Diamond>().Get(), &diamond);
        EXPECT_FALSE(first.GetComponent<Toggle>());

        EXPECT_EQ(second.GetComponent<Widget>().Get(), static_cast<Widget*>(&toggle));
        EXPECT_EQ(second.GetComponent<Button>().Get(), static_cast<Button*>(&radio));
        EXPECT_FALSE(second.GetComponent<Shared>());
        EXPECT_FALSE(first.GetComponent<RadioButton>());

        EXPECT_EQ(first.GetComponents<Widget>().size(), 1u);
        EXPECT_EQ(first.GetComponents<Component>().size(), 3u);
        // Button, toggle and radio are all Widgets: one on the first child and two on the second.
        EXPECT_EQ(root->GetComponentsInChildren<Widget>().size(), 3u);
        EXPECT_EQ(root->GetComponentsInChildren<Button>().size(), 2u);
    }

    // No frame is run after this, so the checks show that a destroyed component drops out of
    // lookups at once.
    Object::Destroy(button);
    EXPECT_FALSE(first.GetComponent<Widget>());
    EXPECT_EQ(first.GetComponents<Component>().size(), 2u);
}

} // namespace
