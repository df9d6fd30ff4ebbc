// The run-time design information of a C++ function: the tables of its function and called
// functions, its variables, which variable rows belong to the function, the fields of each
// variable and every field's types and sizes, written as methods of the function class and of
// the variable classes after the subroutines.
#include "program/gen/cppgen/jncppgenerator.h"

#include "program/gen/base/dbfile/jnsqlvw.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/ryfncpackage.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cppgen.h"

#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Rtdi_gen";

std::string Fmt(const char* pszFmt, ...) __attribute__((format(printf, 1, 2)));
// The text is built in a fixed buffer, so anything beyond 4095 characters is cut; the format
// attribute on the declaration lets the compiler check the arguments against the format.
std::string Fmt(const char* pszFmt, ...)
{
    char sz[4096];
    va_list args;
    va_start(args, pszFmt);
    std::vsnprintf(sz, sizeof sz, pszFmt, args);
    va_end(args);
    return sz;
}

int fIsName(JnObj* pField, const char* pszName)
{
    const char* psz = pField ? pField->pszGetName() : nullptr;
    return psz && std::strcmp(psz, pszName) == 0;
}

uint32_t Surrogate(JnObj* pObj) { return static_cast<uint32_t>(pObj ? pObj->surGetSurrogate() : 0); }

// A text in a string literal: the apostrophe rule, then C escapes.
std::string Literal(JnCPPGenerator& gen, const char* psz, int fDoubleBackslash)
{
    // Works on a copy, and a null text becomes an empty one. EscapeRtdiText has to run first,
    // because it looks for a backslash before an apostrophe and the C escapes would change the
    // backslashes it sees.
    RyString str(psz ? psz : "");
    gen.EscapeRtdiText(str, fDoubleBackslash);
    pszCFmt(str);
    return str.c_str();
}

std::string LastNamePart(const char* psz)
{
    // "A.B.C" gives "C", and a name without a dot comes back whole.
    std::string str = psz ? psz : "";
    const size_t i = str.rfind('.');
    return i == std::string::npos ? str : str.substr(i + 1);
}
} // namespace

// Each apostrophe becomes a backquote and swallows a backslash standing directly before it, so
// both a'b and a\'b end as a`b.
void JnCPPGenerator::EscapeRtdiText(RyString& str, int fDoubleBackslash)
{
    std::string s = str.c_str();
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\'') {
            if (!out.empty() && out.back() == '\\') out.pop_back();
            out += '`';
        } else {
            out += c;
        }
    }
    // Doubling runs on the finished text, so a backslash already dropped with its apostrophe does
    // not come back as a pair.
    if (fDoubleBackslash) {
        std::string doubled;
        for (char c : out) {
            doubled += c;
            if (c == '\\') doubled += '\\';
        }
        out = doubled;
    }
    str = out.c_str();
}

// The position of a row in this list is its variable number: WriteVarRow writes it and
// WriteFncVarRow refers to it, so both must be fed from the same list. In a row, iParmKind is 1
// for the function's inputs and 2 for its outputs, iCallKind is 1 for a called function's inputs
// and 2 for its outputs, and both are 0 for local data. A null pVar stands for a whole parameter
// block.
std::vector<JnCPPGenerator::RtdiRow> JnCPPGenerator::WalkRtdiVariables()
{
    std::vector<RtdiRow> rows;
    auto fHasFields = [](RyVariable* pVar) { return pVar && pVar->rFields().iGetLength() > 0; };
    const char* pszImpl = m_strImplName.c_str();
    // The function's own data variables.
    for (RyVariable* pVar : rkGetValidVariables()) {
        const RyVarClass e = pVar->eClass();
        // These classes have sections of their own below; taking them here as well could give one
        // variable two rows.
        if (e == VC_Input || e == VC_Output || e == VC_CallOutput || e == VC_Returns || e == VC_CallReturns) continue;
        if (!fHasFields(pVar) || !fNeedsVariableRtdi(pVar, 0, 0)) continue;
        rows.push_back({pVar, 0, 0, pszImpl, ""});
    }
    // The called functions' parameter blocks, their inputs and the outputs bound to them.
    for (JnObj* pCalled : CalledFunctionList()) {
        JnGenCppFnc* pFnc = pkGetGenCppFnc(pCalled);
        if (!pFnc || !fNeedsCalledFunctionRtdi(pFnc)) continue;
        RyVariableStoreView view(pCalled);
        RyVariableStore* pStore = view.pkGetStore();
        // A called function without a variable store empties the entire list, not just its own
        // rows.
        RY_ASSERT_AT(pStore, 300, return {});
        RyString strPackage;
        RyFncPackage(pCalled).GetPackageName(strPackage);
        const std::string strPrefix = *strPackage.c_str() ? std::string(strPackage.c_str()) + "." : "";
        const char* pszCalled = pFnc->pszMemberName();
        // An API has no row for a parameter block, though its input and output variables are still
        // listed.
        if (!pFnc->fIsAPI()) rows.push_back({nullptr, 0, 1, pszCalled, strPrefix});
        pStore->LookUp(0);
        JnContainer<RyVariable> valid;
        pStore->GetValidVariables(valid);
        for (RyVariable* pVar : valid)
            if (pVar->eClass() == VC_Input && fHasFields(pVar)) rows.push_back({pVar, 0, 1, pszCalled, strPrefix});
        for (RyVariable* pVar : rkGetValidVariables()) {
            const RyVarClass e = pVar->eClass();
            // The outputs belong to the calling function's variables, so pobjReference is what
            // ties each one to the called function at hand.
            if ((e == VC_CallOutput || e == VC_CallReturns) && pVar->pobjReference() == pCalled && fHasFields(pVar))
                rows.push_back({pVar, 0, 2, pszCalled, strPrefix});
        }
    }
    // The function's own parameter block, inputs, outputs and returns.
    rows.push_back({nullptr, 1, 0, pszImpl, ""});
    for (RyVariable* pVar : rkGetValidVariables())
        if (pVar->eClass() == VC_Input && fHasFields(pVar)) rows.push_back({pVar, 1, 0, pszImpl, ""});
    for (RyVariable* pVar : rkGetValidVariables()) {
        const RyVarClass e = pVar->eClass();
        if ((e == VC_Output || e == VC_Returns) && fHasFields(pVar)) rows.push_back({pVar, 2, 0, pszImpl, ""});
    }
    return rows;
}

