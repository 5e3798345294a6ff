#pragma once

namespace platform::engine {
class Node;
class Template;
} // namespace platform::engine
namespace platform::gui {
struct RectSpec;
}

// The player card and the fold-out name editor, for the screens that show one player.
class PlayerCardTemplates {
public:
    // Part names, from the editor panel's root.
    static constexpr const char* NAME_EDITOR = "NameEditor";
    static constexpr const char* EDIT_BUTTON = "Edit";
    static constexpr const char* EDITOR = "Editor";
    // The panel's height folded and unfolded.
    static constexpr float EDITOR_FOLDED_HEIGHT = 110;
    static constexpr float EDITOR_UNFOLDED_HEIGHT = 560;

    // A card with every part of BasePlayerController.
    static platform::engine::Node Card(const char* name, const platform::gui::RectSpec& rect);
    // The editor panel for a parent of EDITOR_UNFOLDED_HEIGHT: folded to its edit button at the
    // parent's top; unfolded, the three inputs with cancel and accept.
    static platform::engine::Template NameEditor();
};
