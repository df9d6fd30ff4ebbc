/*
 * Gives each test a model with a freshly written build file beside it, along with helpers that
 * build fields, tables and values as objects joined by verbs. SetUp writes the file and then
 * releases the build options and build systems; Options repeats that release after changing keys.
 * Tests can then read back the error store through Messages, and trim or join generated text with
 * the free functions at the end.
 */
#include "program/tests/dbgen_fixture.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/base/genbuildopts.h"

#include "platform/ryutil/ryprofile.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/property/jnlargeprop.h"
#include "testsupport/testapp.h"
#include "winbase/error/errstore.h"

#include <cctype>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

void DbfModelTest::SetUp()
{
    OpenedProgramTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the code below would run on a half-prepared fixture.
    if (HasFatalFailure()) return;
    ModelObjects::AllowEdits();
    m_strBuild = "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n";
    // Each key yields one section: "ODBC" gives [ODBCTable] with sourcedir=src/odbc and
    // sourceext=sql, while "DDS" alone gets the extension dds.
    for (const char* pszKey : {"ODBC", "Oracle", "ODBCWinNT", "JDBC", "JDBCOracle", "OracleWinNT", "DDS"}) {
        std::string strDir = pszKey;
        for (char& c : strDir) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        m_strBuild += std::string("[") + pszKey + "Table]\nsourcedir=src/" + strDir +
                      "\nsourceext=" + (std::strcmp(pszKey, "DDS") == 0 ? "dds" : "sql") + "\n";
    }
    WriteFileBytes(BuildFile(), m_strBuild);
    ReleaseBuildOptions();
    ReleaseGenBuildSystems();
    JnGnrNewRun();
}

void DbfModelTest::TearDown()
{
    JnGnrNewRun();
    OpenedProgramTest::TearDown();
}

// Swaps only the extension, so a model at dir/a.x has its build file at dir/a.bld.
std::string DbfModelTest::BuildFile() const { return fs::path(m_strModel).replace_extension(".bld").string(); }

std::string DbfModelTest::Src() const { return fs::path(m_strModel).parent_path().string() + "/src"; }

// Edits single keys in the file SetUp wrote, leaving its other keys in place; the release comes
// once, after the last write.
void DbfModelTest::Options(const char* pszSection, std::vector<std::pair<std::string, std::string>> keys)
{
    for (const auto& [strKey, strValue] : keys)
        RyWriteProfileString(BuildFile().c_str(), pszSection, strKey.c_str(), strValue.c_str());
    ReleaseBuildOptions();
    ReleaseGenBuildSystems();
}

JnObj* DbfModelTest::Sys(const char* pszName) { return ModelObjects::Obj(pszName, pk_TYPE_System); }

// A null length or decimals adds no triple, so the field has no such property rather than a zero.
JnObj* DbfModelTest::Field(const char* pszName, const char* pszType, const char* pszLength, const char* pszDecimals)
{
    JnObj* p = ModelObjects::Obj(pszName, pk_TYPE_Field);
    ModelObjects::Trp(p, pk_VERB_FldTypeSys, Sys(pszType));
    if (pszLength) ModelObjects::Trp(p, pk_VERB_FldLengthNbr, ModelObjects::Obj(pszLength, pk_TYPE_Number));
    if (pszDecimals) ModelObjects::Trp(p, pk_VERB_FldDecimalNbr, ModelObjects::Obj(pszDecimals, pk_TYPE_Number));
    return p;
}

JnObj* DbfModelTest::Table(JnObj* pEntity, const char* pszName, const char* pszLanguage, const char* pszFile)
{
    JnObj* pTable = ModelObjects::Obj(pszName, pk_TYPE_Table, pEntity);
    ModelObjects::Trp(pEntity, pk_VERB_EntTableTbl, pTable);
    if (pszLanguage) ModelObjects::Trp(pTable, pk_VERB_TblLanguageSys, Sys(pszLanguage));
    if (pszFile) {
        ModelObjects::Trp(pTable, pk_VERB_TblFileNme, ModelObjects::Obj(pszFile, pk_TYPE_Name));
        ModelObjects::Trp(pTable, pk_VERB_TblImplNme, ModelObjects::Obj(pszFile, pk_TYPE_Name));
    }
    return pTable;
}

// The text serves as both the object's name and its literal. A failed literal marks the test as
// failed but still returns the object.
JnObj* DbfModelTest::Value(JnObj* pField, const char* pszValue)
{
    JnObj* pValue = ModelObjects::Obj(pszValue, pk_TYPE_Value, pField);
    JnLargeProperty* pLiteral = pValue->pkGetLargeProperty(LP_VALUE);
    EXPECT_TRUE(pLiteral && pLiteral->fSetText(pszValue, static_cast<LONG>(std::strlen(pszValue))));
    return pValue;
}

// Matches when pszPart occurs in the message text, or when pszPart contains the message's
// hyphenated code: "E-BLD-9056" finds the id "BLD9056" through "BLD-9056".
std::vector<std::string> DbfModelTest::Messages(const char* pszPart)
{
    std::vector<std::string> out;
    RyErrStore* pStore = m_pApp->pkErrStore;
    for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
        // A null entry is skipped and does not end the loop; only the end marker does.
        if (!p) continue;
        if (std::strstr(p->pszGetText(), pszPart) || std::strstr(pszPart, JnMessageCode(p->pszGetIdText()).c_str()))
            out.push_back(std::string(p->pszGetIdText()) + ":" + p->pszGetText());
        // The loop owns each message it is handed, so the strings are copied out before this.
        delete p;
    }
    pStore->EndIO();
    return out;
}

std::string JnMessageCode(const std::string& strId)
{
    // The store keeps "BLD9056" of "E-BLD-9056": the area and the number.
    size_t i = 0;
    while (i < strId.size() && !std::isdigit(static_cast<unsigned char>(strId[i]))) ++i;
    // An id without digits gets a trailing hyphen.
    return strId.substr(0, i) + "-" + strId.substr(i);
}

// Drops only the unbroken run of prefixed lines at the top; later lines with the same prefix stay.
std::vector<std::string> AfterHeader(const std::string& strFile, const std::string& strPrefix)
{
    std::vector<std::string> lines = SplitLines(strFile);
    size_t i = 0;
    while (i < lines.size() && lines[i].rfind(strPrefix, 0) == 0) ++i;
    return {lines.begin() + static_cast<long>(i), lines.end()};
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string str;
    for (const std::string& s : lines) str += s + "\n";
    return str;
}
