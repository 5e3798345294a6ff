#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gui {

// Answers the character to insert at `charIndex` of `text` (in code points), or 0 to drop it.
using CharacterValidator = std::function<char32_t(const std::string& text, int charIndex, char32_t added)>;

// What typing may add to a text field: each character passes every validator in the order they
// were added, each seeing what the one before answered, and the text stops at the limit.
class InputFilter {
public:
    void AddValidator(CharacterValidator validator) { validators.push_back(std::move(validator)); }
    void ClearValidators() { validators.clear(); }
    // 0 means no limit; counted in characters, not bytes.
    int characterLimit = 0;

    // `text` with `typed` appended through the validators and the limit.
    std::string Append(const std::string& text, std::string_view typed) const;
    // The text cut to the limit (for text set from code).
    std::string Limit(std::string_view text) const;

private:
    std::vector<CharacterValidator> validators;
};

} // namespace platform::gui