// The order of the steps matters. The numbering state is reset before any table is written, the
// field maps then number and record the fields they meet, and GenRtdiFldArray comes last because
// it writes out what those maps recorded.
void JnCPPGenerator::GenRtdiMethods()
{
    Write("\n");
    WriteAt(0, "////////////////////////////////////////////////////////////////////////////////\n");
    WriteAt(0, "// RTDI (Run Time Design Information) Access Methods:\n");
    Write("\n");
    const std::vector<RtdiRow> rows = WalkRtdiVariables();
    // Whether a "*Returned status" field exists decides where the field numbers start.
    m_fRtdiReturned = fRtdiReturned(rows);
    // When the field exists, numbers 0 and 1 are kept for the two status fields that iRtdiFieldId
    // numbers by name, and the other fields start at 2.
    m_iRtdiNextField = m_fRtdiReturned ? 2 : 0;
    m_rtdiFieldIds.clear();
    m_rtdiFields.clear();
    int iOccurrenceRows = 0;
    // A variable with 3 occurrences takes 3 entries in the function's variable map and a parameter
    // block takes 1. WriteFncVarRow advances its counter by the same amounts, so this total is the
    // size the map needs.
    for (const RtdiRow& row : rows) iOccurrenceRows += row.pVar ? row.pVar->iGetMultiOccurrence() : 1;

    GenRtdiFncArray();

    const char* pszImpl = m_strImplName.c_str();
    PrintfCommentBox(RyResText(kTxtCppRtdiVariables), m_strFunctionName.c_str());
    PrintfAt(0, "RyPtrArray*  RyFnc_%s::SetRTDIVarArray()\n", pszImpl);
    WriteAt(0, "{\n");
    PrintfAt(4, "CreateRTDIVarArray(%d);\n\n", static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) WriteVarRow(rows[i], static_cast<int>(i));
    Write("\n");
    Write("\n");
    WriteAt(4, "return GetRTDIVarArray();\n");
    WriteAt(0, "}\n");
    Write("\n");

    PrintfCommentBox(RyResText(kTxtCppRtdiFncVarMap), m_strFunctionName.c_str());
    PrintfAt(0, "RyPtrArray*  RyFnc_%s::SetRTDIFncVarMapArray()\n", pszImpl);
    WriteAt(0, "{\n");
    PrintfAt(4, "CreateRTDIFncVarMapArray(%d);\n\n", iOccurrenceRows);
    int iCounter = 0;
    // Each row returns the first free entry for the next, so the rows must be written in list
    // order.
    for (size_t i = 0; i < rows.size(); ++i) iCounter = WriteFncVarRow(rows[i], static_cast<int>(i), iCounter);
    Write("\n");
    Write("\n");
    WriteAt(4, "return GetRTDIFncVarMapArray();\n");
    WriteAt(0, "}\n");
    Write("\n");

    for (const RtdiRow& row : rows) WriteVarFldMap(row);
    GenRtdiFldArray();
}

