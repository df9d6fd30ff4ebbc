// The host's upper case of names and login texts.
#include "platform/ryhost/ryhosttext.h"
#include "platform/ryutil/rycp1252.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// ASCII letters only, whatever the locale: a letter above 127 stays as typed, where the
// Windows-1252 rule would change it (and with it a password the agent's hash was made of).
TEST(HostText, TheHostUpperCaseTakesTheAsciiLettersAndKeepsEveryOtherByte)
{
    struct Case {
        const char* pszText;
        const char* pszUpper;
    };
    const Case kCases[] = {
        {"qsecofr", "QSECOFR"},     {"Lib_1$#@", "LIB_1$#@"},         {"az{`", "AZ{`"},
        {"\xE9t\xE9", "\xE9T\xE9"}, {"\x9C\xFF\x9A", "\x9C\xFF\x9A"}, {"", ""},
    };
    // Under a locale whose C library upper case takes the letters above 127, where the machine
    // has one.
    const std::string strSaved = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "de_DE.ISO-8859-1")) std::setlocale(LC_CTYPE, "fr_FR.ISO-8859-1");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(RyHostUpper(c.pszText), c.pszUpper);
    }
    std::setlocale(LC_CTYPE, strSaved.c_str());
    // The house's Windows-1252 upper case would change them.
    EXPECT_NE(RyStrUpper("\xE9t\xE9"), "\xE9T\xE9");
    EXPECT_EQ(RyHostUpper(std::string("a\0b", 3)), std::string("A\0B", 3));
}
