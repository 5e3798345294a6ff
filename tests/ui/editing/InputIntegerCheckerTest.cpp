/*
 * Types strings into an amount field that carries an InputIntegerChecker and compares what is left
 * in it with the whole number expected.
 */
#include "support/UiFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Ui.h"
#include "ui/editing/InputIntegerChecker.h"

#include <gtest/gtest.h>

namespace ui = platform::gui::ui;

namespace {

using InputIntegerCheckerTest = UiFixture;

TEST_F(InputIntegerCheckerTest, OnlyPositiveWholeNumbersCanBeTyped)
{
    auto screen = platform::engine::Instantiate(platform::engine::Template([](platform::engine::GameObject& root) {
        ui::Screen("Screen", {ui::InputNode("Amount", ui::Centered(600, 100), "")}).BuildInto(root);
        auto& checker = root.AddComponent<InputIntegerChecker>();
        checker.inputField = root.Find("Amount")->GetComponent<platform::gui::InputField>();
    }));
    auto& field = driver.Part<platform::gui::InputField>("Screen/Amount");
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Unfit characters are dropped, not the whole entry: "1.5" loses its point and becomes 15,
    // "007" loses its leading zeros, while the zero inside "105" stays.
    for (const Case c : {Case{"0", ""}, Case{"10", "10"}, Case{"105", "105"}, Case{"-3", "3"}, Case{"1.5", "15"},
             Case{"007", "7"}, Case{"a9", "9"}}) {
        SCOPED_TRACE(c.typed);
        // The cases share one field, so without this "105" would meet the "10" left by the case
        // before.
        field.SetText("");
        driver.Type("Screen/Amount", c.typed);
        EXPECT_EQ(field.Text(), c.shown);
    }
}

} // namespace