// Makes the flag available before any table is written. GenRtdiMethods works it out again from its
// own walk.
void JnCPPGenerator::PrepareRtdi() { m_fRtdiReturned = fRtdiReturned(WalkRtdiVariables()); }

int JnCPPGenerator::fRtdiReturned(const std::vector<RtdiRow>& rows)
{
    // Rows for parameter blocks have no variable and are passed over. The search goes into
    // structures through fRtdiHolds and stops at the first hit.
    for (const RtdiRow& row : rows)
        if (row.pVar)
            for (JnObj* pField : row.pVar->rFields())
                if (fRtdiHolds(pField, "*Returned status")) return 1;
    return 0;
}

int JnCPPGenerator::fRtdiHolds(JnObj* pField, const char* pszName)
{
    if (!pField) return 0;
    if (fIsName(pField, pszName)) return 1;
    // A field of its own, not the generator's: a field's generation object numbers its name
    // when made, and the names are numbered in the order the writers meet them.
    JnGenFld fld(pField, GenObj().pkGetQueryStore(), 1, 0);
    if (!fld.fIncludesFields()) return 0;
    for (JnObj* p : fld.IncludedFields())
        if (fRtdiHolds(p, pszName)) return 1;
    return 0;
}

namespace {
std::string ConnectionOf(JnGenObj* pObj, JnVerb* pVerb)
{
    // A missing object, verb or target gives an empty text, which the callers take as the sign to
    // try the next place for a connection.
    JnQryObj* p = pObj && pVerb ? pObj->pkGetPropertyTarget(pVerb) : nullptr;
    return std::string(p ? p->pszGetName() : "");
}

// A view's database connection: its own, else that of its first table.
std::string ViewConnection(JnGenObj* pView, JnSQLVwInfo* pInfo)
{
    // pView may be null, as when sRtdiCalledConnection has already tried the view itself; the
    // first table then decides.
    std::string str = ConnectionOf(pView, pk_VERB_VwDbConnectNme);
    if (str.empty() && pInfo && !pInfo->rkGetTables().empty() && pInfo->rkGetTables().front())
        str = ConnectionOf(pInfo->rkGetTables().front()->pGenObj, pk_VERB_TblDbConnectNme);
    return str;
}
} // namespace

// The function's database connection: its own, else its view's.
std::string JnCPPGenerator::sRtdiConnection()
{
    std::string str = ConnectionOf(m_pFnc.get(), pk_VERB_FncDbConnectNme);
    if (str.empty() && m_pGenView) str = ViewConnection(m_pGenView.get(), m_pViewInfo.get());
    return str;
}

// A called function's database connection: its own, else that of the view it is scoped to.
std::string JnCPPGenerator::sRtdiCalledConnection(JnObj* pCalled, JnGenCppFnc* pFnc)
{
    std::string str = ConnectionOf(pFnc, pk_VERB_FncDbConnectNme);
    JnObj* pScope = pCalled ? pCalled->pobjGetScope() : nullptr;
    // Only a function scoped directly to a view can borrow a connection. The view's table
    // information is built only when the view names none itself.
    if (str.empty() && pScope && pScope->pkGetObjType() == pk_TYPE_View) {
        JnGenVw view(pScope, nullptr);
        str = ConnectionOf(&view, pk_VERB_VwDbConnectNme);
        if (str.empty()) {
            JnSQLVwInfo info(pScope, 0, nullptr);
            str = ViewConnection(nullptr, &info);
        }
    }
    return str;
}

std::string JnCPPGenerator::sRtdiLanguage(JnGenCppFnc* pFnc)
{
    std::string str = pFnc ? pFnc->pszLanguageValue() : "";
    // The HP-UX C flag overrides the language value. A null function gives the word for an empty
    // language.
    if (pFnc && pFnc->fIsHPUXC()) str = "HPUXC";
    return sGenWordName(str);
}

