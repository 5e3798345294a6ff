#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Image;
class RectTransform;
} // namespace platform::gui

// A level as a row of whole pictures (one object per level, each showing that many stars) and a
// partly filled star placed after the shown one.
class ImageByNumberSelector : public platform::engine::Component {
public:
    std::vector<platform::engine::Ref<platform::engine::GameObject>> levelImages;
    int maxLevel = 100;
    platform::engine::Ref<platform::engine::GameObject> finalFilledStarContent;
    platform::engine::Ref<platform::gui::Image> finalFilledStarImage;
    std::vector<platform::engine::Ref<platform::gui::RectTransform>> levelImagesRects;
    platform::engine::Ref<platform::gui::RectTransform> fillImageContentRect;
    bool initialized = false;

    void SetLevel(float level);
    void ShowImage(int index);
    void ShowFinalFilledImage(float percent);
    virtual void UpdateFinalFillsedStarContent(int index);

protected:
    void Awake() override;
    virtual void OnCreated();
};
