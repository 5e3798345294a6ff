/*
 * Builds one ICU collator for the culture in the constructor and compares UTF-8 texts with it;
 * SortedOrder sorts through Compare. The collator may end up null, and Compare then orders by
 * bytes, as it does when a comparison fails, so sorting still gives a result.
 */
#include "platform/text/TextCollator.h"

#include "platform/text/Culture.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <numeric>

namespace platform::text {

struct TextCollator::Rules {
    std::unique_ptr<icu::Collator> collator;
};

TextCollator::TextCollator(const Culture& culture) : rules(std::make_unique<Rules>())
{
    auto& collator = rules->collator;
    UErrorCode status = U_ZERO_ERROR;
    const std::string name = culture.Name();
    // An empty name goes straight to the root locale.
    const icu::Locale locale = name.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(name, status);
    if (U_SUCCESS(status)) {
        collator.reset(icu::Collator::createInstance(locale, status));
    }
    if (U_FAILURE(status) || !collator) {
        // ICU calls do nothing when handed a status that already holds a failure, so it is cleared
        // before the root rules are tried.
        status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) collator.reset();
    }
}

TextCollator::~TextCollator() = default;

int TextCollator::Compare(std::string_view a, std::string_view b) const
{
    const auto& collator = rules->collator;
    if (!collator) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator->compareUTF8(
        icu::StringPiece(a.data(), int32_t(a.size())), icu::StringPiece(b.data(), int32_t(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b);
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

std::vector<std::size_t> TextCollator::SortedOrder(const std::vector<std::string>& texts) const
{
    // Sorts positions and leaves the texts in place: "b", "a", "c" gives 1, 0, 2.
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(
        order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return Compare(texts[a], texts[b]) < 0; });
    return order;
}

} // namespace platform::text
