// A value's literal read as its field's type takes it: checked against the type, the length
// and the decimals, and brought to the one form every generator writes. A literal that does not
// fit is never written as it stands (docs/resources.md, "Literals of values").
#pragma once

#include <string>

class JnObj;

struct JnLiteral {
    int fFits = 0;
    // The literal as generators write it: a number with its sign only when negative, without
    // blanks, "+" or leading zeros, its point only before decimals ("-12.50", "0.25", "7"); a
    // date, time or timestamp as it was written; any other literal as it stands.
    std::string strText;
    // Why it does not fit, for the message ("is not a number", ...); empty when it fits.
    std::string strWhy;
};

// eType is the field type's letter (jngenfld.h: 'n' numeric, 'd' date, 't' time, 'z'
// timestamp); every other type takes any text. A number is blanks, a sign, digits with at
// most one point among them, blanks, with no more digits before the point than the length
// less the decimals and no more after it than the decimals (trailing zeros after the point
// are not counted; a length of 0 or below sets no limit). A date is YYYY-MM-DD, a time
// HH:MM:SS or HH.MM.SS, a timestamp a date, "-" or a blank, a time, and up to six digits of
// fractions after a point. An empty literal fits every type.
JnLiteral JnReadLiteral(int eType, int iLength, int iDecimals, const char* pszLiteral);

// The literal read as the field that scopes the value types it: a numeric field holds it to
// its length and decimals, as the SQL scripts do. A value without a field takes any text.
// Every road that sets a value's literal asks this first and refuses what does not fit.
JnLiteral JnReadValueLiteral(JnObj* pValue, const char* pszLiteral);

// Whether the literal may be stored on the value: one that does not fit is reported (58200,
// naming value, field, literal and why; iDisplayMode 0 logs it, 1 shows it) and refused.
int fJnValueLiteralStorable(JnObj* pValue, const char* pszLiteral, int iDisplayMode);
