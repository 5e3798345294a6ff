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
    // A small corner button (LoadDebugScene) that opens "Debug Scene".
    static platform::engine::Template OpenButton();
};
