#pragma once

namespace platform::engine {
class SceneManager;
class Template;
} // namespace platform::engine

// The developers' tools of a development build: "Debug Scene" with its menu, the log window and
// the button that opens the scene. In the production build Register adds nothing and the open
// button removes itself.
class DebugScene {
public:
    static void Register(platform::engine::SceneManager& scenes);

    static platform::engine::Template DebugMenu();
    static platform::engine::Template LogWindowTemplate();
    static constexpr float OPEN_BUTTON_SIZE = 90.0f;
    // The open button's lower edge, as a fraction of the screen's height from the bottom.
    static constexpr float OPEN_BUTTON_ANCHOR_Y = 0.3f;

    // A small button on the left edge (LoadDebugScene) that opens "Debug Scene"; it is named "Open".
    static platform::engine::Template OpenButton();
};
