/*
 * Upper-cases through ICU under the root locale, so "i" becomes "I" whatever language the system
 * is set to.
 */
#include "platform/text/TextCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace platform::text {

std::string ToUpper(std::string_view text)
{
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    unicode.toUpper(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

} // namespace platform::text