// Row 0 is the generated function and the called functions follow from 1, so the array is made one
// larger than the called list.
void JnCPPGenerator::GenRtdiFncArray()
{
    const char* pszImpl = m_strImplName.c_str();
    const std::vector<JnObj*> called = CalledFunctionList();
    PrintfCommentBox(RyResText(kTxtCppRtdiFunction), m_strFunctionName.c_str());
    PrintfAt(0, "RyPtrArray*  RyFnc_%s::SetRTDIFncArray()\n", pszImpl);
    WriteAt(0, "{\n");
    PrintfAt(4, "CreateRTDIFncArray(%ld);\n\n", static_cast<long>(1 + called.size()));
    JnObj* pFunction = pobjGetRealObject();
    RyString strPackage;
    RyFncPackage(pFunction).GetPackageName(strPackage);
    // The dot is added only when there is a package: package P and member F give "P.F", no package
    // gives "F".
    const std::string strPrefix = *strPackage.c_str() ? std::string(strPackage.c_str()) + "." : "";
    const std::string strOwnType = *m_pFnc->pszTypeValue() ? m_pFnc->pszTypeValue() : "Internal";
    const std::string strOwnLanguage = sRtdiLanguage(m_pFnc.get());
    PrintfAt(4, "RY_RTDI_FNCD( %-5i, 0x%lX, \"%s\", %s, %s, %s, %s, \"%s\",\"%s\", 0);\n", 0,
             static_cast<unsigned long>(Surrogate(pFunction)), Literal(*this, m_strFunctionName.c_str(), 0).c_str(),
             Literal(*this, (strPrefix + pszImpl).c_str(), 0).c_str(), Literal(*this, m_strFileBase.c_str(), 0).c_str(),
             strOwnType.c_str(), strOwnLanguage.c_str(), Literal(*this, m_pFnc->pszLocatedName(), 0).c_str(),
             Literal(*this, sRtdiConnection().c_str(), 0).c_str());
    int iRow = 0;
    for (JnObj* pCalled : called) {
        JnGenCppFnc* pFnc = pkGetGenCppFnc(pCalled);
        if (!pFnc) break;
        ++iRow;
        RyString strCalledPackage;
        RyFncPackage(pCalled).GetPackageName(strCalledPackage);
        const std::string strCalledPrefix =
            *strCalledPackage.c_str() ? std::string(strCalledPackage.c_str()) + "." : "";
        const std::string strType = *pFnc->pszTypeValue() ? pFnc->pszTypeValue() : "Internal";
        std::string strLanguage = sRtdiLanguage(pFnc);
        // A called function that states no language is listed with the language of the function
        // being generated.
        if (strLanguage.empty()) strLanguage = strOwnLanguage;
        // The last column carries the member name, unquoted, only for functions that are neither
        // external nor database functions; the others get 0, as does the function's own row.
        const std::string strInternal =
            (!pFnc->fIsExternal() && !pFnc->fIsDatabase()) ? std::string(pFnc->pszMemberName()) : "0";
        PrintfAt(4, "RY_RTDI_FNCD( %-5i, 0x%lX, \"%s\", %s, %s, %s, %s, \"%s\", \"%s\", %s);\n", iRow,
                 static_cast<unsigned long>(Surrogate(pCalled)), Literal(*this, pCalled->pszGetName(), 0).c_str(),
                 Literal(*this, (strCalledPrefix + pFnc->pszMemberName()).c_str(), 0).c_str(),
                 Literal(*this, pFnc->pszFileName(), 0).c_str(), strType.c_str(), strLanguage.c_str(),
                 Literal(*this, pFnc->pszLocatedName(), 0).c_str(),
                 Literal(*this, sRtdiCalledConnection(pCalled, pFnc).c_str(), 0).c_str(), strInternal.c_str());
    }
    Write("\n");
    Write("\n");
    WriteAt(4, "return GetRTDIFncArray();\n");
    WriteAt(0, "}\n\n");
}

// The parameter kind is tested first, but the order decides nothing for rows from
// WalkRtdiVariables, which never sets both kinds. A row with neither is local.
const char* JnCPPGenerator::pszRtdiClassText(int iParmKind, int iCallKind)
{
    if (iParmKind == 1) return "vc_Input";
    if (iParmKind == 2) return "vc_Output";
    if (iCallKind == 1) return "vc_CallsInput";
    if (iCallKind == 2) return "vc_CallsOutput";
    return "vc_Local";
}

void JnCPPGenerator::WriteVarRow(const RtdiRow& row, int iRow)
{
    const char* pszClass = pszRtdiClassText(row.iParmKind, row.iCallKind);
    const std::string strImpl = Literal(*this, row.strImpl.c_str(), 0);
    if (!row.pVar) {
        // A parameter block has no variable object behind it, so its surrogate and its occurrence
        // count are written as 0. For a called function Foo the row names the class "cRyIn_Foo"
        // and the member RyIn_Foo.
        PrintfAt(4, "RY_RTDI_VAR( %-5i, 0x%-8lX, \"cRyIn_%s\", RyIn_%s, %s, %s%s, %i);\n", iRow, 0ul,
                 Literal(*this, row.strImpl.c_str(), 1).c_str(), strImpl.c_str(), pszClass, row.strPrefix.c_str(),
                 strImpl.c_str(), 0);
        return;
    }
    RyVariable* pVar = row.pVar;
    // The last column is 0 for a variable without occurrences, not 1. The quoted variable name has
    // its backslashes doubled, the member name does not.
    PrintfAt(4, "RY_RTDI_VAR( %-5i, 0x%-8lX, \"%s\", %s, %s, %s%s, %i);\n", iRow,
             static_cast<unsigned long>(Surrogate(pVar->pobjVariable())), Literal(*this, pVar->pszName(), 1).c_str(),
             Literal(*this, pszGetVarName(pVar), 0).c_str(), pszClass, row.strPrefix.c_str(), strImpl.c_str(),
             pVar->fIsMulti() ? pVar->iGetMultiOccurrence() : 0);
}

