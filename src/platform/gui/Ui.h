#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/gui/Alignment.h"
#include "platform/gui/RectSpec.h"
#include "platform/render/Color.h"

// Builders of the common widgets as declared nodes, so a screen template reads like its
// outline:
//
//   const engine::Template popup = ui::Screen("Popup", {
//       ui::Panel("Window", ui::Centered(900, 600), render::Color::Rgb(0x203040), {
//           ui::Text("Title", ui::TopBand(100), "Settings", 48),
//           ui::Column("Options", ui::Stretch(40, 40, 40, 120), 20, {
//               ui::ToggleNode("Music", ui::Size(0, 80), "Music"),
//               ui::ButtonNode("Close", ui::Size(0, 90), "Close"),
//           }),
//       }),
//   });
//
// Each widget finds its parts by these child names when its references are empty, and so do
// controllers (ui::Part<Label>(root, "Window/Title")).
namespace platform::gui::ui {

using Children = std::initializer_list<engine::Node>;

// Placements.
RectSpec Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
RectSpec Centered(float width, float height, float x = 0, float y = 0);
// Anchored at one of nine points of the parent (pivot there too), moved by x and y.
RectSpec At(Alignment where, float width, float height, float x = 0, float y = 0);
RectSpec TopBand(float height, float inset = 0);
RectSpec BottomBand(float height, float inset = 0);
// For children of layout groups, which place them: only the size counts.
RectSpec Size(float width, float height);
// Tells the layout group above the size this child asks for (negative: no wish).
engine::Node Preferred(engine::Node node, float width, float height);

// Widgets.
engine::Node Screen(std::string name, Children children, int sortOrder = 0);
engine::Node Box(std::string name, const RectSpec& rect, Children children = {});
engine::Node Panel(std::string name, const RectSpec& rect, render::Color color, Children children = {});
engine::Node Picture(std::string name, const RectSpec& rect, std::string sprite, render::Color tint = render::WHITE);
engine::Node Text(std::string name, const RectSpec& rect, std::string text, float size = 32,
    render::Color color = render::WHITE, Alignment alignment = Alignment::MIDDLE_CENTER);
engine::Node ButtonNode(std::string name, const RectSpec& rect, std::string label,
    render::Color color = render::Color::Rgb(0x2E7D32), Children children = {});
engine::Node ToggleNode(std::string name, const RectSpec& rect, std::string label);
engine::Node SliderNode(std::string name, const RectSpec& rect);
engine::Node InputNode(std::string name, const RectSpec& rect, std::string placeholder);
// A caption "Label", an "Arrow" pointing down and the inactive list "Template" that every open
// clones; `dressList` adds to that list before it is kept.
engine::Node DropdownNode(
    std::string name, const RectSpec& rect, const std::function<void(engine::Node& list)>& dressList = {});
// A dropdown's arrow pointing down, a picture so that it can turn.
engine::Node DropdownArrow(const RectSpec& rect, render::Color color);
inline constexpr const char* DROPDOWN_ARROW_SPRITE = "dropdown_arrow";
engine::Node Row(std::string name, const RectSpec& rect, float spacing, Children children);
engine::Node Column(std::string name, const RectSpec& rect, float spacing, Children children);
// A clamped vertical scroll view whose content is a column growing with its rows.
engine::Node ScrollColumn(std::string name, const RectSpec& rect, float spacing, Children rows);
// A vertical recycling list: it glides on after a fling and springs back at its ends; its rows
// come from a data source.
engine::Node RecyclingColumn(std::string name, const RectSpec& rect, float spacing);

// The last name of a part's path ("Window/Buttons/Accept" gives "Accept"), so a template names
// a child by the same path constant its controller and its tests find it by.
std::string Leaf(std::string_view path);

// A component on the object at `path` below `root` (its child names joined by '/').
template <typename T>
engine::Ref<T> Part(const engine::GameObject& root, std::string_view path)
{
    auto object = root.Find(path);
    return object ? object->GetComponent<T>() : engine::Ref<T>();
}

} // namespace platform::gui::ui
