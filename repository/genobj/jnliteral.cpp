// The literals of values read by their field's type.
#include "repository/genobj/jnliteral.h"

#include "repository/genobj/jngenfld.h"
#include "repository/object/jnobj.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/genobj.h"

#include <cctype>

namespace {
int fDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// n digits at p, read into *piValue; 0 when they are not all digits.
int fDigits(const std::string& str, size_t p, size_t n, int* piValue)
{
    if (p + n > str.size()) return 0;
    int iValue = 0;
    for (size_t i = p; i < p + n; ++i) {
        if (!fDigit(str[i])) return 0;
        iValue = iValue * 10 + (str[i] - '0');
    }
    *piValue = iValue;
    return 1;
}

int fLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int fDateAt(const std::string& str, size_t p)
{
    static const int aiDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int y = 0, m = 0, d = 0;
    if (!fDigits(str, p, 4, &y) || str[p + 4] != '-' || !fDigits(str, p + 5, 2, &m) || str[p + 7] != '-' ||
        !fDigits(str, p + 8, 2, &d))
        return 0;
    if (y < 1 || m < 1 || m > 12 || d < 1) return 0;
    return d <= aiDays[m - 1] + (m == 2 && fLeapYear(y) ? 1 : 0);
}

int fTimeAt(const std::string& str, size_t p)
{
    int h = 0, m = 0, s = 0;
    if (!fDigits(str, p, 2, &h) || p + 8 > str.size()) return 0;
    const char cSep = str[p + 2];
    if ((cSep != ':' && cSep != '.') || str[p + 5] != cSep) return 0;
    if (!fDigits(str, p + 3, 2, &m) || !fDigits(str, p + 6, 2, &s)) return 0;
    return h <= 24 && m <= 59 && s <= 59 && (h < 24 || (m == 0 && s == 0));
}

JnLiteral Fits(const std::string& str) { return {1, str, ""}; }
JnLiteral Misfit(const std::string& str, const char* pszWhy) { return {0, str, pszWhy}; }

JnLiteral ReadNumber(const std::string& str, int iLength, int iDecimals)
{
    size_t p = 0;
    int fNegative = 0;
    if (p < str.size() && (str[p] == '+' || str[p] == '-')) fNegative = str[p++] == '-';
    std::string strInteger, strFraction;
    int fPoint = 0;
    for (; p < str.size(); ++p) {
        if (fDigit(str[p]))
            (fPoint ? strFraction : strInteger) += str[p];
        else if (str[p] == '.' && !fPoint)
            fPoint = 1;
        else
            return Misfit(str, "is not a number");
    }
    if (strInteger.empty() && strFraction.empty()) return Misfit(str, "is not a number");
    strInteger.erase(0, strInteger.find_first_not_of('0'));
    if (iLength > 0) {
        const int iWhole = iLength - (iDecimals > 0 ? iDecimals : 0);
        const size_t nDecimals = strFraction.find_last_not_of('0') + 1;
        if (static_cast<int>(strInteger.size()) > (iWhole > 0 ? iWhole : 0))
            return Misfit(str, "has more digits before the point than the field declares");
        if (static_cast<int>(nDecimals) > (iDecimals > 0 ? iDecimals : 0))
            return Misfit(str, "has more decimals than the field declares");
    }
    std::string strText = strInteger.empty() ? "0" : strInteger;
    if (!strFraction.empty()) strText += "." + strFraction;
    if (fNegative && strText != "0") strText = "-" + strText;
    return Fits(strText);
}
} // namespace

JnLiteral JnReadLiteral(int eType, int iLength, int iDecimals, const char* pszLiteral)
{
    std::string str = pszLiteral ? pszLiteral : "";
    if (eType != 'n' && eType != 'd' && eType != 't' && eType != 'z') return Fits(str);
    const size_t iFrom = str.find_first_not_of(' ');
    if (iFrom == std::string::npos) return Fits("");
    str = str.substr(iFrom, str.find_last_not_of(' ') + 1 - iFrom);
    switch (eType) {
    case 'n': return ReadNumber(str, iLength, iDecimals);
    case 'd': return str.size() == 10 && fDateAt(str, 0) ? Fits(str) : Misfit(str, "is not a date (YYYY-MM-DD)");
    case 't': return str.size() == 8 && fTimeAt(str, 0) ? Fits(str) : Misfit(str, "is not a time (HH:MM:SS)");
    default: {
        // YYYY-MM-DD-HH.MM.SS or YYYY-MM-DD HH:MM:SS, then up to six digits of fractions.
        int fForm = str.size() >= 19 && fDateAt(str, 0) && (str[10] == '-' || str[10] == ' ') && fTimeAt(str, 11);
        if (fForm && str.size() > 19) {
            const size_t nFraction = str.size() - 20;
            fForm = str[19] == '.' && nFraction >= 1 && nFraction <= 6 &&
                    str.find_first_not_of("0123456789", 20) == std::string::npos;
        }
        return fForm ? Fits(str) : Misfit(str, "is not a timestamp (YYYY-MM-DD-HH.MM.SS.ffffff)");
    }
    }
}

JnLiteral JnReadValueLiteral(JnObj* pValue, const char* pszLiteral)
{
    JnObj* pField = pValue ? pValue->pobjGetScope() : nullptr;
    if (!pField || pField->fIsTriple()) return JnReadLiteral(0, 0, 0, pszLiteral);
    JnGenFld fld(pField, nullptr, 1, 0);
    const int eType = fld.eGetFieldType();
    const int fNumeric = eType == FLD_NUMERIC;
    return JnReadLiteral(eType, fNumeric ? fld.iGetLength() : 0, fNumeric ? fld.iGetDecimalsLength() : 0, pszLiteral);
}

int fJnValueLiteralStorable(JnObj* pValue, const char* pszLiteral, int iDisplayMode)
{
    const JnLiteral literal = JnReadValueLiteral(pValue, pszLiteral);
    if (literal.fFits) return 1;
    JnObj* pField = pValue->pobjGetScope();
    if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks())
        pCallbacks->RaiseError(kMsgLiteralRefused, iDisplayMode, pValue->pszGetName(),
                               pField ? pField->pszGetName() : "", pszLiteral ? pszLiteral : "",
                               literal.strWhy.c_str());
    return 0;
}