// Returns the entry the next row starts at. A variable with 4 occurrences starting at 7 is written
// once, in a loop over entries 7 to 10, and returns 11.
int JnCPPGenerator::WriteFncVarRow(const RtdiRow& row, int iIndex, int iCounter)
{
    const char* pszImpl = m_strImplName.c_str();
    if (!row.pVar) {
        // The function's own block is the input structure itself, while a called function's block
        // is a member of the local data and has to be reached through it.
        if (row.iParmKind == 1)
            PrintfAt(4, "RY_RTDI_FNCVAR( %-5i, %-5i, GetInVariable(), 0);   /* RyIn_%s */\n", iCounter, iIndex,
                     pszImpl);
        else
            PrintfAt(4, "RY_RTDI_FNCVAR( %-5i, %-5i, &((RyDat_%s*)GetDatVariable())->RyIn_%s, 0);   /* RyIn_%s */\n",
                     iCounter, iIndex, pszImpl, row.strImpl.c_str(), row.strImpl.c_str());
        return iCounter + 1;
    }
    RyVariable* pVar = row.pVar;
    // Rows of called functions have parameter kind 0, so their variables are found through the Dat
    // structure, under the RyIn_ or RyOut_ member added below.
    const char* pszWord = row.iParmKind == 1 ? "In" : (row.iParmKind == 2 ? "Out" : "Dat");
    std::string strMember;
    if (row.iCallKind == 1) strMember = "RyIn_" + row.strImpl + ".";
    if (row.iCallKind == 2) strMember = "RyOut_" + row.strImpl + ".";
    strMember += pszGetVarName(pVar);
    const std::string strName = Literal(*this, pVar->pszName(), 0);
    if (pVar->fIsMulti()) {
        // The name is copied because it is used several times before the loop is closed.
        // ReleaseIndexName must follow for each name taken, or the loops written later would start
        // from a different index.
        const std::string strIx = pszNextIndexName();
        const char* pszIx = strIx.c_str();
        // The generated loop has a pair of braces around it, which limits the index to this one
        // row; the "}}" below closes both.
        PrintfAt(4, "{for( int %s=0; %s<%i; %s++){ \n", pszIx, pszIx, pVar->iGetMultiOccurrence(), pszIx);
        PrintfAt(8, "RY_RTDI_FNCVAR( %-5i%s, %-5i, &((Ry%s_%s*)Get%sVariable())->%s%s, %s);   /* %s */\n", iCounter,
                 ("+" + strIx).c_str(), iIndex, pszWord, pszImpl, pszWord, strMember.c_str(),
                 ("[" + strIx + "]").c_str(), pszIx, strName.c_str());
        WriteAt(4, "}}\n");
        ReleaseIndexName();
    } else {
        PrintfAt(4, "RY_RTDI_FNCVAR( %-5i%s, %-5i, &((Ry%s_%s*)Get%sVariable())->%s%s, %s);   /* %s */\n", iCounter, "",
                 iIndex, pszWord, pszImpl, pszWord, strMember.c_str(), "", "0", strName.c_str());
    }
    return iCounter + pVar->iGetMultiOccurrence();
}

