// Value literals read by their field's type: what fits, the form it is written in, and what
// is refused.
#include "repository/genobj/jnliteral.h"

#include <gtest/gtest.h>

#include <string>

TEST(LiteralTest, EachTypeTakesItsFormAndNothingElse)
{
    struct Case {
        int eType;
        int iLength;
        int iDecimals;
        const char* pszLiteral;
        // The form written; null when refused.
        const char* pszText;
    };
    // An 'n' row counts digits: length 5 with 2 decimals leaves three before the point, so 123.45
    // fits and 1234.5 does not. A trailing zero is not held against the decimals (1.50 passes with
    // 1), and length 0 sets no limit, as the twenty-digit row shows. Text after a number refuses
    // the whole literal instead of being cut off. Times may not mix colons and dots, six fraction
    // digits pass in a 'z' value but seven or a bare final dot do not, and 'c' text comes back
    // unchanged, quote included.
    const Case cases[] = {
        {'n', 5, 0, "1", "1"},
        {'n', 5, 0, " +007 ", "7"},
        {'n', 5, 2, "-12.50", "-12.50"},
        {'n', 5, 2, ".25", "0.25"},
        {'n', 5, 2, "-0", "0"},
        {'n', 5, 2, "123.45", "123.45"},
        {'n', 5, 2, "1234.5", nullptr},
        {'n', 5, 2, "1.234", nullptr},
        {'n', 5, 1, "1.50", "1.50"},
        {'n', 0, 0, "12345678901234567890", "12345678901234567890"},
        {'n', 5, 0, "1); DROP TABLE VICTIM; --", nullptr},
        {'n', 5, 0, "1; DROP TABLE VICTIM", nullptr},
        {'n', 5, 0, "1 $$; DROP TABLE VICTIM; $$", nullptr},
        {'n', 5, 0, "1 -- x", nullptr},
        {'n', 5, 0, "1/*", nullptr},
        {'n', 5, 0, "1.2.3", nullptr},
        {'n', 5, 0, "--1", nullptr},
        {'n', 5, 0, ".", nullptr},
        {'n', 5, 0, "1e3", nullptr},
        {'n', 5, 0, "1,000", nullptr},
        {'n', 5, 0, "1\n2", nullptr},
        {'n', 5, 0, "", ""},
        {'d', 0, 0, "2030-12-31", "2030-12-31"},
        {'d', 0, 0, "2024-02-29", "2024-02-29"},
        {'d', 0, 0, "2023-02-29", nullptr},
        {'d', 0, 0, "2030-13-01", nullptr},
        {'d', 0, 0, "2030-12-31'); DROP TABLE VICTIM; --", nullptr},
        {'t', 0, 0, "23:59:59", "23:59:59"},
        {'t', 0, 0, "10.30.00", "10.30.00"},
        {'t', 0, 0, "24:00:01", nullptr},
        {'t', 0, 0, "10:30.00", nullptr},
        {'z', 0, 0, "2030-12-31-10.30.00.123456", "2030-12-31-10.30.00.123456"},
        {'z', 0, 0, "2030-12-31 10:30:00", "2030-12-31 10:30:00"},
        {'z', 0, 0, "2030-12-31-10.30.00.", nullptr},
        {'z', 0, 0, "2030-12-31-10.30.00.1234567", nullptr},
        {'z', 0, 0, "2030-12-31", nullptr},
        {'c', 5, 0, "it's; --", "it's; --"},
    };
    for (const Case& c : cases) {
        // The type is a character code held as an int; the cast back puts its letter into the
        // failure text.
        SCOPED_TRACE(std::string(1, static_cast<char>(c.eType)) + " " + c.pszLiteral);
        const JnLiteral literal = JnReadLiteral(c.eType, c.iLength, c.iDecimals, c.pszLiteral);
        EXPECT_EQ(literal.fFits, c.pszText ? 1 : 0);
        // The pointer decides, not the text: the empty 'n' literal expects "" and so takes the
        // accepted branch.
        if (c.pszText) {
            EXPECT_EQ(literal.strText, c.pszText);
            EXPECT_TRUE(literal.strWhy.empty());
        } else {
            EXPECT_FALSE(literal.strWhy.empty());
        }
    }
}
