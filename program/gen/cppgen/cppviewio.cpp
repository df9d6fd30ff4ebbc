// Pieces of the C++ view I/O code that stand on their own: the view I/O type name of a
// column by its SQL type, the list of SQL statement records a function uses, and the test of
// a view's contents value for a Delete without keys.
#include "program/gen/cppgen/jncppgenerator.h"

#include "platform/ryutil/ryresource.h"
#include "program/gen/sqlgen/jnsqlopgnr.h"
#include "resources/ryresids.h"

#include <cctype>
#include <cstring>

namespace {
int fEqualNoCase(const char* psz1, const char* psz2)
{
    for (; *psz1 && *psz2; ++psz1, ++psz2)
        if (std::tolower(static_cast<unsigned char>(*psz1)) != std::tolower(static_cast<unsigned char>(*psz2)))
            return 0;
    return *psz1 == *psz2;
}
} // namespace

const char* JnCPPGenerator::pszViewIOTypeName(int eSqlType, int fOracle)
{
    switch (eSqlType) {
    case 'B': return fOracle ? "vioBigIntOra" : "vioBigInt";
    case 'C':
    case 'c': return "vioCharacter";
    case 'V':
    case 'v': return "vioVarChar";
    case 'b': return "vioBlob";
    case 'd': return "vioDate";
    case 'f': return "vioFloat";
    case 'i': return "vioInteger";
    case 'm': return "vioMoney";
    case 'n': return "vioNumeric";
    case 'p': return "vioTimeStamp";
    case 's': return "vioSmallInt";
    case 't': return "vioTime";
    default: return "UNKNOWN_TYPE";
    }
}

size_t JnCPPGenerator::AddSqlStatement(std::vector<JnSQLRequest>& statements, const JnSQLRequest& request)
{
    // A record equal to one in the list is that one: the list keeps the order of first use.
    for (size_t i = 0; i < statements.size(); ++i) {
        const JnSQLRequest& r = statements[i];
        if (r.strName == request.strName && r.iOperation == request.iOperation && r.iDirection == request.iDirection &&
            r.iKeyCount == request.iKeyCount)
            return i;
    }
    statements.push_back(request);
    return statements.size() - 1;
}

int JnCPPGenerator::fContainsViewKeys(const char* pszContains)
{
    if (!pszContains) return 0;
    for (int iText : {kTxtVwCntAll, kTxtVwCntKeys, kTxtVwCntReal})
        if (fEqualNoCase(pszContains, RyResText(iText))) return 1;
    return 0;
}
