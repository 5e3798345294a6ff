/*
 * Finds parts of the scenes by slash-separated paths and works them through the current
 * EventSystem with pointer, text and key events. A path is walked child by child from a root or a
 * given object. Find returns an empty Ref for a missing part, while Get throws a PartError that
 * tells how far the path got. A tap looks for a point where a raycast really reaches the part,
 * then sends a press and a release there. Touches need a current EventSystem, and typing goes
 * through a tap that must focus the field.
 */
#include "ScreenDriver.h"

#include "FramePump.h"

#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/InputEvent.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Selectable.h"
#include "platform/gui/Utf8.h"

#include <chrono>
#include <vector>

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::gui::EventSystem;
using platform::gui::InputEvent;
using platform::math::Vec2;

namespace testsupport {

namespace {

// The persistent scene's roots come last, so among shown roots of one name Find prefers them.
// Entries may be empty Refs, which the callers skip.
std::vector<Ref<GameObject>> Roots(platform::engine::Application& app)
{
    auto& scenes = app.GetSceneManager();
    std::vector<Ref<GameObject>> roots;
    for (std::size_t at = 0; at < scenes.SceneCount(); ++at) {
        for (const auto& root : scenes.GetSceneAt(at).GetRootGameObjects()) roots.push_back(root);
    }
    for (const auto& root : scenes.PersistentScene().GetRootGameObjects()) roots.push_back(root);
    return roots;
}

// "A/B/C" gives "A" here and "B/C" from BelowFirst; a path without a slash is its own first name.
std::string_view FirstName(std::string_view path)
{
    return path.substr(0, path.find('/'));
}

std::string_view BelowFirst(std::string_view path)
{
    const auto slash = path.find('/');
    // The empty view is what ends the loops that walk a path.
    return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
}

// One step of a path: a child by name, or "Name[2]" for the third child of that name (rows of a
// list share theirs).
Ref<GameObject> Child(const GameObject& parent, std::string_view step)
{
    std::size_t index = 0;
    if (const auto open = step.find('['); open != std::string_view::npos && step.back() == ']') {
        // For "Row[2]" the bracket is at 3 and the size is 6, so one character, "2", is taken.
        // Anything that is not a number makes stoul throw.
        const auto digits = step.substr(open + 1, step.size() - open - 2);
        index = std::stoul(std::string(digits));
        step = step.substr(0, open);
    }
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        auto child = parent.GetChild(i);
        // The index drops only on a child of the right name, as the tests before it cut the
        // expression short. "Row[2]" passes two rows and returns the third; inactive children
        // count too.
        if (child && child->Name() == step && index-- == 0) return child;
    }
    return {};
}

// An empty path gives `from` itself, and the first missing step gives an empty Ref.
Ref<GameObject> Below(const GameObject& from, std::string_view path)
{
    Ref<GameObject> at(const_cast<GameObject*>(&from));
    while (at && !path.empty()) {
        at = Child(*at, FirstName(path));
        path = BelowFirst(path);
    }
    return at;
}

// "Name", or "Name (inactive)", for each child.
std::string Children(const GameObject& object)
{
    if (object.ChildCount() == 0) return "no children";
    std::string names;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const auto child = object.GetChild(i);
        if (!child) continue;
        if (!names.empty()) names += ", ";
        names += "\"" + child->Name() + "\"" + (child->ActiveSelf() ? "" : " (inactive)");
    }
    return "children " + names;
}

// The nearest part of `path` below `from` that exists, and what is below it.
std::string NearBelow(const GameObject& from, std::string_view path)
{
    const GameObject* reached = &from;
    std::string walked = ScreenDriver::PathOf(from);
    while (!path.empty()) {
        // Takes the same steps as Below but keeps the last object that was there. If "Panel"
        // exists without an "Ok", the path "Panel/Ok" reports the children of the panel.
        const auto next = Child(*reached, FirstName(path));
        if (!next) break;
        reached = next.Get();
        walked += "/" + next->Name();
        path = BelowFirst(path);
    }
    return "\"" + walked + "\" has " + Children(*reached);
}

// An object counts as within itself; a null object is within nothing.
bool Within(const GameObject* object, const GameObject& ancestor)
{
    for (; object != nullptr; object = object->Parent().Get()) {
        if (object == &ancestor) return true;
    }
    return false;
}

} // namespace

