/*
 * Builds UI objects from code: an object is created under a parent, given a rectangle, and then an
 * image or a label. The rectangle helpers all end in the plain AddLayoutRect, which adds the
 * component, and differ in the anchors and offsets they set on it. Each helper adds a new
 * component on every call and returns a reference to it for further set-up.
 */
#include "core/util/SceneObjectExtensions.h"

#include "core/text/TextLocalizator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"

using platform::gui::RectTransform;
using platform::math::Vec2;

// A null parent leaves the object without one.
platform::engine::Ref<platform::engine::GameObject> SceneObjectExtensions::CreateEmptyObject(
    const std::string& name, platform::engine::GameObject* parent)
{
    auto object = platform::engine::GameObject::Create(name);
    if (parent != nullptr) {
        object->SetParent(parent);
    }
    return object;
}

RectTransform& SceneObjectExtensions::AddLayoutRect(platform::engine::GameObject& obj)
{
    auto& rect = obj.AddComponent<RectTransform>();
    rect.SetLocalScale({1.0F, 1.0F});
    return rect;
}

RectTransform& SceneObjectExtensions::AddLayoutRect(
    platform::engine::GameObject& obj, float minX, float maxX, float minY, float maxY, Vec2 offsetMin, Vec2 offsetMax)
{
    auto& rect = AddLayoutRect(obj);
    // Anchors are fractions of the parent's size, and the offsets are distances from them. Anchors
    // 0 and 1 with zero offsets fill that axis.
    rect.SetAnchorMin({minX, minY});
    rect.SetAnchorMax({maxX, maxY});
    rect.SetOffsetMax(offsetMax);
    rect.SetOffsetMin(offsetMin);
    return rect;
}

RectTransform& SceneObjectExtensions::AddFullHeightLayoutRect(
    platform::engine::GameObject& obj, float minX, float maxX, Vec2 offsetMin, Vec2 offsetMax)
{
    // Anchors 0 and 1 on y stretch the rectangle over the parent's height.
    return AddLayoutRect(obj, minX, maxX, 0.0F, 1.0F, offsetMin, offsetMax);
}

RectTransform& SceneObjectExtensions::AddFullWidthLayoutRect(
    platform::engine::GameObject& obj, float height, Vec2 offsetMin, Vec2 offsetMax)
{
    auto& rect = AddLayoutRect(obj);
    // Both y anchors sit on the parent's top edge, so the height does not depend on the parent's.
    rect.SetAnchorMin({0.0F, 1.0F});
    rect.SetAnchorMax({1.0F, 1.0F});
    // With the pivot on the top edge, a later change of height about the pivot grows downward.
    rect.SetPivot({0.5F, 1.0F});
    rect.SetOffsetMax(offsetMax);
    // The lower edge lies `height` below the top: 80 with zero offsets gives -80 against 0 for the
    // upper edge. Giving both offsets a y of -10 moves the strip down by 10 and keeps its height.
    rect.SetOffsetMin({offsetMin.x, offsetMin.y - height});
    return rect;
}

RectTransform& SceneObjectExtensions::AddFullScreenRectTranform(
    platform::engine::GameObject& obj, Vec2 offsetMin, Vec2 offsetMax)
{
    return AddLayoutRect(obj, 0.0F, 1.0F, 0.0F, 1.0F, offsetMin, offsetMax);
}

platform::gui::Image& SceneObjectExtensions::AddImage(platform::engine::GameObject& obj, const std::string& sprite)
{
    return obj.AddComponent<platform::gui::Image>(sprite);
}

platform::gui::Label& SceneObjectExtensions::AddText(platform::engine::GameObject& obj, platform::render::Color color,
    platform::gui::Alignment alignement, float fontSize, const std::string& localizationKey)
{
    auto& label = obj.AddComponent<platform::gui::Label>();
    // Markup in the text is shown as written instead of being interpreted.
    label.richText = false;
    label.color = color;
    label.alignment = alignement;
    label.fontSize = fontSize;
    // Touches go through to whatever lies behind the text.
    label.raycastTarget = false;
    // An empty key adds no localizator and sets no text, which leaves the text to the caller.
    // Otherwise the key itself is also set as the label's text.
    if (!localizationKey.empty()) {
        obj.AddComponent<TextLocalizator>(LocalizationKey(localizationKey));
        label.SetText(localizationKey);
    }
    return label;
}
