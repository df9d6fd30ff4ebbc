/*
 * Picks the generator for one table or view from the implementation language set on it and runs
 * it. DDS has a table and a view generator of its own; the other languages share an SQL pair that
 * is told the flavour by number. A null object, an object of another type, a missing language or
 * an unknown one ends with 0 before anything is generated.
 */
#include "program/gen/dbgen/jndbfile.h"

#include "program/gen/base/dbfile/jnsqlgnr.h"
#include "program/gen/base/dbfile/jnsqlvw.h"
#include "program/gen/base/dbfile/jnddsgnr.h"
#include "program/gen/base/dbfile/jnddsvw.h"

#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/dbfgen.h"
#include "resources/ids/dblanguages.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"

#include <memory>
#include <string>

namespace {
int fSame(const std::string& str, int iResId) { return RyStrCmpI(str.c_str(), RyResText(iResId)) == 0; }
} // namespace

int fGenerateDbFile(JnObj* pObj)
{
    if (!pObj || (pObj->pkGetObjType() != pk_TYPE_Table && pObj->pkGetObjType() != pk_TYPE_View)) return 0;
    const int fTable = pObj->pkGetObjType() == pk_TYPE_Table;
    std::string strLanguage;
    {
        JnGenObj gen(pObj, nullptr, 0);
        char szLanguage[256] = "";
        gen.pszGetSysValue(fTable ? pk_VERB_TblLanguageSys : pk_VERB_VwLanguageSys, szLanguage);
        strLanguage = szLanguage;
    }
    if (strLanguage.empty()) {
        ErrorLog(kMsgDbfNoLanguage, pObj->pszGetName());
        return 0;
    }
    // The position of a name is the flavour number handed to the SQL generators, so the order is
    // fixed: kTxtLanguageJDBCOracle goes out as 4. A further entry also needs the bound of 6 below
    // raised.
    static const int aiFlavours[] = {kTxtLanguageODBC, kTxtLanguageOracle,     kTxtLanguageODBCWinNT,
                                     kTxtLanguageJDBC, kTxtLanguageJDBCOracle, kTxtLanguageOracleWinNT};
    std::unique_ptr<JnDbfGnr> pGnr;
    if (fSame(strLanguage, kTxtLanguageDDS)) {
        if (fTable)
            pGnr = std::make_unique<JnDDSTblGnr>(pObj);
        else
            pGnr = std::make_unique<JnDDSVwGnr>(pObj);
    }
    for (int i = 0; !pGnr && i < 6; ++i)
        if (fSame(strLanguage, aiFlavours[i])) {
            if (fTable)
                pGnr = std::make_unique<JnSQLTblGnr>(pObj, i);
            else
                pGnr = std::make_unique<JnSQLVwGnr>(pObj, i, nullptr);
        }
    if (!pGnr) {
        ErrorLog(kMsgDbfNoGenerator, strLanguage.c_str(), pObj->pszGetName());
        return 0;
    }
    const int fOk = pGnr->Generate();
    // A generator can return success and still have counted errors on the way, so both are asked.
    return fOk && pGnr->iGetErrorCount() == 0 ? 1 : 0;
}