std::string PartPath(std::initializer_list<std::string_view> pieces)
{
    std::string path;
    for (std::string_view piece : pieces) {
        // Skipping empty pieces keeps double slashes out: "Root", "" and "Ok" join to "Root/Ok".
        if (piece.empty()) continue;
        if (!path.empty()) path += '/';
        path += piece;
    }
    return path;
}

void ScreenDriver::AddEventSystem()
{
    // Does nothing when there is a current event system already, so it can be called again.
    if (EventSystem::Current() == nullptr) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

std::string ScreenDriver::PathOf(const GameObject& object)
{
    std::string path = object.Name();
    // Built from the part upwards. Siblings that share a name get the same path, as no index is
    // added.
    for (auto parent = object.Parent(); parent; parent = parent->Parent()) path = parent->Name() + "/" + path;
    return path;
}

Ref<GameObject> ScreenDriver::Find(std::string_view path) const
{
    // The newest shown root of the name wins; a hidden one only when none is shown.
    Ref<GameObject> found;
    bool foundShown = false;
    for (const auto& root : Roots(app)) {
        if (!root || root->Name() != FirstName(path)) continue;
        auto part = Below(*root, BelowFirst(path));
        // A root of the right name without the part does not end the search; another of that name
        // may have it.
        if (!part) continue;
        // This is about the root only; the part found may itself be hidden.
        const bool shown = root->ActiveInHierarchy();
        if (!foundShown || shown) {
            found = part;
            foundShown = shown;
        }
    }
    return found;
}

bool ScreenDriver::Exists(std::string_view path) const
{
    return bool(Find(path));
}

GameObject& ScreenDriver::Get(std::string_view path) const
{
    if (auto part = Find(path)) return *part;
    throw PartError("no part \"" + std::string(path) + "\": " + Near(path));
}

GameObject& ScreenDriver::Get(const GameObject& from, std::string_view path) const
{
    if (auto part = Below(from, path)) return *part;
    throw PartError("no part \"" + std::string(path) + "\" below \"" + PathOf(from) + "\": " + NearBelow(from, path));
}

// Explains a failed Find for the error text: the first shown root of the name is described, else
// the last hidden one, else all roots are listed by name.
std::string ScreenDriver::Near(std::string_view path) const
{
    std::string fallback;
    for (const auto& root : Roots(app)) {
        if (!root || root->Name() != FirstName(path)) continue;
        std::string near = NearBelow(*root, BelowFirst(path));
        if (root->ActiveInHierarchy()) return near;
        fallback = near;
    }
    if (!fallback.empty()) return fallback;
    std::string names;
    for (const auto& root : Roots(app)) {
        if (!root) continue;
        if (!names.empty()) names += ", ";
        names += "\"" + root->Name() + "\"";
    }
    return "the roots are " + (names.empty() ? std::string("none") : names);
}

std::string ScreenDriver::Text(const GameObject& part)
{
    // The part's own label goes before one of its children, so a button can be asked for its
    // caption directly.
    if (auto label = part.GetComponent<platform::gui::Label>()) return label->Text();
    if (auto label = part.GetComponentInChildren<platform::gui::Label>()) return label->Text();
    throw PartError("part \"" + PathOf(part) + "\" shows no text: it has " + Children(part));
}

std::string ScreenDriver::Text(std::string_view path) const
{
    return Text(Get(path));
}

platform::math::Rect ScreenDriver::Rect(const GameObject& part)
{
    // Pending layout changes are applied first; otherwise the rectangle could be the one from
    // before them.
    platform::gui::LayoutRebuilder::RebuildAll();
    const auto rect = part.GetComponent<platform::gui::RectTransform>();
    if (!rect) throw PartError("part \"" + PathOf(part) + "\" has no rectangle");
    return rect->WorldRect();
}

platform::math::Rect ScreenDriver::Rect(std::string_view path) const
{
    return Rect(Get(path));
}

// A part counts as visible when it is active, not fully transparent and overlaps the screen. It
// may still be covered by another; TouchPoint finds that out.
bool ScreenDriver::Visible(const GameObject& part)
{
    if (!part.ActiveInHierarchy() || platform::gui::CanvasGroup::On(part).alpha <= 0.0f) return false;
    // Checked before Rect, which would throw for a part without a rectangle.
    if (!part.GetComponent<platform::gui::RectTransform>()) return false;
    const auto screen = platform::gui::Screen::Size();
    return !Rect(part).Intersect({0, 0, screen.x, screen.y}).Empty();
}

bool ScreenDriver::Visible(std::string_view path) const
{
    const auto part = Find(path);
    return part && Visible(*part);
}

bool ScreenDriver::Interactable(const GameObject& part)
{
    const auto control = part.GetComponent<platform::gui::Selectable>();
    // Visible alone is not enough: the control must be on the part itself, enabled and accepting
    // input.
    return Visible(part) && control && control->IsActiveAndEnabled() && control->IsInteractable();
}

bool ScreenDriver::Interactable(std::string_view path) const
{
    const auto part = Find(path);
    return part && Interactable(*part);
}

// `path` serves the error messages only. The checks run from the plainest cause to the rarest, so
// the message names the first thing that keeps a touch away.
Vec2 ScreenDriver::TouchPoint(const GameObject& part, std::string_view path) const
{
    if (!part.ActiveInHierarchy()) throw PartError("part \"" + std::string(path) + "\" is not active");
    if (!Visible(part)) throw PartError("part \"" + std::string(path) + "\" is not shown on the screen");
    if (EventSystem::Current() == nullptr) throw PartError("no event system takes touches");
    const auto screen = platform::gui::Screen::Size();
    // Cut to the screen, so a part that is half outside is touched in its shown half: on a 1080
    // wide screen, one from x 1000 to 1200 has its middle at 1040.
    const platform::math::Rect shown = Rect(part).Intersect({0, 0, screen.x, screen.y});
    // A finger lands on whatever is drawn on top: the middle when the part is seen there, else
    // the first place of a grid over it that is (a background behind a window).
    auto reaches = [&part](Vec2 point) {
        const auto hit = EventSystem::Raycast(point);
        // The hit may be a child, such as the label on a button, or an ancestor that takes the
        // touch for a part which takes none itself.
        return hit && (Within(hit.Get(), part) || Within(&part, *hit));
    };
    const Vec2 middle = shown.Center();
    if (reaches(middle)) return middle;
    constexpr int GRID = 8;
    for (int row = 0; row < GRID; ++row) {
        for (int column = 0; column < GRID; ++column) {
            // Points are the centres of 8 by 8 cells, which keeps them off the edges: for a width
            // of 800 they lie 50, 150 and so on up to 750 from the left.
            const Vec2 point{shown.x + shown.width * (float(column) + 0.5f) / GRID,
                shown.y + shown.height * (float(row) + 0.5f) / GRID};
            if (reaches(point)) return point;
        }
    }
    // No place was reached, so the middle is cast once more to name what lies over the part.
    const auto hit = EventSystem::Raycast(middle);
    if (!hit) throw PartError("a touch on \"" + std::string(path) + "\" lands on nothing");
    throw PartError("part \"" + std::string(path) + "\" is covered by \"" + PathOf(*hit) + "\"");
}

// Sends the event as it is, without looking for a part or bringing the layout up to date. A
// gesture made of Press, Move and Release keeps one `pointerId` throughout.
void ScreenDriver::Press(Vec2 point, int pointerId) const
{
    InputEvent event;
    event.type = InputEvent::Type::POINTER_DOWN;
    event.pointerId = pointerId;
    event.position = point;
    EventSystem::Dispatch(event);
}

void ScreenDriver::Move(Vec2 point, int pointerId) const
{
    InputEvent event;
    event.type = InputEvent::Type::POINTER_MOVE;
    event.pointerId = pointerId;
    event.position = point;
    EventSystem::Dispatch(event);
}

void ScreenDriver::Release(Vec2 point, int pointerId) const
{
    InputEvent event;
    event.type = InputEvent::Type::POINTER_UP;
    event.pointerId = pointerId;
    event.position = point;
    EventSystem::Dispatch(event);
}

void ScreenDriver::Tap(const GameObject& part)
{
    // Worked out once before the press, so the release lands on the same spot even if the press
    // moves the part or removes it.
    const Vec2 point = TouchPoint(part, PathOf(part));
    Press(point);
    Release(point);
}

Vec2 ScreenDriver::TouchPointOf(const GameObject& part) const
{
    return TouchPoint(part, PathOf(part));
}

void ScreenDriver::Tap(std::string_view path)
{
    const Vec2 point = TouchPoint(Get(path), path);
    Press(point);
    Release(point);
}

void ScreenDriver::Tap(const GameObject& from, std::string_view path)
{
    Tap(Get(from, path));
}

void ScreenDriver::WaitUntilShown(const GameObject& part, int frames)
{
    // Held by a Ref because the frames run below may destroy the part, after which the plain
    // reference must not be used.
    const Ref<GameObject> watched(const_cast<GameObject*>(&part));
    // Visible accepts any alpha above 0; asking for 1 as well waits for a fade-in to finish.
    const auto whole
        = [&watched] { return watched && Visible(*watched) && platform::gui::CanvasGroup::On(*watched).alpha >= 1.0f; };
    // Gives up after `frames` frames or 30 s of real time, whichever comes first.
    if (!PumpFramesUntil(app, whole, frames, std::chrono::seconds(30), 1.0f / 60.0f)) {
        throw PartError("part \"" + (watched ? PathOf(*watched) : std::string("(gone)")) + "\" is not shown after "
            + std::to_string(frames) + " frames");
    }
}

void ScreenDriver::TapOnceShown(const GameObject& part)
{
    const Ref<GameObject> watched(const_cast<GameObject*>(&part));
    WaitUntilShown(part);
    // Checked again through the Ref, since frames have run since `part` was passed in.
    if (!watched) throw PartError("the part went while it was awaited");
    Tap(*watched);
}

void ScreenDriver::TapAt(Vec2 point)
{
    if (EventSystem::Current() == nullptr) throw PartError("no event system takes touches");
    // TouchPoint gets this from Rect; a bare point has no part to ask, so the layout is brought up
    // to date here.
    platform::gui::LayoutRebuilder::RebuildAll();
    Press(point);
    Release(point);
}

void ScreenDriver::Drag(std::string_view path, Vec2 by, int steps)
{
    // Only the start has to reach the part; the moves and the release may end anywhere.
    const Vec2 from = TouchPoint(Get(path), path);
    Press(from);
    for (int step = 1; step <= steps; ++step) {
        // With `by` 300 down and 3 steps the moves go to 100, 200 and 300, so the last one is
        // already where the release follows. No frame runs in between.
        const float t = float(step) / float(steps);
        Move({from.x + by.x * t, from.y + by.y * t});
    }
    Release({from.x + by.x, from.y + by.y});
}

void ScreenDriver::Type(const platform::engine::Component& from, std::string_view path, std::string_view text)
{
    TypeInto(Get(from, path), path, text);
}

void ScreenDriver::Type(std::string_view path, std::string_view text)
{
    TypeInto(Get(path), path, text);
}

void ScreenDriver::TypeInto(GameObject& part, std::string_view path, std::string_view text)
{
    if (!part.GetComponent<platform::gui::InputField>()) {
        throw PartError("part \"" + std::string(path) + "\" is no input field");
    }
    Tap(part);
    auto* field = platform::gui::InputField::Focused();
    // The tap may have focused another field or none, and the text would then go astray.
    if (field == nullptr || &field->GetGameObject() != &part) {
        throw PartError("a tap on \"" + std::string(path) + "\" does not focus it");
    }
    // Next moves `at` past one whole character, so one of several bytes goes out as a single
    // event, never split. Nothing is sent to clear the field beforehand.
    for (std::size_t at = 0; at < text.size();) {
        InputEvent event;
        event.type = InputEvent::Type::TEXT;
        platform::gui::Utf8::Append(event.text, platform::gui::Utf8::Next(text, at));
        EventSystem::Dispatch(event);
    }
}

// Names no part, so a field has to be focused first, for example by Type. The same goes for
// Submit.
void ScreenDriver::Backspace()
{
    InputEvent event;
    event.type = InputEvent::Type::BACKSPACE;
    EventSystem::Dispatch(event);
}

void ScreenDriver::Submit()
{
    InputEvent event;
    event.type = InputEvent::Type::SUBMIT;
    EventSystem::Dispatch(event);
}

void ScreenDriver::PressBack()
{
    InputEvent event;
    event.type = InputEvent::Type::BACK_KEY;
    // Without an event system the key would go nowhere, and the test is told so at once.
    if (EventSystem::Current() == nullptr) throw PartError("no event system takes the back key");
    EventSystem::Dispatch(event);
}

} // namespace testsupport
