#include "squad/utilities/PlayerNameUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerNameUtilsTest, TheShortNameIsTheInitialAndTheCroppedSurname)
{
    struct Case {
        const char* name;
        const char* shortName;
    };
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

} // namespace
