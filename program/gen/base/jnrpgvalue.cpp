/*
 * Reduces a stored value to the characters an RPG literal holds, in stages: the text is cut at the
 * first line end, thousands separators go, and then leading zeros. Numeric values keep their
 * decimal separator, date and time values keep only digits, and values of other types leave after
 * the first stage.
 */
#include "program/gen/base/jnrpgvalue.h"

#include "repository/genobj/jngenfld.h"

#include "platform/ryutil/rydefault.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <string>

RyString sFormatRPGValue(const RyString& strValue, int eFieldType)
{
    std::string str = strValue.str();
    size_t iEnd = str.find_first_of("\r\n");
    if (iEnd != std::string::npos) str.erase(iEnd);
    const bool fNumeric = eFieldType == FLD_NUMERIC;
    const bool fDateTime = eFieldType == FLD_DATE || eFieldType == FLD_TIME || eFieldType == FLD_TIMESTAMP;
    if (!fNumeric && !fDateTime) return RyString(str);
    const int fLocale = GetDefault("RPG Generator", "Locale Sensitive Value Separators", 0);
    // The separators of the locale the program runs in.
    const lconv* pConv = std::localeconv();
    // In the C locale thousands_sep is an empty string, so cThousand becomes '\0' and the removal
    // below is skipped.
    char cThousand = fLocale ? (pConv && pConv->thousands_sep ? pConv->thousands_sep[0] : '\0') : ',';
    if (cThousand) str.erase(std::remove(str.begin(), str.end(), cThousand), str.end());
    if (fNumeric) {
        size_t iFirst = str.find_first_not_of('0');
        str = iFirst == std::string::npos ? std::string() : str.substr(iFirst);
        if (str.empty()) str = "0";
        std::string strDecimal = fLocale && pConv && pConv->decimal_point && *pConv->decimal_point
                                     ? std::string(1, pConv->decimal_point[0])
                                     : std::string(".");
        // Stripping zeros also takes the one before the separator: "0.50" becomes ".50", and this
        // puts the zero back.
        if (str.compare(0, strDecimal.size(), strDecimal) == 0) str = "0" + str;
        return RyString(str);
    }
    std::string digits;
    for (char c : str)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // "08:30:00" ends as "83000", and midnight loses every digit and becomes "0" below.
    size_t iFirst = digits.find_first_not_of('0');
    digits = iFirst == std::string::npos ? std::string() : digits.substr(iFirst);
    if (digits.empty()) digits = "0";
    // The date 0001-01-01 has just lost its three leading zeros, so it gets its eight digits back.
    if (eFieldType == FLD_DATE && digits == "10101") digits = "00010101";
    if (eFieldType == FLD_TIMESTAMP && digits == "10101000000000000") digits = "00010101000000000000";
    return RyString(digits);
}
