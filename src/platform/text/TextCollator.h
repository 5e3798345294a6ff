#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

class Culture;

// Orders texts as a reader of the culture expects ("Étoile" between "Espagne" and "France"),
// not by their bytes. One instance per thread: ICU collators are not shared across threads.
class TextCollator {
public:
    // The culture's rules, the root rules when ICU has none for it.
    explicit TextCollator(const Culture& culture);
    ~TextCollator();
    TextCollator(const TextCollator&) = delete;
    TextCollator& operator=(const TextCollator&) = delete;

    // Negative, zero or positive, as `a` sorts before, with or after `b`.
    int Compare(std::string_view a, std::string_view b) const;
    // The positions of `texts` in sorted order; equal texts keep their order.
    std::vector<std::size_t> SortedOrder(const std::vector<std::string>& texts) const;

private:
    struct Rules;
    std::unique_ptr<Rules> rules;
};

} // namespace platform::text
