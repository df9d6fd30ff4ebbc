// What the sample holds for generation: the build file's source folders, one for each
// implementation key beside the model, usage triples on, and the database object function
// "Customer Totals", whose source code object's SQL makes a table, fills it and reads it.
#include "samples/gensample.h"
#include "samples/samplebuilder.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
// The SQL of "Customer Totals", with the line ends the source code editor keeps.
constexpr char kCustomerTotalsSql[] = "CREATE TABLE CUSTOMER_TOTALS (\r\n"
                                      "    CUSTOMER_NUMBER INTEGER NOT NULL PRIMARY KEY,\r\n"
                                      "    ORDER_COUNT INTEGER NOT NULL,\r\n"
                                      "    ORDER_TOTAL DECIMAL(11, 2) NOT NULL);\r\n"
                                      "INSERT INTO CUSTOMER_TOTALS VALUES (1001, 3, 250.75);\r\n"
                                      "INSERT INTO CUSTOMER_TOTALS VALUES (1002, 1, 19.90);\r\n"
                                      "INSERT INTO CUSTOMER_TOTALS VALUES (1003, 2, 108.00);\r\n"
                                      "SELECT CUSTOMER_NUMBER, ORDER_COUNT, ORDER_TOTAL\r\n"
                                      "    FROM CUSTOMER_TOTALS\r\n"
                                      "    ORDER BY CUSTOMER_NUMBER;\r\n";

// An implementation key of a type: the key's source folder below "src" and its extension.
struct ImplKey {
    const char* pszKey;
    const char* pszExt;
};
constexpr ImplKey kFunctionKeys[] = {
    {"RPG400", "rpg"},      {"SQLRPG400", "rpg"}, {"RPGIV", "rpg"},     {"SQLRPGIV", "rpg"}, {"WinC", "cpp"},
    {"HPUXC", "cpp"},       {"WinNTC", "cpp"},    {"Java", "jav"},      {"C#", "cs"},        {"Oracle", "sql"},
    {"OracleWinNT", "sql"}, {"ODBC", "sql"},      {"ODBCWinNT", "sql"}, {"JDBC", "sql"},     {"JDBCOracle", "sql"},
};
constexpr ImplKey kDatabaseKeys[] = {
    {"DDS", "dds"},         {"ODBC", "sql"}, {"ODBCWinNT", "sql"},  {"Oracle", "sql"},
    {"OracleWinNT", "sql"}, {"JDBC", "sql"}, {"JDBCOracle", "sql"},
};

std::string Folder(const char* pszKey)
{
    std::string str = "src/";
    for (const char* p = pszKey; *p; ++p)
        str += *p == '#' ? std::string("sharp") : std::string(1, static_cast<char>(std::tolower(*p)));
    return str;
}

void Section(const char* pszKey, const char* pszType, const char* pszExt)
{
    const std::string strSection = std::string(pszKey) + pszType;
    SetBuildOption(strSection.c_str(), "sourcedir", Folder(pszKey).c_str());
    SetBuildOption(strSection.c_str(), "sourceext", pszExt);
}

JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

class Maker : public SampleBuilder {
public:
    using SampleBuilder::SampleBuilder;

    JnObj* System(const char* pszName)
    {
        JnObj* pObj = Find(pk_TYPE_System, pszName);
        return pObj ? pObj : Obj(pszName, pk_TYPE_System);
    }
    void Text(JnObj* pObj, PropType eType, const char* pszText, LONG lDate)
    {
        JnLargeProperty* pProp = pObj ? pObj->pkGetLargeProperty(eType) : nullptr;
        if (!pProp || !pProp->fSetText(pszText, static_cast<LONG>(std::strlen(pszText)))) {
            Fail("text of", pObj ? pObj->pszGetName() : "");
            return;
        }
        pProp->GetLoadProp().lModDate = lDate;
    }
};
} // namespace

const char* pszCustomerTotalsSql() { return kCustomerTotalsSql; }

int fAddGenerationSample(JnLocalMdl& mdl, LONG lDate)
{
    Maker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pFunction = m.Obj("Customer Totals", pk_TYPE_Function);
    m.Trp(pFunction, pk_VERB_FncTypeSys, m.System("Database"));
    m.Trp(pFunction, pk_VERB_FncLanguageSys, m.System("ODBC"));
    JnObj* pSource = m.Obj("Customer Totals SQL", pk_TYPE_SourceCode, pFunction);
    m.Trp(pFunction, pk_VERB_FncSourceSrc, pSource);
    m.Text(pSource, LP_MESSAGE, kCustomerTotalsSql, lDate);
    m.Trp(pList, pk_VERB_LstContainsFnc, pFunction);
    return !m.fFailed();
}

void WriteGenerationBuildOptions()
{
    for (const ImplKey& key : kFunctionKeys) Section(key.pszKey, "Function", key.pszExt);
    for (const char* pszType : {"Table", "View"})
        for (const ImplKey& key : kDatabaseKeys) Section(key.pszKey, pszType, key.pszExt);
    SetBuildOption("Options", "Generate Usage Triples", "1");
}
