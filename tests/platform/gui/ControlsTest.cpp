/*
 * Drives the gui controls the way a user would, with taps, drags and typed text, and checks their
 * values, their looks and the listeners they call. Each test builds a small canvas with the ui
 * helpers, finds its parts by path and sends input through the fixture or EventSystem::Dispatch.
 * Coordinates start at the bottom left of a 1080 by 1920 screen, with y going up. State that
 * follows over time, such as a group's effect or a fade, needs Frame() before it is read, and
 * layout needs LayoutRebuilder::RebuildAll() before positions are measured.
 */
#include "GuiFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Dropdown.h"
#include "platform/gui/Image.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScreenKeyboard.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/ToggleGroup.h"

namespace platform::gui {
namespace {

using math::Vec2;

class ControlsTest : public GuiFixture {};

// Taps aim here, so a test need not repeat the layout's numbers.
math::Vec2 CenterOf(const engine::GameObject& root, std::string_view path)
{
    return ui::Part<RectTransform>(root, path)->WorldRect().Center();
}

TEST_F(ControlsTest, ButtonRunsListenersInOrderAndReportsItsLook)
{
    auto root = Build(ui::Screen("Canvas", {ui::ButtonNode("Ok", ui::Centered(300, 100), "OK")}));
    auto button = ui::Part<Button>(*root, "Ok");
    std::vector<std::string> calls;
    std::vector<Selectable::State> looks;
    button->onClick.AddListener(button, [&] { calls.push_back("close"); });
    // The returned id is the handle for removal; taking out the middle listener must leave the
    // order of the other two intact.
    std::size_t second = button->onClick.AddListener(button, [&] { calls.push_back("never"); });
    button->onClick.AddListener(button, [&] { calls.push_back("act"); });
    button->onClick.RemoveListener(second);
    // Attached after the build, so only changes from here on are recorded.
    button->transition = [&](Selectable&, Selectable::State s) { looks.push_back(s); };

    events->PointerDown(0, {540, 960});
    events->PointerUp(0, {540, 960});
    button->SetInteractable(false);
    // On a disabled button the tap must add neither a second "close" and "act" nor another
    // PRESSED.
    Tap({540, 960});
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "act"}));
    EXPECT_EQ(looks,
        (std::vector<Selectable::State>{
            Selectable::State::PRESSED, Selectable::State::NORMAL, Selectable::State::DISABLED}));
}