// Opens the method that WriteVarFldMapTail closes. iCount becomes the size of the array in the
// generated code, so it must be known before the first row is written.
void JnCPPGenerator::WriteVarFldMapHead(const RtdiRow& row, int iCount)
{
    const char* pszImpl = m_strImplName.c_str();
    const char* pszWord = row.iParmKind == 1 ? "In" : (row.iParmKind == 2 ? "Out" : "Dat");
    std::string strSuffix;
    // Variables of called functions have their classes nested in that function's block, so the
    // class path is longer: "RyDat_F::cRyOut_G::cVar" for an output of G called by F.
    if (row.iCallKind == 2) strSuffix = "::cRyOut_" + row.strImpl;
    if (row.iCallKind == 1) strSuffix = "::cRyIn_" + row.strImpl;
    if (row.pVar) {
        PrintfCommentBox(RyResText(kTxtCppRtdiVarFldMap), row.pVar->pszName());
        PrintfAt(0, "RyPtrArray*  Ry%s_%s%s::c%s::SetRTDIVarFldMapArray()\n", pszWord, pszImpl, strSuffix.c_str(),
                 pszGetVarName(row.pVar));
    } else {
        PrintfCommentBox(RyResText(kTxtCppRtdiVarFldMap), Fmt("RyIn_%s", row.strImpl.c_str()).c_str());
        if (row.iParmKind == 1)
            PrintfAt(0, "RyPtrArray*  Ry%s_%s::SetRTDIVarFldMapArray()\n", pszWord, pszImpl);
        else
            PrintfAt(0, "RyPtrArray*  Ry%s_%s::cRyIn_%s::SetRTDIVarFldMapArray()\n", pszWord, pszImpl,
                     row.strImpl.c_str());
    }
    WriteAt(0, "{\n");
    PrintfAt(4, "CreateRTDIVarFldMapArray(%d);\n\n", iCount);
    // The generated rows count themselves with iID++ when they run, so a row inside loops over
    // array elements fills as many consecutive entries as there are elements.
    WriteAt(4, "int iID = 0;\n");
}

void JnCPPGenerator::WriteVarFldMapTail()
{
    Write("\n");
    Write("\n");
    WriteAt(4, "return GetRTDIVarFldMapArray();\n");
    WriteAt(0, "}\n");
    Write("\n");
}

void JnCPPGenerator::WriteVarFldMap(const RtdiRow& row)
{
    // A parameter block lists no variable fields of its own, only a status, and its array is empty
    // when no variable has a returned status field.
    if (!row.pVar) {
        if (!m_fRtdiReturned) {
            WriteVarFldMapHead(row, 0);
            WriteVarFldMapTail();
            return;
        }
        WriteVarFldMapHead(row, 1);
        // The function's own block carries the returning status and a called function's block the
        // returned one. Their numbers, 0 and 1, are the ones iRtdiFieldId gives these names.
        if (row.iParmKind == 1)
            PrintfAt(4, "RY_RTDI_VARFLD( iID++, %-5i, %s, fuDual, 0); /* %s */\n", 0, "RY_RTDI_GET_RETURNING_STATUS",
                     "*Returning status");
        else
            PrintfAt(4, "RY_RTDI_VARFLD( iID++, %-5i, %s, fuDual, 0); /* %s */\n", 1, "RY_RTDI_GET_RETURNED_STATUS",
                     "*Returned status");
        WriteVarFldMapTail();
        return;
    }
    // The count walk meets the fields as the writing walk does. A field the function holds
    // through a dual triple (its entry's flag) is used both ways, and so is all below it.
    auto walk = [&](int fWrite) {
        int iCount = 0;
        JnIterator<JnObj> it(row.pVar->rFields());
        while (it.Walk())
            iCount += WalkRtdiField(static_cast<JnObj*>(it.Data()), row, fWrite, 1, {}, {}, it.Flag() ? 1 : 0);
        return iCount;
    };
    // The head needs the count, so the fields are walked once without writing. That first walk
    // also gives them their numbers, which the second one finds again.
    WriteVarFldMapHead(row, walk(0));
    walk(1);
    WriteVarFldMapTail();
}

// Gives a field the number that links its map rows to its row in the field table. The two status
// fields are known by name and have fixed numbers.
int JnCPPGenerator::iRtdiFieldId(JnObj* pField, const std::string& strMember, const std::string& strDisplay)
{
    if (fIsName(pField, "*Returning status")) {
        m_rtdiFields.push_back({pField, 0, strMember, strDisplay});
        return 0;
    }
    if (fIsName(pField, "*Returned status")) {
        m_rtdiFields.push_back({pField, 1, strMember, strDisplay});
        return 1;
    }
    // A field met again, in another variable or in the writing walk, keeps its first number, and
    // with it the member and display paths recorded at that first meeting.
    auto it = m_rtdiFieldIds.find(pField);
    if (it != m_rtdiFieldIds.end()) return it->second;
    // With a returned status in the function the first ordinary field gets 2 and the next 3;
    // without one they get 0 and 1.
    const int iId = m_iRtdiNextField++;
    m_rtdiFieldIds.emplace(pField, iId);
    m_rtdiFields.push_back({pField, iId, strMember, strDisplay});
    return iId;
}

