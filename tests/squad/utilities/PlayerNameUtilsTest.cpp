/*
 * Checks how player names written as "Surname, First name" are shortened for lists and plates, and
 * how they split into their two parts. The cases run from a table, and each failure prints the
 * name it came from.
 */
#include "squad/utilities/PlayerNameUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerNameUtilsTest, TheShortNameIsTheInitialAndTheCroppedSurname)
{
    struct Case {
        const char* name;
        const char* shortName;
    };
    // A first name of blanks only gives no initial. Eleven characters still fit, while twelve are
    // cut to eight and dots. "Müller-L" counts as eight although ü takes two bytes in UTF-8, so
    // lengths are in characters.
    const Case cases[] = {
        {"Okonkwo, Chidi", "C. Okonkwo"},
        {"Okonkwo,   Chidi", "C. Okonkwo"},
        {"Okonkwo,  ", "Okonkwo"},
        {"Ronaldinho", "Ronaldinho"},
        {"Abcdefghijk", "Abcdefghijk"},
        {"Abcdefghijkl", "Abcdefgh..."},
        // Fourteen characters before the comma: eight of them and the dots.
        {"Vandenberghes, Luc", "L. Vandenbe..."},
        // The eighth character is a blank: the cut ends there, without dots.
        {"Van Der Meulen, Anna", "A. Van Der "},
        {"Müller-Lüdenscheidt, Émile", "É. Müller-L..."},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerNameUtils::GetPlayerNameShort(c.name), c.shortName) << c.name;
    }
}

TEST(PlayerNameUtilsTest, ThePlateShowsTheCroppedSurname)
{
    struct Case {
        const char* name;
        const char* plate;
    };
    // The plate is tighter: ten characters fit, longer surnames keep seven and the dots. A blank
    // in seventh place ends the cut without dots.
    const Case cases[] = {
        {"", ""},
        {"Abcdefghijklmn, Ana", "Abcdefg..."},
        {"Abcdefghij, Ana", "Abcdefghij"},
        {"Ronaldinho", "Ronaldinho"},
        {"Abcdef ghijklm", "Abcdef "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerNameUtils::GetPlayerNameForPlate(c.name), c.plate) << c.name;
    }
}

TEST(PlayerNameUtilsTest, NameAndSurnameSplitAtTheFirstCommaKeepingTheBlank)
{
    // Element 0 is the first name, element 1 the surname; without a comma both hold the whole
    // text.
    EXPECT_EQ(
        PlayerNameUtils::GetPlayerNameAndSurname("Okonkwo, Chidi"), (std::array<std::string, 2>{" Chidi", "Okonkwo"}));
    EXPECT_EQ(PlayerNameUtils::GetPlayerNameAndSurname("Ronaldinho"),
        (std::array<std::string, 2>{"Ronaldinho", "Ronaldinho"}));
    EXPECT_EQ(PlayerNameUtils::GetPlayerNameAndSurname(""), (std::array<std::string, 2>{"", ""}));
    EXPECT_EQ(PlayerNameUtils::GetPlayerNameAndSurname("A, B, C"), (std::array<std::string, 2>{" B, C", "A"}));
}

} // namespace
