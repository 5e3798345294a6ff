/*
 * Checks that Culture::Create accepts known codes in any letter case and returns the canonical
 * name, and that it fails for unknown or badly formed codes, including the empty one.
 */
#include "platform/text/Culture.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(Culture, KnownCodesAreCanonicalised)
{
    EXPECT_EQ(Culture::Create("EN-us").Value().Name(), "en-US");
    EXPECT_EQ(Culture::Create("pt-BR").Value().Name(), "pt-BR");
    EXPECT_EQ(Culture::Create("es").Value().Name(), "es");
    EXPECT_EQ(Culture::Invariant().Name(), "");
}

TEST(Culture, CodesThatNameNoCultureGiveNothing)
{
    for (const char* code : {"", "xx", "xx-YY", "en_US", "!!", "english"}) {
        EXPECT_FALSE(Culture::Create(code).Ok()) << code;
    }
}

} // namespace
} // namespace platform::text
