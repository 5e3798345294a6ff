/*
 * Declares the shared tooltip component that a ContextInfoOpener reaches through
 * Core::contextInfo, handing over its own rectangle as the opener. ContextInfoTemplates puts it on
 * the root of the bubble's tree and sets its border offset and sounds there. Text arrives either
 * as a localization key or ready to show, together with a size class that BoxWidth turns into a
 * width.
 */
#pragma once

#include "core/sound/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/math/Vec2.h"
#include "ui/backkey/IDismissable.h"

#include <memory>
#include <string>

namespace platform::gui {
class CanvasGroup;
class LayoutElement;
class RectTransform;
} // namespace platform::gui

namespace platform::tween {
class Sequence;
}

class TextLocalizator;

// The shared tooltip bubble: a text box with its shadow and a diamond pointer, placed above or
// below the control that opened it, kept inside the screen's sides, popping in with a bounce.
class ContextInfoBehaviour : public platform::engine::Component, public IDismissable {
public:
    // A ContextInfoOpener starts out with UNDEFINED, so one left unset gets the 300-wide box.
    enum class InfoSize : int { UNDEFINED = 0, SMALL = 1, MEDIUM = 2, LARGE = 3 };
    static constexpr float SMALL_WIDTH = 300.0f;
    static constexpr float MEDIUM_WIDTH = 500.0f;
    static constexpr float LARGE_WIDTH = 900.0f;
    // Any other value, UNDEFINED included, gets the small box.
    static float BoxWidth(InfoSize boxWidth);

    // The bubble's template raises this to 20; the zero holds only for a component created without
    // it.
    float screenBorderOffset = 0.0f;
    float shadowOffset = 4.0f;
    float pointerOffset = 30.0f;
    platform::engine::Ref<platform::gui::RectTransform> boxShadow;
    platform::engine::Ref<platform::gui::RectTransform> boxRect;
    platform::engine::Ref<platform::gui::RectTransform> diamondTransform;
    platform::engine::Ref<TextLocalizator> txtLoc;
    platform::engine::Ref<platform::gui::RectTransform> dummyObject;
    Sound appearSound;
    Sound dismissSound;
    platform::engine::Ref<platform::gui::LayoutElement> boxLayoutElement;
    platform::engine::Ref<platform::gui::CanvasGroup> canvasGroup;
    platform::math::Vec2 screenCenter{};
    float screenWidth = 0.0f;
    std::shared_ptr<platform::tween::Sequence> appear;
    float scale = 0.0f;
    bool forceAppearAbove = false;

    void OpenContextInfo(platform::gui::RectTransform& opener, const std::string& localizationKey, InfoSize boxWidth);
    // Takes the finished text instead of a key, for messages put together at run time.
    void OpenNotLocalizedContextInfo(platform::gui::RectTransform& opener, const std::string& text, InfoSize boxWidth);
    void OpenContextInfo(platform::gui::RectTransform& opener);

    void OnBackgroundClick();
    void Dismiss() override;
    bool CanDismissNow() override;
    virtual void SaveContextInfoComponentInCore();

    void SetScreenMeasures();
    void UpdateScale();
    void ScaleBoxShadow(float x, float y, float z);
    void OnTweenRewinded();
    void InitAppearTween();

protected:
    void Awake() override;

private:
    // Both routines take the opener as a Ref by value: a coroutine keeps its own copy of such a
    // parameter across suspensions, where a reference parameter could outlive what it refers to.
    platform::engine::Routine CalculateBoxPosition(
        platform::engine::Ref<platform::gui::RectTransform> opener, InfoSize boxWidth);
    platform::engine::Routine ComputeBox(platform::engine::Ref<platform::gui::RectTransform> opener, InfoSize boxWidth);
    void FindParts();
    void PlaySound(const Sound& sound);
};