TEST_F(ControlsTest, AButtonLooksDisabledExactlyWhileAGroupAboveItTakesItsInput)
{
    auto root = Build(ui::Screen("Canvas",
        {
            ui::Box("Outer", ui::Stretch(),
                {ui::Box("Inner", ui::Stretch(), {ui::ButtonNode("Ok", ui::Centered(300, 100), "OK")})}),
            ui::Box("Aside", ui::Stretch()),
        }));
    auto button = ui::Part<Button>(*root, "Outer/Inner/Ok");
    auto& outer = root->Find("Outer")->AddComponent<CanvasGroup>();
    auto& inner = root->Find("Outer/Inner")->AddComponent<CanvasGroup>();
    auto& aside = root->Find("Aside")->AddComponent<CanvasGroup>();
    // Blocks input from the start, yet has no effect on the button until it is moved below this
    // group.
    aside.interactable = false;
    Frame();
    using State = Selectable::State;
    // The steps build on each other: each starts from the state the one before left, so their
    // order matters. By the move under "Aside", for example, the outer group takes no input any
    // more, so DISABLED can only come from the new parent. The last step destroys just the
    // CanvasGroup component, and the button stays in place.
    const struct {
        const char* change;
        std::function<void()> apply;
        State looks;
    } steps[] = {
        {"nothing yet", [] {}, State::NORMAL},
        {"the outer group takes input", [&] { outer.interactable = false; }, State::DISABLED},
        {"the same value again", [&] { outer.interactable = false; }, State::DISABLED},
        {"the inner group ignores the groups above", [&] { inner.ignoreParentGroups = true; }, State::NORMAL},
        {"it heeds them again", [&] { inner.ignoreParentGroups = false; }, State::DISABLED},
        {"the outer group disabled", [&] { outer.SetEnabled(false); }, State::NORMAL},
        {"and enabled", [&] { outer.SetEnabled(true); }, State::DISABLED},
        {"the outer group gives input back", [&] { outer.interactable = true; }, State::NORMAL},
        {"the button moved under another group", [&] { button->GetGameObject().SetParent(root->Find("Aside")); },
            State::DISABLED},
        {"that group destroyed", [&] { engine::Object::Destroy(&aside); }, State::NORMAL},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        // Group changes are judged after a frame, once the button has had its chance to notice
        // them.
        Frame();
        EXPECT_EQ(button->CurrentState(), step.looks);
        EXPECT_EQ(button->IsInteractable(), step.looks != State::DISABLED);
    }
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn)
{
    auto root = Build(ui::Screen("Canvas",
        {
            ui::ToggleNode("A", ui::At(Alignment::UPPER_LEFT, 400, 80), "A"),
            ui::ToggleNode("B", ui::At(Alignment::UPPER_LEFT, 400, 80, 0, -100), "B"),
        }));
    auto& group = root->AddComponent<ToggleGroup>();
    auto a = ui::Part<Toggle>(*root, "A");
    auto b = ui::Part<Toggle>(*root, "B");
    a->SetGroup(&group);
    b->SetGroup(&group);
    std::vector<bool> changesOfA;
    // Ends as {true, false}: A's first tap and B's tap. The second tap on A changes nothing and so
    // must not be reported.
    a->onValueChanged.AddListener(a, [&](bool on) { changesOfA.push_back(on); });

    Tap(CenterOf(*root, "A"));
    EXPECT_TRUE(a->IsOn());
    EXPECT_TRUE(ui::Part<Image>(*root, "A/Background/Checkmark")->Enabled());
    // The one on cannot be tapped off; turning another on turns it off.
    Tap(CenterOf(*root, "A"));
    EXPECT_TRUE(a->IsOn());
    Tap(CenterOf(*root, "B"));
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(ui::Part<Image>(*root, "A/Background/Checkmark")->Enabled());
    // Skips A's listeners but still obeys the group, so B goes off.
    a->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(b->IsOn());
    EXPECT_EQ(changesOfA, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, SliderFollowsThePointerInWholeSteps)
{
    auto root
        = Build(ui::Screen("Canvas", {ui::SliderNode("Volume", ui::At(Alignment::LOWER_LEFT, 1000, 40, 40, 100))}));
    auto slider = ui::Part<Slider>(*root, "Volume");
    // With the range 0 to 10 on a track 1000 wide, one whole step is 100 units.
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.AddListener(slider, [&](float v) { values.push_back(v); });

    // The track starts at x = 40, so this is 330 / 1000 of the range, 3.3, which snaps to 3.
    Tap({40 + 330, 120});
    EXPECT_EQ(slider->Value(), 3.0f);
    // Ends 200 units beyond the right end of the track, where the value must stay at the maximum.
    Drag({370, 120}, {40 + 1000 + 200, 120});
    EXPECT_EQ(slider->Value(), 10.0f);
    EXPECT_EQ(values.front(), 3.0f);
    EXPECT_EQ(values.back(), 10.0f);
    LayoutRebuilder::RebuildAll();
    EXPECT_FLOAT_EQ(ui::Part<RectTransform>(*root, "Volume/Fill Area/Fill")->WorldRect().width, 1000.0f);
    std::size_t told = values.size();
    // The fill still follows, 5 / 10 of 1000 = 500, while the count of reported values stays the
    // same.
    slider->SetValueWithoutNotify(5);
    EXPECT_FLOAT_EQ(ui::Part<RectTransform>(*root, "Volume/Fill Area/Fill")->WorldRect().width, 500.0f);
    EXPECT_EQ(values.size(), told);
}

TEST_F(ControlsTest, InputFieldTypesThroughValidatorsAndKeyboard)
{
    auto root = Build(ui::Screen("Canvas",
        {
            ui::InputNode("Name", ui::At(Alignment::UPPER_LEFT, 600, 100), "Team name"),
            ui::Panel("Elsewhere", ui::At(Alignment::LOWER_LEFT, 100, 100), render::WHITE),
        }));
    auto field = ui::Part<InputField>(*root, "Name");
    // Counts the characters that are kept: "fc 1" uses up two of the five, so three are left for
    // the next text.
    field->filter.characterLimit = 5;
    // Validators run in the order added, each getting the result of the one before. This one
    // raises lower case; it must come first, as the next would reject 'f' outright.
    field->filter.AddValidator(
        [](const std::string&, int, char32_t c) -> char32_t { return c >= U'a' && c <= U'z' ? c - 32 : c; });
    // Returning 0 drops the character, which is how the space and the 1 disappear.
    field->filter.AddValidator(
        [](const std::string&, int, char32_t c) -> char32_t { return c >= U'A' && c <= U'Z' ? c : 0; });
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->onValueChanged.AddListener(field, [&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener(field, [&](const std::string& t) { ends.push_back(t); });

    // Typing before the field is focused goes nowhere.
    EventSystem::Dispatch({InputEvent::Type::TEXT, 0, {}, "x"});
    // Inside the field, which fills the top 100 units of the screen from y = 1820 to 1920.
    Tap({300, 1870});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(ScreenKeyboard::IsVisible());
    EventSystem::Dispatch({InputEvent::Type::TEXT, 0, {}, "fc 1"});
    // Only "BAR" still fits; the rest is cut off without clearing what was there.
    EventSystem::Dispatch({InputEvent::Type::TEXT, 0, {}, "barcelona"});
    EXPECT_EQ(field->Text(), "FCBAR");
    EventSystem::Dispatch({InputEvent::Type::BACKSPACE, 0, {}, ""});
    EXPECT_EQ(ui::Part<Label>(*root, "Name/Text Area/Text")->Text(), "FCBA");
    EXPECT_FALSE(ui::Part<Label>(*root, "Name/Text Area/Placeholder")->Enabled());

    // A press elsewhere ends the edit and hides the keyboard.
    Tap({50, 50});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(ScreenKeyboard::IsVisible());
    // One report for each event that changed the text, not one for each character; the early "x"
    // left no trace.
    EXPECT_EQ(changes, (std::vector<std::string>{"FC", "FCBAR", "FCBA"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"FCBA"}));
}

TEST_F(ControlsTest, DropdownShowsAFreshCloneOfItsTemplateAndFadesItOutBeforeDestroyingIt)
{
    // "Behind" fills the screen and comes first, so it lies under the dropdown and catches each
    // touch that the list lets through or misses.
    auto root = Build(ui::Screen("Canvas",
        {
            ui::ButtonNode("Behind", ui::Stretch(), ""),
            ui::DropdownNode("Language", ui::At(Alignment::UPPER_LEFT, 500, 80, 100, -100)),
        }));
    Frame();
    auto dropdown = ui::Part<Dropdown>(*root, "Language");
    dropdown->AddOptions({"English", "Deutsch", "Español"});
    std::vector<int> picked;
    dropdown->onValueChanged.AddListener(dropdown, [&](int v) { picked.push_back(v); });
    int behindTaps = 0;
    ui::Part<Button>(*root, "Behind")->onClick.AddListener(dropdown, [&] { ++behindTaps; });
    EXPECT_EQ(ui::Part<Label>(*root, "Language/Label")->Text(), "English");

    Tap(CenterOf(*root, "Language"));
    ASSERT_TRUE(dropdown->IsExpanded());
    auto list = root->Find("Language/Dropdown List");
    ASSERT_TRUE(list);
    EXPECT_EQ(dropdown->ShownList().Get(), list.Get());
    EXPECT_FALSE(root->Find("Language/Template")->ActiveSelf()) << "the template itself is never shown";
    // Rows are made only in the clone, so the template stays empty for the next opening.
    EXPECT_EQ(root->Find("Language/Template/Viewport/Content")->ChildCount(), 0u);
    // The new rows have no usable position until the layout has run, and the tap below aims at one
    // of them.
    LayoutRebuilder::RebuildAll();
    auto content = root->Find("Language/Dropdown List/Viewport/Content");
    ASSERT_EQ(content->ChildCount(), 3u);
    // The list is drawn over the button below the dropdown, so the tap reaches the row.
    const Vec2 second = ui::Part<RectTransform>(*content, content->GetChild(1)->Name())->WorldRect().Center();
    // The second row is index 1, the value listeners receive.
    Tap(second);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picked, (std::vector<int>{1}));
    EXPECT_EQ(ui::Part<Label>(*root, "Language/Label")->Text(), "Deutsch");

    // It fades out on the unscaled clock, taking no touch meanwhile, and no second list opens.
    app.GetTime().SetTimeScale(0.0f);
    float alpha = 1.0f;
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
        ASSERT_TRUE(list) << "frame " << frame;
        const float now = list->GetComponent<CanvasGroup>()->alpha;
        // Strictly less in each frame, so a fade that stalled on the stopped clock would fail at
        // once.
        EXPECT_LT(now, alpha);
        alpha = now;
    }
    // The same point as before, but the row there must not answer any more: the touch goes to
    // "Behind" and no pick is added.
    Tap(second);
    EXPECT_EQ(behindTaps, 1) << "the fading list lets the touch through";
    EXPECT_EQ(picked.size(), 1u);
    // The dropdown neither opens again nor replaces the list while the old one is still fading.
    Tap(CenterOf(*root, "Language"));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->ShownList().Get(), list.Get());
    // Enough further frames for the fade to run out; the Ref then tests false because its object
    // is gone.
    for (int frame = 0; frame < 6; ++frame) Frame();
    EXPECT_FALSE(list) << "destroyed when the fade ends";
    EXPECT_FALSE(root->Find("Language/Dropdown List"));

    // The next open builds a new list that marks the new choice; a tap outside closes it.
    Tap(CenterOf(*root, "Language"));
    ASSERT_TRUE(dropdown->IsExpanded());
    auto again = root->Find("Language/Dropdown List/Viewport/Content");
    ASSERT_EQ(again->ChildCount(), 3u);
    EXPECT_NE(again.Get(), content.Get());
    EXPECT_TRUE(ui::Part<Toggle>(*again, again->GetChild(1)->Name())->IsOn());
    // A new list must not start with the faded alpha of the one before.
    EXPECT_EQ(ui::Part<CanvasGroup>(*root, "Language/Dropdown List")->alpha, 1.0f);
    // "Behind" covers this point too, so a tap that both closed the list and went through would
    // raise its count to 2.
    Tap({1000, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_EQ(behindTaps, 1) << "the outside tap only closed the list";

    // Disabled while it shows, the dropdown takes its list away at once.
    Tap(CenterOf(*root, "Language"));
    auto shown = dropdown->ShownList();
    ASSERT_TRUE(shown);
    for (int frame = 0; frame < 15; ++frame) Frame();
    // No Frame() follows, so the list has to go within this call and not through a fade.
    root->Find("Language")->SetActive(false);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(dropdown->IsExpanded());
}

// The list may grow with its rows but must stop at the bottom edge of the screen and scroll from
// there.
TEST_F(ControlsTest, DropdownListFitsItsRowsUpToTheBottomOfTheScreen)
{
    struct Case {
        int options;
        float top; // of the dropdown, from the top of the screen
        // Whether the last row can be seen without scrolling.
        bool fitsAll;
    };
    // Five rows appear twice to show that the room below decides. A dropdown 80 high at 100 from
    // the top leaves 1920 - 180 = 1740 below it, enough for five rows but not for thirty; at 1500
    // it leaves only 340, too little even for five.
    for (const Case c : {Case{5, 100, true}, Case{2, 100, true}, Case{30, 100, false}, Case{5, 1500, false}}) {
        SCOPED_TRACE(c.options);
        auto root = Build(
            ui::Screen("Canvas", {ui::DropdownNode("Choice", ui::At(Alignment::UPPER_LEFT, 500, 80, 100, -c.top))}));
        Frame();
        auto dropdown = ui::Part<Dropdown>(*root, "Choice");
        // Each call adds to the options already there, so the list ends with c.options rows.
        for (int i = 0; i < c.options; ++i) dropdown->AddOptions({"Option " + std::to_string(i)});
        Tap(CenterOf(*root, "Choice"));
        ASSERT_TRUE(dropdown->IsExpanded());
        LayoutRebuilder::RebuildAll();
        const math::Rect list = ui::Part<RectTransform>(*root, "Choice/Dropdown List")->WorldRect();
        const math::Rect viewport = ui::Part<RectTransform>(*root, "Choice/Dropdown List/Viewport")->WorldRect();
        const auto content = root->Find("Choice/Dropdown List/Viewport/Content");
        ASSERT_EQ(content->ChildCount(), std::size_t(c.options));
        const math::Rect last
            = ui::Part<RectTransform>(*content, content->GetChild(std::size_t(c.options - 1))->Name())->WorldRect();
        // Zero is the bottom of the screen, so the list never hangs below it.
        EXPECT_GE(list.y, 0.0f);
        // Compares bottom edges: a last row below the viewport's edge is cut off. The half unit
        // absorbs rounding.
        EXPECT_EQ(last.y >= viewport.y - 0.5f, c.fitsAll);
        if (c.fitsAll) {
            EXPECT_LE(viewport.y, last.y + 3.0f); // no empty band below the last row
        }
        // Clears the screen, so the next case does not tap into this one's open list.
        engine::Object::Destroy(root);
        Frame();
    }
}

TEST_F(ControlsTest, EscapeIsTheBackKeyForOneFrame)
{
    EventSystem::Dispatch({InputEvent::Type::BACK_KEY, 0, {}, ""});
    // True as soon as the event is dispatched, before any frame; the next frame clears it.
    EXPECT_TRUE(app.BackKeyPressedThisFrame());
    Frame();
    EXPECT_FALSE(app.BackKeyPressedThisFrame());
}

} // namespace
} // namespace platform::gui