// A field's step of a display path. A numbered array element is declared as a member of its
// own, so only its display names it through its array: the array's name and the element's
// index from 0. A field named by a qualifier shows its qualified name.
std::string JnCPPGenerator::RtdiDisplayName(JnObj* pField, JnGenCppFld& fld)
{
    // An element's scope is a number, and the scope of that number is the array. Element "3" of a
    // field "Order.Lines" is shown as "Lines[2]".
    JnObj* pNumber = pField->pobjGetScope();
    JnObj* pArray = pNumber && pNumber->pkGetObjType() == pk_TYPE_Number ? pNumber->pobjGetScope() : nullptr;
    if (pArray && pArray->pkGetObjType() == pk_TYPE_Field) {
        const int iElement = std::atoi(pField->pszGetName());
        // An element name that is not a positive number falls through to the ordinary naming
        // below.
        if (iElement > 0)
            return Literal(*this, LastNamePart(pArray->pszGetName()).c_str(), 0) + Fmt("[%d]", iElement - 1);
    }
    if (pField->fHasQualifierAsName()) {
        char szReal[JnGnr::kNameBufLen] = "";
        return Literal(*this, fld.pszGetRealName(szReal), 0);
    }
    return Literal(*this, LastNamePart(pField->pszGetName()).c_str(), 0);
}

// Returns the number of map entries the field takes, counting every element of the arrays around
// and inside it. A structure with 3 occurrences holding one single field and one array of 2 gives
// 3 * 1 + 3 * 2 = 9. With fWrite 0 nothing is written, but the fields are still numbered.
int JnCPPGenerator::WalkRtdiField(JnObj* pField, const RtdiRow& row, int fWrite, int iOuterOccurs,
                                  const std::string& strMemberPath, const std::string& strDisplayPath, int fDual)
{
    RY_ASSERT_AT(pField, 446, return 0);
    JnGenCppFld* pFld = pkGetGenCppFld(pField);
    // A field without a generation object takes no entry and gets no number, in both walks alike.
    if (!pFld) return 0;
    char szImpl[JnGnr::kNameBufLen];
    pFld->pszGetImplName(szImpl);
    std::string strMember = strMemberPath + szImpl;
    std::string strDisplay = strDisplayPath + RtdiDisplayName(pField, *pFld);
    const int fArray = pFld->fIsArray();
    const int iOccurs = fArray ? pFld->iGetOccurs() : 1;
    std::string strIx;
    if (fArray) {
        // The name is formed from m_iOccIndex before pszNextIndexName is called, so this array's
        // loop and the ones nested in it use different indexes. It must match the name written in
        // the loop header and in the member path.
        strIx = Fmt("imx_%i", m_iOccIndex);
        strMember += "[" + strIx + "]";
        strDisplay += Fmt("[| %d]", iOccurs);
    }
    if (pFld->fIncludesFields()) {
        int iCount = 0;
        if (fArray && fWrite)
            PrintfAt(4, "{for( int %s=0; %s<%i; %s++){     /* %s */\n", strIx.c_str(), strIx.c_str(), iOccurs,
                     strIx.c_str(), szImpl);
        // The index is taken in the counting walk too. The member paths are recorded there, and
        // they would otherwise carry different index names from the loops written later.
        if (fArray) pszNextIndexName();
        // Occurrences multiply on the way down while the counts of the members add up on the way
        // back. Only fields without members reach the code below the structure branch.
        for (JnObj* p : pFld->IncludedFields())
            iCount += WalkRtdiField(p, row, fWrite, iOuterOccurs * iOccurs, strMember + ".", strDisplay + ".", fDual);
        if (fArray) ReleaseIndexName();
        if (fArray && fWrite) WriteAt(4, "}}\n");
        return iCount;
    }
    // Called in both walks, before the test for writing, because the counting walk is the one that
    // settles the order of the numbers.
    const int iId = iRtdiFieldId(pField, strMember, strDisplay);
    if (fWrite) {
        const char* pszUsage = row.iParmKind == 1 ? "fuInput" : (row.iParmKind == 2 ? "fuOutput" : "fuLocal");
        // A dual field of an output row stays fuOutput; only input and local rows change to
        // fuDual.
        if (fDual && row.iParmKind != 2) pszUsage = "fuDual";
        // A field of object type is passed as it is, every other type by its address.
        const char* pszAmp = pFld->eGetFieldType() == FLD_OBJECT ? "" : "&";
        if (fArray) {
            PrintfAt(4, "{for( int %s=0; %s<%i; %s++){\n", strIx.c_str(), strIx.c_str(), iOccurs, strIx.c_str());
            PrintfAt(8, "RY_RTDI_VARFLD( iID++, %-5i, %s%s, %s, %s); /* %s */\n", iId, pszAmp, strMember.c_str(),
                     pszUsage, strIx.c_str(), szImpl);
            WriteAt(4, "}}\n");
        } else {
            PrintfAt(4, "RY_RTDI_VARFLD( iID++, %-5i, %s%s, %s, %s); /* %s */\n", iId, pszAmp, strMember.c_str(),
                     pszUsage, "0", szImpl);
        }
    }
    // An array of 2 inside a structure with 3 occurrences gives 6, the number of times its row
    // runs in the generated loops.
    return iOccurs * iOuterOccurs;
}

