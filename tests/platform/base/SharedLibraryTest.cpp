/*
 * Binds functions by name from a shared library at run time, once from the C library and once from
 * a library that doesn't exist.
 */
#include "platform/base/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SharedLibraryTest, FindsTheFunctionsOfAnInstalledLibrary)
{
    platform::SharedLibrary library("libc.so.6");
    // The pointer type comes from the declaration of strlen, so the call below has the right
    // signature.
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(library.Bind(length, "strlen"));
    EXPECT_EQ(length("four"), 4u);
    EXPECT_TRUE(library.Error().empty());
    // A name the library does not have binds nothing, and leaves the library usable.
    void (*missing)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(library.Bind(missing, "club_no_such_function"));
    // The pointer started out non-null, so this shows that a failed Bind clears it and leaves no
    // stale address to call.
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(library.Find("strlen"), nullptr);
}

TEST(SharedLibraryTest, AMissingLibraryFailsWithItsReasonEveryTime)
{
    platform::SharedLibrary library("libclub-no-such-library.so.1");
    EXPECT_FALSE(library.Open());
    EXPECT_NE(library.Error().find("libclub-no-such-library.so.1"), std::string::npos) << library.Error();
    void (*function)() = nullptr;
    EXPECT_FALSE(library.Bind(function, "anything"));
    // An earlier failure must not be mistaken for an open library.
    EXPECT_FALSE(library.Open());
}

} // namespace
