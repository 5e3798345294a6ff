/*
 * Declares the steps for building a UI object in code: create it, give it a rectangle, then add
 * what it shows. The returned references belong to components of the given object, so they are
 * valid only as long as those components live.
 */
#pragma once

#include "platform/engine/Ref.h"
#include "platform/gui/Alignment.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"

#include <string>

namespace platform::engine {
class GameObject;
}

namespace platform::gui {
class Image;
class Label;
class RectTransform;
} // namespace platform::gui

// Building UI objects in code.
class SceneObjectExtensions {
public:
    // Only the name and the parent are set; a null parent is allowed.
    static platform::engine::Ref<platform::engine::GameObject> CreateEmptyObject(
        const std::string& name, platform::engine::GameObject* parent);
    // Gives the object a rectangle at scale 1 and leaves anchors and offsets at their defaults.
    static platform::gui::RectTransform& AddLayoutRect(platform::engine::GameObject& obj);
    // The anchors come as an x pair and then a y pair, whereas the offsets come as the lower-left
    // and then the upper-right corner.
    static platform::gui::RectTransform& AddLayoutRect(platform::engine::GameObject& obj, float minX, float maxX,
        float minY, float maxY, platform::math::Vec2 offsetMin, platform::math::Vec2 offsetMax);
    // minX and maxX are fractions of the parent's width; the height is the parent's, adjusted by
    // the offsets.
    static platform::gui::RectTransform& AddFullHeightLayoutRect(platform::engine::GameObject& obj, float minX,
        float maxX, platform::math::Vec2 offsetMin, platform::math::Vec2 offsetMax);
    // A full-width strip of the given height hanging from the top.
    static platform::gui::RectTransform& AddFullWidthLayoutRect(platform::engine::GameObject& obj, float height,
        platform::math::Vec2 offsetMin, platform::math::Vec2 offsetMax);
    // Fills the parent, not necessarily the screen; zero offsets leave no margin.
    static platform::gui::RectTransform& AddFullScreenRectTranform(
        platform::engine::GameObject& obj, platform::math::Vec2 offsetMin, platform::math::Vec2 offsetMax);
    // `sprite` is the name of the picture, handed to the new image.
    static platform::gui::Image& AddImage(platform::engine::GameObject& obj, const std::string& sprite);
    // A plain label that catches no touches; with a key, a localizator shows its translation.
    static platform::gui::Label& AddText(platform::engine::GameObject& obj, platform::render::Color color,
        platform::gui::Alignment alignement, float fontSize, const std::string& localizationKey);
};