// Derives the size in bytes from the letter of the AS/400 type; a letter without a case keeps the
// field's length. fAsStored matters only to type 'z' and is handed down to the parts of a
// structure.
int JnCPPGenerator::iGetRtdiByteLength(JnObj* pField, int fAsStored, int fWithOccurs)
{
    JnGenCppFld* pFld = pkGetGenCppFld(pField);
    if (!pFld) return 0;
    const int iLength = pFld->iGetLength();
    int iBytes = iLength;
    switch (pFld->eGetFieldAS400Type(1)) {
    // A length of 4 gives 2 bytes and a length of 5 gives 4.
    case 'b': iBytes = iLength < 5 ? 2 : 4; break;
    case 'g': iBytes = 2 * iLength; break;
    case 'h': iBytes = iLength + 4; break;
    // Integer division makes a length of 7 into 4 bytes and a length of 8 into 5.
    case 'p': iBytes = iLength / 2 + 1; break;
    case 'u':
        iBytes = 0;
        for (JnObj* p : pFld->IncludedFields()) {
            JnGenCppFld* pPart = pkGetGenCppFld(p);
            // Each part is asked for the size of one element and multiplied here, so its
            // occurrences count once. A part of 2 bytes with 3 occurrences beside a part of 4
            // bytes gives 10.
            iBytes += iGetRtdiByteLength(p, fAsStored, 0) * (pPart && pPart->fIsArray() ? pPart->iGetOccurs() : 1);
        }
        break;
    case 'z':
        // Dates, times and timestamps have fixed sizes here that do not depend on the field's
        // length; when the stored size is asked for, the length stands.
        if (!fAsStored) {
            const int eType = pFld->eGetFieldType();
            iBytes = eType == FLD_TIME ? 8 : (eType == FLD_DATE ? 10 : (eType == FLD_TIMESTAMP ? 26 : iLength));
        }
        break;
    default: break;
    }
    // Applies to the field's own occurrences only, after the size of one element is complete.
    if (fWithOccurs && pFld->fIsArray()) iBytes *= pFld->iGetOccurs();
    return iBytes;
}

// Writes the fields in the order iRtdiFieldId recorded them, so it has rows only after the field
// maps have been walked.
void JnCPPGenerator::GenRtdiFldArray()
{
    PrintfCommentBox(RyResText(kTxtCppRtdiFields), m_strFunctionName.c_str());
    PrintfAt(0, "RyPtrArray*  RyFnc_%s::SetRTDIFldArray()\n", m_strImplName.c_str());
    WriteAt(0, "{\n");
    PrintfAt(4, "CreateRTDIFldArray(%d);\n\n", static_cast<int>(m_rtdiFields.size()));
    for (const RtdiField& f : m_rtdiFields) {
        JnGenCppFld* pFld = pkGetGenCppFld(f.pField);
        if (!pFld) continue;
        const int eAS400 = pFld->eGetFieldAS400Type(1);
        // The four type codes are character values and are written as character constants. The
        // byte length is that of one stored element, with the occurrences in the column after it,
        // 0 for a field that is no array. The display path was escaped piece by piece when it was
        // built, so it goes between the quotes unchanged.
        PrintfAt(4, "RY_RTDI_FLDD( %-5i, 0x%lX, '%c', '%c', '%c', '%c', %-5d, %-5d, %-5ld, %-5i, \"%s\", %s); \n",
                 f.iId, static_cast<unsigned long>(Surrogate(f.pField)), static_cast<char>(pFld->eGetFieldType()),
                 static_cast<char>(pFld->eGetFieldPCType()), static_cast<char>(eAS400),
                 static_cast<char>(pFld->eGetFieldSQLType(1)), pFld->iGetLength(), pFld->iGetDecimalsLength(),
                 static_cast<long>(iGetRtdiByteLength(f.pField, 1, 0)), pFld->fIsArray() ? pFld->iGetOccurs() : 0,
                 f.strDisplay.c_str(), f.strMember.c_str());
        // The run times hold no Unicode data: told, and the tables written all the same.
        if (eAS400 == AS_UNICODE) ReportMessage(kMsgCppRtdiUnicode, m_strFunctionName.c_str(), f.strDisplay.c_str());
    }
    Write("\n");
    Write("\n");
    WriteAt(4, "return GetRTDIFldArray();\n");
    WriteAt(0, "}\n");
    Write("\n");
}
