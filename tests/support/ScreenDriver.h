#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::engine {
class Application;
}

namespace testsupport {

// A part that is not there, not shown or under something else. Thrown, so the test stops at the
// step that could not be done and reports it, instead of failing further on.
class PartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "A/B/C" from its pieces, for paths made of a template's part-name constants.
std::string PartPath(std::initializer_list<std::string_view> pieces);

// Drives the screens as a player does. A part is named by its path of child names from a root
// of any loaded scene ("ConfirmationPopup/Window/Buttons/Accept"), or from a given object; of
// several roots of one name the newest one shown counts, of several children of one name
// "Row[1]" is the second. Touches go through the event system and its hit testing where the
// part shows, after the layout pass a frame would run, so a part that is hidden, covered or not
// interactable does not get them. Whatever cannot be done throws PartError naming the path and
// what stands near it.
class ScreenDriver {
public:
    explicit ScreenDriver(platform::engine::Application& app) : app(app) {}

    // For set-ups without a scene's input: a root "EventSystem" in the active scene that takes
    // the touches, unless one does already.
    static void AddEventSystem();

    bool Exists(std::string_view path) const;
    platform::engine::GameObject& Get(std::string_view path) const;
    platform::engine::GameObject& Get(const platform::engine::GameObject& from, std::string_view path) const;
    platform::engine::GameObject& Get(const platform::engine::Component& from, std::string_view path) const
    {
        return Get(from.GetGameObject(), path);
    }
    template <typename T>
    T& Part(std::string_view path) const
    {
        return Has<T>(Get(path), path);
    }
    template <typename T>
    T& Part(const platform::engine::GameObject& from, std::string_view path) const
    {
        return Has<T>(Get(from, path), path);
    }
    template <typename T>
    T& Part(const platform::engine::Component& from, std::string_view path) const
    {
        return Has<T>(Get(from, path), path);
    }

    // Reading: the text of the label at the part (or the first shown one below it); shown (active,
    // not faded out, with an area on the screen); interactable (shown, and its control takes
    // input); its rectangle on the screen (pixels from the bottom left).
    std::string Text(std::string_view path) const;
    bool Visible(std::string_view path) const;
    bool Interactable(std::string_view path) const;
    platform::math::Rect Rect(std::string_view path) const;
    static std::string Text(const platform::engine::GameObject& part);
    static bool Visible(const platform::engine::GameObject& part);
    static bool Interactable(const platform::engine::GameObject& part);
    static platform::math::Rect Rect(const platform::engine::GameObject& part);

    // A press and a release on the part: at its middle, or where it shows when something else lies
    // over its middle. Throws when it is not shown or when a touch anywhere on it would land on
    // something that is neither the part, inside it nor around it.
    void Tap(std::string_view path);
    void Tap(const platform::engine::GameObject& from, std::string_view path);
    void Tap(const platform::engine::GameObject& part);
    // The object of a control the test holds.
    void Tap(const platform::engine::Component& part) { Tap(part.GetGameObject()); }
    void Tap(const platform::engine::Component& from, std::string_view path) { Tap(from.GetGameObject(), path); }
    // Runs frames of 1/60 s until the part is shown whole (its fade-in done), as a player waits
    // for a popup to appear; throws when it is not within `frames`. Then taps it.
    void WaitUntilShown(const platform::engine::GameObject& part, int frames = 120);
    void TapOnceShown(const platform::engine::GameObject& part);
    void TapOnceShown(const platform::engine::Component& part) { TapOnceShown(part.GetGameObject()); }
    // A press and a release at a point of the screen, wherever it lands.
    void TapAt(platform::math::Vec2 point);
    // Presses the part's middle, moves by `by` in `steps` moves and releases there.
    void Drag(std::string_view path, platform::math::Vec2 by, int steps = 8);
    // One finger's steps for gestures a tap or a drag does not cover (a press held on the clock,
    // a second finger): each through the event system like the window's pointer. The middle of
    // the part where a touch lands on it.
    void PressAt(platform::math::Vec2 point, int pointerId = 0) const { Press(point, pointerId); }
    void MoveTo(platform::math::Vec2 point, int pointerId = 0) const { Move(point, pointerId); }
    void ReleaseAt(platform::math::Vec2 point, int pointerId = 0) const { Release(point, pointerId); }
    platform::math::Vec2 TouchPointOf(const platform::engine::GameObject& part) const;
    // Taps the input field to focus it and types the text one character at a time.
    void Type(std::string_view path, std::string_view text);
    void Type(const platform::engine::Component& from, std::string_view path, std::string_view text);
    void Backspace();
    void Submit();
    void PressBack();

    // The nearest part of the path that exists and what lies below it, for messages.
    std::string Near(std::string_view path) const;
    static std::string PathOf(const platform::engine::GameObject& object);

private:
    template <typename T>
    static T& Has(platform::engine::GameObject& object, std::string_view path)
    {
        auto component = object.GetComponent<T>();
        if (!component) throw PartError("part \"" + std::string(path) + "\" has no such component");
        return *component;
    }
    platform::engine::Ref<platform::engine::GameObject> Find(std::string_view path) const;
    platform::math::Vec2 TouchPoint(const platform::engine::GameObject& part, std::string_view path) const;
    void TypeInto(platform::engine::GameObject& part, std::string_view path, std::string_view text);
    void Press(platform::math::Vec2 point, int pointerId = 0) const;
    void Move(platform::math::Vec2 point, int pointerId = 0) const;
    void Release(platform::math::Vec2 point, int pointerId = 0) const;

    platform::engine::Application& app;
};

} // namespace testsupport
