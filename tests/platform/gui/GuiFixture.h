/*
 * Base for GUI tests that turns a node tree into live, laid-out objects and feeds synthetic
 * pointer input straight to one event system. A test calls Build first, so that there is something
 * to hit, then Tap or Drag, and Frame where an effect needs time to pass.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Ui.h"

namespace platform::gui {

// A portrait screen at the reference size, so canvas units are screen pixels; an event system
// and a manual clock.
class GuiFixture : public ::testing::Test {
protected:
    GuiFixture()
    {
        Screen::SetSize({1080, 1920});
        system = engine::GameObject::Create("EventSystem");
        events = &system->AddComponent<EventSystem>();
    }

    engine::Ref<engine::GameObject> Build(const engine::Node& tree)
    {
        auto root = engine::Instantiate(engine::Template(tree));
        LayoutRebuilder::RebuildAll();
        return root;
    }

    void Frame() { app.RunFrame(1.0f / 60.0f); }

    void Tap(math::Vec2 at, int pointer = 0)
    {
        events->PointerDown(pointer, at);
        events->PointerUp(pointer, at);
    }

    void Drag(math::Vec2 from, math::Vec2 to, int steps = 4, int pointer = 0)
    {
        events->PointerDown(pointer, from);
        // Moves end exactly on the target: from x 0 to 100 in 4 steps they visit 25, 50, 75 and
        // 100.
        for (int i = 1; i <= steps; ++i) events->PointerMove(pointer, from + (to - from) * (float(i) / float(steps)));
        events->PointerUp(pointer, to);
    }

    // Declared first, so it is destroyed after the object reference below it.
    engine::Application app;
    engine::Ref<engine::GameObject> system;
    EventSystem* events = nullptr;
};

} // namespace platform::gui
