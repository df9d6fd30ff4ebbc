// The definitions of an RPG member: each function's variables as program-described data
// structures laid out byte by byte, the named constants of field values and of the values no
// definition declared, the program's fixed work fields, the display and printer file
// descriptions with their indicator areas, the message parameter structures and the table of
// shared constants.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/base/genimplobj.h"
#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnnptmsg.h"
#include "program/gen/rpggen/jnrpgconst.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/rpgscreennames.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
// Lays out storage for a member by keeping a running byte position in m_DefState and writing each
// field at the next free place. GenVariableDS opens a structure, GenVariableSubfield places fields
// and recurses into included fields and array elements, and GenFieldWorkDS then adds the work
// copies collected on the way. Most definition steps switch the sequence key to the section they
// write and restore it on return, so they can be called in the middle of other output. Constants
// depend on use counts and on the shared list, so a value or text asked for after its section was
// written is missing from it.
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpgs_def";
constexpr int kInternalFailure = 10265;
// A device file whose work fields end above this position closes its data structure.
constexpr int kWorkDSLimit = 8000;
// The indicators of one record format.
constexpr int kFormatIndicators = 99;

// The definition words.
enum : int { kNextFrom = 0, kEnd = 1, kGroupEnd = 2, kInGroup = 3 };

std::string RealName(JnGenObj* pObj)
{
    // The name is copied into the string before the local buffer goes away. A null object gives an
    // empty name.
    char sz[256] = "";
    return pObj ? pObj->pszGetRealName(sz) : "";
}

// Dates, times and timestamps are laid out as zoned numbers except in an API function's
// variables.
int fNumericDates(JnGenRPGFnc* pFnc) { return pFnc->fIsTopFunction() || !pFnc->fIsApi(); }

// The current function for the duration of a definition step; the definitions need no
// diagram, which an API function does not load.
class CurrentFnc {
public:
    // The old function is saved in the initializer list, before the body overwrites the caller's
    // pointer. The reference is to m_pkCurFnc itself, so lookups made during the scope see the new
    // function.
    CurrentFnc(JnGenRPGFnc*& rCur, JnGenRPGFnc* pFnc) : m_rCur(rCur), m_pSaved(rCur) { rCur = pFnc; }
    ~CurrentFnc()
    {
        // If no function was current before the scope, the one set by it stays current afterwards.
        if (m_pSaved) m_rCur = m_pSaved;
    }
    // A copy would restore the pointer a second time when it went out of scope.
    CurrentFnc(const CurrentFnc&) = delete;
    CurrentFnc& operator=(const CurrentFnc&) = delete;

private:
    JnGenRPGFnc*& m_rCur;
    JnGenRPGFnc* m_pSaved;
};

// The sequence key set back at the end of a scope.
class SavedKey {
public:
    explicit SavedKey(JnRPGGeneratorBase& gen) : m_gen(gen), m_lKey(gen.lGetSeqKey()) {}
    // The destructor also runs on the early returns inside checks, so a failed step does not leave
    // its section's key behind for the caller.
    ~SavedKey() { m_gen.SetSeqKey(m_lKey, 0, 0); }
    SavedKey(const SavedKey&) = delete;
    SavedKey& operator=(const SavedKey&) = delete;

private:
    JnRPGGeneratorBase& m_gen;
    uint32_t m_lKey;
};

// A banner comment whose last fill line is ended, so that what follows under another key
// starts a line of its own.
void Banner(JnRPGGeneratorBase& gen, char cFill, const std::string& strText)
{
    // The text is passed as an argument, not as the format, so a percent sign in a function name
    // is printed as it stands.
    gen.PrintfCommentBanner(cFill, "%s", strText.c_str());
    if (gen.iGetColumn() != 0) gen.Write("\n");
}

// The length of an RPG IV definition by length: digits of packed and binary numbers, the
// byte length less 4 of a hexadecimal field longer than 4, else the byte length.
int iDefLength(JnGenRPGFld* pFld, int cType, int iByteLength)
{
    // A packed field of 7 digits takes 4 bytes but gives 7. A hexadecimal field of 20 bytes gives
    // 16, while one of 4 bytes stays 4.
    if (cType == AS_PACKED || cType == AS_BINARY) return pFld->iGetLength();
    if (cType == AS_HEX && iByteLength > 4) return iByteLength - 4;
    return iByteLength;
}

// Line feeds, tabs and carriage returns as blanks.
std::string Blanked(const char* pszText)
{
    std::string str = pszText ? pszText : "";
    for (char& c : str)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    return str;
}
} // namespace

// ---- Variables and value constants. ----

int JnRPGGeneratorBase::GenFncVariables(JnGenRPGFnc* pFnc)
{
    // The function is made current and the key saved before the first line is written; both are
    // put back on return. The two banners go to different sections, because the value constants
    // found while the variables are laid out are written under the constant key.
    RY_ASSERT(pFnc, return kInternalFailure);
    CurrentFnc current(m_pkCurFnc, pFnc);
    SavedKey key(*this);
    const std::string strName = RealName(pFnc);
    SetSeqKey(m_rDialect.lConstantKey, 0, 0);
    Banner(*this, '.', "Program Constants Definitions for " + strName);
    SetSeqKey(m_rDialect.lDataStructureKey, 0, 0);
    Banner(*this, '*', "Variable Definitions for " + strName);
    for (RyVariable* pVar : pFnc->rkGetVariables()) GenVariable(pFnc, pVar, 0);
    return 1;
}

// Declares the same classes of variable that GenAPICall passes as PARM lines; the two filters must
// agree, or a PARM would name a structure that does not exist.
int JnRPGGeneratorBase::GenAPIVariables(JnGenRPGFnc* pFnc)
{
    RY_ASSERT(pFnc, return kInternalFailure);
    CurrentFnc current(m_pkCurFnc, pFnc);
    SavedKey key(*this);
    SetSeqKey(m_rDialect.lDataStructureKey, 0, 0);
    int fBanner = 0;
    for (RyVariable* pVar : pFnc->rkGetVariables()) {
        const RyVarClass eClass = pVar->eClass();
        if (eClass != VC_Input && eClass != VC_Output && eClass != VC_Returns) continue;
        // The banner waits for the first variable that qualifies, so a function without parameters
        // leaves no heading.
        if (!fBanner) Banner(*this, '*', "Variable Definitions for " + RealName(pFnc));
        fBanner = 1;
        GenVariable(pFnc, pVar, 0);
    }
    return 1;
}

int JnRPGGeneratorBase::GenVariable(JnGenRPGFnc* pFnc, RyVariable* pVar, int iWhich)
{
    RY_ASSERT(pFnc && pVar, return kInternalFailure);
    if (pVar->rFields().iGetLength() == 0) return 1;
    // A view shared by several functions is declared once, by the function owning its object.
    if (pVar->eClass() == VC_View) {
        JnGenRPGVw* pView = pFnc->pkGetGenView();
        // Not owning the view is a normal outcome and returns 1, since the structure is declared
        // when the owner's variables are generated.
        if (!pView || pView->pkGetFnc() != pFnc) return 1;
    }
    // For panels and reports, fields that have a screen field are left out of the structure.
    const int fDevice = pVar->eClass() == VC_Panel || pVar->eClass() == VC_Report;
    GenVariableDS(pFnc, pVar, fDevice, iWhich);
    return 1;
}

int JnRPGGeneratorBase::GenViewFile(JnGenRPGFnc* pFnc, JnGenRPGVw* pView)
{
    RY_ASSERT(pFnc && pView, return kInternalFailure);
    return GenViewFileSpec(pFnc, pView);
}

// Writes a named constant for each value of the field that is in use and not yet declared,
// whichever function's field leads here first.
int JnRPGGeneratorBase::GenFieldValueConstants(JnGenRPGFld* pField)
{
    RY_ASSERT(pField, return kInternalFailure);
    SavedKey key(*this);
    SetSeqKey(m_rDialect.lConstantKey, 0, 0);
    JnContainer<JnObj> values;
    pField->iGetValues(values);
    const int cType = pField->eGetFieldAS400Type(fNumericDates(pField->pkGetFnc()));
    for (JnObj* pValue : values) {
        JnGenRPGFld* pVal = pkGetGenFld(nullptr, pValue, nullptr);
        RY_ASSERT(pVal, return kInternalFailure);
        // The use count is read at this moment. A value first used later gets no constant here and
        // is left for GenOrphanValues.
        if (pVal->fIsWritten() || pVal->iGetUses() == 0) continue;
        char szFigurative[256] = "";
        // A value that RPG has a figurative constant for needs no declaration, but is marked as
        // written so that no other pass declares it. When the call returns false and still fills
        // the buffer, that text is the literal to use.
        if (pVal->fGetFigurativeConstant(szFigurative)) {
            pVal->SetWritten(1);
            continue;
        }
        RyString strLiteral;
        if (*szFigurative)
            strLiteral = szFigurative;
        else
            pField->GetValue(pValue, strLiteral, pField->pkGetQueryStore());
        const int iDigits = pField->iGetLength();
        // A hexadecimal literal takes two characters a byte, so a 5-byte field gives a length of
        // 10. Other types use the field's own length.
        int iLength = cType == AS_PACKED ? iDigits : cType == AS_HEX ? 2 * iDigits : iDigits;
        WriteValueConstant(pVal, strLiteral, iLength, cType);
    }
    return 1;
}

void JnRPGGeneratorBase::WriteValueConstant(JnGenRPGFld* pVal, const RyString& strLiteral, int iLength, int cType)
{
    const int iLimit = iConstantLimit();
    // The declared length is cut to the dialect's limit, but the warning appears only if the text
    // itself does not fit. With a limit of 20, a length of 30 and a text of 12 are cut silently,
    // while a text of 25 is reported.
    if (iLength > iLimit) {
        iLength = iLimit;
        if (strLiteral.GetLength() > iLimit)
            ReportWarning(kMsgRpgLengthTruncated, RealName(pVal).c_str(), strLiteral.GetLength(), iLimit);
    }
    char szName[256] = "";
    PrintfComment("   %s", RealName(pVal).c_str());
    GenNamedConst(strLiteral.c_str(), pVal->pszGetImplName(szName), iLength, cType);
    // The mark keeps the constant unique: a second definition of the same name would not compile.
    pVal->SetWritten(1);
}

// Catches values that calculations use but no variable definition has declared, so it has to run
// after the variables and after whatever adds to the use counts.
int JnRPGGeneratorBase::GenOrphanValues()
{
    RY_ASSERT(m_pkTopFnc, return kInternalFailure);
    std::vector<JnGenRPGFld*> values;
    // Values belong to no variable and are held in the top function's field list. They are
    // gathered first so that the banner is written only if at least one is found.
    m_pkTopFnc->rkGetFields().ForEach([&values](void* p) {
        auto* pFld = static_cast<JnGenRPGFld*>(p);
        if (!pFld->pkGetVariable() && pFld->fIsValue() && pFld->iGetUses() > 0 && !pFld->fIsWritten())
            values.push_back(pFld);
    });
    if (values.empty()) return 1;
    SavedKey key(*this);
    SetSeqKey(m_rDialect.lConstantKey, 0, 0);
    Banner(*this, '.', "Orphan Values");
    for (JnGenRPGFld* pVal : values) {
        JnObj* pValue = pVal->pobjGetRealObject();
        // The scope of a value is the field it belongs to, and that field supplies the type and
        // length of the constant.
        JnObj* pScope = pValue ? pValue->pobjGetScope() : nullptr;
        RY_ASSERT(pScope, continue);
        JnGenRPGFld* pField = m_pkTopFnc->pkGetGenFld(nullptr, pScope, nullptr);
        RY_ASSERT(pField, continue);
        char szFigurative[256] = "";
        if (pVal->fGetFigurativeConstant(szFigurative)) {
            pVal->SetWritten(1);
            continue;
        }
        RyString strLiteral;
        if (*szFigurative)
            strLiteral = szFigurative;
        else
            pField->GetValue(pValue, strLiteral, pField->pkGetQueryStore());
        const int cType = pField->eGetFieldAS400Type(1);
        int iLength = pField->iGetLength();
        // A field without a length of its own lets the literal decide.
        if (iLength < 1) iLength = strLiteral.GetLength();
        WriteValueConstant(pVal, strLiteral, iLength, cType);
    }
    return 1;
}

// ---- Variable data structures. ----

void JnRPGGeneratorBase::ResetDefState()
{
    // The next field starts at byte 1 and the last used byte is 0, so adding a field's length to
    // the end gives its last position directly: 4 bytes run from 1 to 4. No group is open yet.
    m_DefState[kNextFrom] = 1;
    m_DefState[kEnd] = 0;
    m_DefState[kGroupEnd] = 0;
    m_DefState[kInGroup] = 0;
}

// The position state is shared by the whole generator, so one structure must be finished before
// the next is begun.
void JnRPGGeneratorBase::GenVariableDS(JnGenRPGFnc* pFnc, RyVariable* pVar, int fSkipScreenFields, int iWhich)
{
    RY_ASSERT(pFnc && pVar, return);
    JnRPGGenVar* pRecord = pFnc->pkGetGenVar(pVar);
    RY_ASSERT(pRecord, return);
    // A view occurs once for each of its users; other variables state their own count. A count of
    // 0 or 1 becomes 0, a plain structure without occurrences.
    int iOccurs = pVar->iGetMultiOccurrence();
    if (pVar->eClass() == VC_View) {
        JnGenRPGVw* pView = pFnc->pkGetGenView();
        iOccurs = pView ? pView->iGetUsers() : 0;
    }
    if (iOccurs < 2) iOccurs = 0;
    // A structure needs a subfield (RPG would give it the length 0, RPG IV refuses it): one whose
    // fields are all left out is not declared, and nothing names it.
    int fAny = 0;
    // Applies the same test as the loop that writes the fields, so the heading is written exactly
    // when a subfield can follow it.
    for (JnObj* pField : pVar->rFields()) {
        JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVar, pField, nullptr);
        if (pFld && !(fSkipScreenFields && pFld->pkGetScreenFld())) fAny = 1;
    }
    if (!fAny) return;
    char szName[256] = "";
    // iWhich 1 asks for the second form of the structure's name, and its subfields take the
    // matching name form.
    pRecord->pszCopyName(szName, iWhich == 1 ? 1 : 0);
    GenDSSpec(pVar->pszName(), szName, iWhich != 1, iOccurs, 0, 0);
    // Positions count from the start of each structure, so the state must be reset after every new
    // heading.
    ResetDefState();
    JnContainer<JnGenRPGFld> collected;
    for (JnObj* pField : pVar->rFields()) {
        JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVar, pField, nullptr);
        RY_ASSERT(pFld, break);
        if (fSkipScreenFields && pFld->pkGetScreenFld()) continue;
        GenVariableSubfield(pFnc, pVar, pFld, &collected, 0, 0, 0, iWhich);
    }
    // The work structures wait until this one is complete, because a new heading ends the
    // structure before it. The second form skips them, since the first already declares them.
    if (iWhich != 1) GenFieldWorkDS(pFnc, pVar, &collected);
}

void JnRPGGeneratorBase::ReportUnicodeField(JnGenRPGFnc* pFnc, JnGenRPGFld* pFld)
{
    // The warning applies only to the dialect without UCS-2 support. It is raised once for each
    // definition of the field, and the field is still written.
    if (m_rDialect.fUnicode) return;
    const std::string strFnc = RealName(pFnc);
    const std::string strFld = RealName(pFld);
    JnObj* pObj = pkGenWarning(kMsgRpgUnicodeFieldInRpg, strFnc.c_str(), strFld.c_str());
    fJnErrorLog(pObj, nullptr, kMsgRpgUnicodeFieldInRpg, strFnc.c_str(), strFld.c_str());
}

// Places one field at the current position and moves the position past it. The same routine serves
// plain fields, parts of a structure, array elements and, with fOperand set, the work copies,
// which differ only in the names they take.
void JnRPGGeneratorBase::GenVariableSubfield(JnGenRPGFnc* pFnc, RyVariable* pVar, JnGenRPGFld* pFld,
                                             JnContainer<JnGenRPGFld>* pCollected, int fInArray, int fOperand,
                                             int iOperand, int iNameForm, int fGraphicAsText)
{
    RY_ASSERT(pFnc && pVar && pFld, return);
    // Kept so that parts or elements can later start again at the byte where their whole began.
    const int32_t lFrom = m_DefState[kNextFrom];
    const int32_t lEnd = m_DefState[kEnd];
    // A field that fails its check is counted as an error and takes no room; the next field starts
    // where it would have.
    if (!pFld->fCheckObject()) {
        CountError();
        return;
    }
    JnRPGFldImpl* pImpl = pFld->pkGetImpl();
    // Operand names come from the implementation object, so fOperand cannot be honored without
    // one. The collection is needed as soon as there is an object that may add work fields to it.
    RY_ASSERT(pImpl || !fOperand, return);
    RY_ASSERT(!pImpl || pCollected, return);
    // RPG records the work definitions before the subfield, RPG IV after it.
    if (pImpl && !m_rDialect.fStandAloneFields) pImpl->GenWorkDefinitions(pCollected, fOperand, iOperand, iNameForm);
    const int fDates = fNumericDates(pFnc);
    const int iOccurs = pFld->iGetOccurs();
    const int cType = pFld->eGetFieldAS400Type(fDates);
    // An RPG IV UCS-2 field takes two bytes a character.
    const int iWide = m_rDialect.fUnicode && cType == AS_UNICODE && !pFld->fIncludesFields() ? 2 : 1;
    // The end moves by occurrences times bytes. After a field ending at 4, an array of 3 elements
    // of 2 bytes ends at 10. A count of 0 means a single field and is taken as 1.
    m_DefState[kEnd] += (iOccurs > 0 ? iOccurs : 1) * iWide * pFld->iGetByteLength(fDates);
    // A field that starts beyond the last group's end is outside it. A structure on bytes 1 to 10
    // sets the group end to 10, so its parts, starting at 1 or later, stay inside, while a field
    // starting at 11 clears the flag.
    if (m_DefState[kGroupEnd] < m_DefState[kNextFrom]) {
        m_DefState[kInGroup] = 0;
        m_DefState[kGroupEnd] = m_DefState[kEnd];
    }
    // Arrays and structures open a group, or stretch the present one if they reach further, so
    // that their parts are written by position.
    if (iOccurs != 0 || pFld->fIncludesFields()) {
        m_DefState[kInGroup] = 1;
        if (m_DefState[kGroupEnd] < m_DefState[kEnd]) m_DefState[kGroupEnd] = m_DefState[kEnd];
    }
    if (cType == AS_UNICODE) ReportUnicodeField(pFnc, pFld);
    char szName[256] = "";
    if (fOperand)
        std::strcpy(szName, pImpl->rsGetOperandName(iOperand).c_str());
    else
        pFld->pszGetNameForm(szName, iNameForm);
    const int iByteLength = pFld->iGetByteLength(fDates);
    // Written by length only where positions do not matter; inside a group the field must overlay
    // its whole. For UCS-2 as text, 10 bytes give 5 * 5 + 1 = 26 positions, and 7 bytes give 3 * 5
    // + 4 = 19.
    if (m_rDialect.fStandAloneFields && !m_DefState[kInGroup] && !fInArray && iByteLength >= 1) {
        // A field outside structures and arrays by its length; UCS-2 as text takes the
        // positions the host's text of its characters needs.
        if (fGraphicAsText && cType == AS_UNICODE)
            GenDefSpec(RealName(pFld).c_str(), szName, 0, 0, AS_CHARACTER,
                       iByteLength / 2 * 5 + (iByteLength % 2 ? 4 : 1), 0, "");
        else
            GenDefSpec(RealName(pFld).c_str(), szName, 0, 0, cType, iDefLength(pFld, cType, iByteLength),
                       pFld->iGetDecimalsLength(), "");
    } else {
        // An array is declared over its whole extent as character data, and its elements give the
        // same bytes their real types afterwards. UCS-2 arrays keep their type in the dialect that
        // knows it.
        const int cWritten = iOccurs == 0                                 ? cType
                             : m_rDialect.fUnicode && cType == AS_UNICODE ? AS_UNICODE
                                                                          : AS_CHARACTER;
        // A decimals value of -1 marks the array's line as having none.
        GenSubfieldSpec(RealName(pFld).c_str(), szName, cWritten, m_DefState[kNextFrom], m_DefState[kEnd],
                        iOccurs != 0 ? -1 : pFld->iGetDecimalsLength());
    }
    // Must come after the line above has used the start position, and before parts or elements
    // rewind it.
    m_DefState[kNextFrom] = m_DefState[kEnd] + 1;
    if (pImpl && m_rDialect.fStandAloneFields) pImpl->GenWorkDefinitions(pCollected, fOperand, iOperand, iNameForm);
    // Elements share the values of their array, so the constants are written for the array alone.
    if (!pFld->fIsArrayElementField() && pFld->fHasValues()) GenFieldValueConstants(pFld);
    pFld->SetDefined(1);
    if (iOccurs == 0 && pFld->fIncludesFields()) {
        // The included fields overlay the structure from its first byte.
        m_DefState[kNextFrom] = lFrom;
        // The end goes back too, since each part adds its own length to it. When the parts fill
        // the structure, the position is again just past it when they are done.
        m_DefState[kEnd] = lEnd;
        // Operand and name form are handed down, so a work copy of a nested structure has work
        // names at every level.
        for (JnGenRPGFld* pPart : *pFld->plstIncluded())
            GenVariableSubfield(pFnc, pVar, pPart, pCollected, fInArray, fOperand, iOperand, iNameForm);
    } else if (iOccurs != 0 && !fOperand) {
        // Elements overlay the array in the same way: for an array on bytes 5 to 10, three 2-byte
        // elements lie at 5, 7 and 9. Work copies do not get here, as they have no element fields.
        m_DefState[kNextFrom] = lFrom;
        m_DefState[kEnd] = lEnd;
        GenArrayElementSubfields(pFnc, pVar, pFld, pCollected, iNameForm);
    }
}

void JnRPGGeneratorBase::GenArrayElementSubfields(JnGenRPGFnc* pFnc, RyVariable* pVar, JnGenRPGFld* pArray,
                                                  JnContainer<JnGenRPGFld>* pCollected, int iNameForm)
{
    RY_ASSERT(pFnc && pVar && pArray && pCollected, return);
    for (JnObj* pElement : pArray->rkGetElements()) {
        JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVar, pElement, nullptr);
        RY_ASSERT(pFld, break);
        // The flag fInArray keeps elements on written positions in both dialects. Operand 3 lies
        // outside the three calculation positions 0 to 2.
        GenVariableSubfield(pFnc, pVar, pFld, pCollected, 1, 0, 3, iNameForm);
    }
}

// Gives each collected field a structure of its own for every calculation position it was used in,
// where it can be reshaped without touching the field itself.
void JnRPGGeneratorBase::GenFieldWorkDS(JnGenRPGFnc* pFnc, RyVariable* pVar, JnContainer<JnGenRPGFld>* pCollected)
{
    RY_ASSERT(pFnc && pVar && pCollected, return);
    for (JnGenRPGFld* pFld : *pCollected) {
        JnRPGFldImpl* pImpl = pFld->pkGetImpl();
        RY_ASSERT(pImpl, return);
        const std::string strComment = RealName(pFnc) + "." + pVar->pszName() + "." + RealName(pFld);
        // The positions are factor 1, factor 2 and the result, in that order.
        for (int k = 0; k < 3; ++k) {
            if (!pImpl->fIsOperandUsed(k)) continue;
            const int fStructure = pFld->fIncludesFields();
            const std::string strName =
                fStructure ? pImpl->rsGetOperandName(k).c_str() : pImpl->rsGetOperandName2(k).c_str();
            GenDSSpec(strComment.c_str(), strName.c_str(), 1, 0, 0, 0);
            ResetDefState();
            if (fStructure) {
                // The structure's layout again under the position's operand names.
                JnContainer<JnGenRPGFld> scratch;
                // The collection passed here is thrown away: these are already the work copies,
                // and none are made of them in turn.
                for (JnGenRPGFld* pPart : *pFld->plstIncluded())
                    GenVariableSubfield(pFnc, pVar, pPart, &scratch, 0, 1, k, 0);
                continue;
            }
            // The state was just reset, so the end equals the field's length. Dates are taken in
            // their numeric form here, whatever the function.
            m_DefState[kEnd] += pFld->iGetByteLength(1);
            const int cType = pFld->eGetFieldAS400Type(1);
            if (cType == AS_UNICODE) ReportUnicodeField(pFnc, pFld);
            if (m_rDialect.fStandAloneFields)
                GenDefSpec(RealName(pFld).c_str(), pImpl->rsGetOperandName(k).c_str(), 0, 0, cType,
                           iDefLength(pFld, cType, pFld->iGetByteLength(1)), pFld->iGetDecimalsLength(), "");
            else
                GenSubfieldSpec(RealName(pFld).c_str(), pImpl->rsGetOperandName(k).c_str(), cType,
                                m_DefState[kNextFrom], m_DefState[kEnd], pFld->iGetDecimalsLength());
            m_DefState[kNextFrom] = m_DefState[kEnd] + 1;
        }
    }
}

// ---- Program work fields. ----

void JnRPGGeneratorBase::GenWorkDataStructures()
{
    // Everything here goes under the data structure key, and the regions' subroutines are
    // requested from here as well, since they depend on the sizes found while laying out the rows.
    SavedKey key(*this);
    SetSeqKey(kRPGKeyDataStructures, 0, 0);
    Banner(*this, '.', "Program Information Data Structure");
    GenExtDSSpec("YZPGDS", "YRYPGMDS", "", 1, 1);
    Banner(*this, '.', "Data structures used for field manipulation");
    // The three scratch areas have the full 9999 bytes, so any operand that fits a data structure
    // fits them.
    GenDSSpec("Factor1 scratch DS", "YZSCF1", 1, 0, 0, 9999);
    GenDSSpec("Factor2 scratch DS", "YZSCF2", 1, 0, 0, 9999);
    GenDSSpec("Result  scratch DS", "YZSCRS", 1, 0, 0, 9999);
    Banner(*this, '.', "System Field Definition/Initialization");
    GenDSSpec("", "", 1, 0, 0, 0);
    // Each index is packed in 3 bytes, which holds 5 digits. The four take bytes 1 to 12.
    GenInitSubfieldSpec("Array index for Factor1.", "J", AS_PACKED, 1, 3, 0, "0");
    GenInitSubfieldSpec("Array index for Factor2.", "K", AS_PACKED, 4, 6, 0, "0");
    GenInitSubfieldSpec("Array index for Result.", "L", AS_PACKED, 7, 9, 0, "0");
    GenInitSubfieldSpec("Array index for Local use.", "N", AS_PACKED, 10, 12, 0, "0");
    GenInitSubfieldSpec("Date work field", "YZDTV8", AS_ZONED, 13, 20, 0, "0");
    // The date work field ends at 20, so the files' fields start at 21. p and iLastTo must move
    // together, as p places the next field and iLastTo decides when the structure is full.
    int p = 21;
    int iLastTo = 20;
    char szName[256] = "";
    // Packed fields are counters without decimal places; the others pass -1 for none. Recording
    // the end here keeps the limit check right for every field written through it.
    auto Init = [&](const char* pszComment, const char* pszName, int cType, int iFrom, int iTo, const char* pszValue) {
        GenInitSubfieldSpec(pszComment, pszName, cType, iFrom, iTo, cType == AS_PACKED ? 0 : -1, pszValue);
        iLastTo = iTo;
    };
    for (JnGenObj* pEntry : m_DevFiles) {
        // A full structure goes on in a new one, opened only for a file that fills it.
        if (iLastTo > kWorkDSLimit) {
            p = 1;
            iLastTo = 0;
            GenDSSpec("System Field Definition/Initialization", "", 1, 0, 0, 0);
        }
        auto* pFile = static_cast<JnGenDDSPnl*>(pEntry);
        RyVariable* pVar = pFile->pkGetVariable();
        if (pVar && pVar->eClass() == VC_Report) {
            // A report takes 6 bytes: a 3-byte counter and three flags. Starting at 21, the
            // counter is at 21 to 23, the flags at 24, 25 and 26, and the next file begins at 27.
            Init("Panel print line counter", pFile->pszGetName(15, szName), AS_PACKED, p, p + 2, "0");
            Init("Panel print Overflow flag. Initialize to OFF", pFile->pszGetName(19, szName), AS_CHARACTER, p + 3,
                 p + 3, "'0'");
            Init("Panel print OK-On-Overflow flag. Initialize to OFF", pFile->pszGetName(20, szName), AS_CHARACTER,
                 p + 4, p + 4, "'0'");
            Init("Panel print New-Page flag. Initialize to ON", pFile->pszGetName(21, szName), AS_CHARACTER, p + 5,
                 p + 5, "'1'");
            p += 6;
        } else {
            // A panel starts with 4 bytes, two packed fields of 2 bytes for 3 digits each.
            Init("Current cursor row position. Initialize to 1", pFile->pszGetName(5, szName), AS_PACKED, p, p + 1,
                 "1");
            Init("Current cursor column position. Initialize to 1", pFile->pszGetName(6, szName), AS_PACKED, p + 2,
                 p + 3, "1");
            p += 4;
            for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions()) {
                char szRegion[256] = "";
                const std::string strComment =
                    std::string("Region ") + pRegion->pszGetName(szRegion) + ". Initialize usage to Visible";
                Init(strComment.c_str(), pRegion->pszGetName(0, szName), AS_CHARACTER, p, p, "'1'");
                // Every region has its one-byte usage flag; only a subfile adds the grid fields
                // below.
                p += 1;
                if (!pRegion->fIsSubfile()) continue;
                // The grid fields take 14 bytes at fixed distances from p: three record numbers of
                // 3 bytes and five flags. A field added here must also raise the step at the end,
                // or the next region would overlay it.
                Init("Subfile read RRN. Initialize to Zero", pRegion->pszGetName(5, szName), AS_PACKED, p, p + 2, "0");
                Init("Subfile Max RRN. Initialize to Zero\n", pRegion->pszGetName(8, szName), AS_PACKED, p + 3, p + 5,
                     "0");
                Init("Subfile Control Iintialized.  Initialize to OFF", pRegion->pszGetName(12, szName), AS_CHARACTER,
                     p + 6, p + 6, "'0'");
                Init("Initialize RRN of last grid I/O operation", pRegion->pszGetName(25, szName), AS_PACKED, p + 7,
                     p + 9, "1");
                Init("Grid row deleted flag. Initialize to OFF", pRegion->pszGetName(16, szName), AS_CHARACTER, p + 10,
                     p + 10, "'0'");
                Init("Initialize Grid append done to OFF", pRegion->pszGetName(22, szName), AS_CHARACTER, p + 11,
                     p + 11, "'0'");
                Init("In ForPage loop for this grid. Initialize to No.", pRegion->pszGetName(23, szName), AS_CHARACTER,
                     p + 12, p + 12, "'0'");
                Init("In ForPage loop for this grid save area. Initialize to No.", pRegion->pszGetName(24, szName),
                     AS_CHARACTER, p + 13, p + 13, "'0'");
                p += 14;
            }
        }
    }
    Banner(*this, '.', "Region data structures");
    for (JnGenObj* pEntry : m_DevFiles)
        for (JnDDSRegion* pRegion : static_cast<JnGenDDSPnl*>(pEntry)->rkGetDDSRegions()) {
            // The row length is known only after the region's structures are written, so the
            // row-removal subroutine has to come second.
            const int iRowLength = GenRegionDataStructures(pRegion);
            // A grid's removed rows go through its row-removal subroutine, sized by its row data.
            if (pRegion->fIsSubfile()) GenDeleteGridRowsSubr(pRegion, iRowLength);
            // The states the diagrams asked of the region, out of line.
            GenRegionStateSubr(pRegion);
        }
    // The event data structures come with the screen loop.
    Banner(*this, '.', "Event Data Structures");
    for (JnGenObj* pEntry : m_DevFiles) {
        auto* pFile = static_cast<JnGenDDSPnl*>(pEntry);
        // Reports have no screen loop and so no events.
        if (pFile->pkGetVariable() && pFile->pkGetVariable()->eClass() == VC_Report) continue;
        GenEventStructure(pFile);
    }
}

// Names the array twice, as an array with its element count and as the subfield that gives it
// storage. The structure stays open, because GenRecordIndicatorArea adds its areas to it.
void JnRPGGeneratorBase::GenIndicatorArray(const char* pszArrayName)
{
    RY_ASSERT(pszArrayName, return);
    // While m_iIndBlock is 0, the array ends just below m_iIndBase: a base of 199 gives 198
    // elements, room for two formats of 99. Once it is nonzero, every array has the full 9999.
    const int n = m_iIndBlock ? 9999 : m_iIndBase - 1;
    SavedKey key(*this);
    SetSeqKey(kRPGKeyExtensions, 0, 0);
    PrintfComment("%s", "DDS Indicator Array definitions");
    GenArrayDimSpec("", pszArrayName, n, 1, AS_CHARACTER, -1);
    SetSeqKey(kRPGKeyDataStructures, 0, 0);
    GenDSSpec("", "", 0, 0, 0, 0);
    GenSubfieldSpec("DDS Indicator Array definitions", pszArrayName, 'u', 1, n, -1);
}

// Relies on GenIndicatorArray having just opened the structure for this format's block, since the
// area is a subfield of it.
void JnRPGGeneratorBase::GenRecordIndicatorArea(JnDDSRecFmt* pFormat)
{
    RY_ASSERT(pFormat, return);
    char szFormat[256] = "";
    char szRegion[256] = "";
    char szArea[256] = "";
    pFormat->pszGetName(szFormat);
    pFormat->pszGetRegionName(szRegion);
    pFormat->pszGetIndicatorArray(szArea);
    const std::string strComment = std::string(szFormat) + " - " + szRegion;
    // The calculations index the area by indicator number: it is an array of its own,
    // overlaying the indicator array.
    GenArrayDimSpec("", szArea, kFormatIndicators, 1, AS_CHARACTER, -1);
    // The area covers 99 bytes from the format's offset, both ends included: an offset of 100
    // gives 100 to 198.
    const int s = pFormat->iGetArrayOffset();
    GenSubfieldSpec(strComment.c_str(), szArea, AS_CHARACTER, s, s + kFormatIndicators - 1, -1);
}

// ---- Device file declarations, message structures and shared constants. ----

void JnRPGGeneratorBase::GenDeviceFileSpecs()
{
    SavedKey key(*this);
    SetSeqKey(kRPGKeyFiles, 0, 0);
    const size_t iLimit = m_rDialect.iFileNameLength;
    auto FileName = [iLimit](JnGenDDSPnl* pFile) {
        char sz[256] = "";
        std::string str = pFile->pszGetImplName(sz);
        // A longer file name is cut to what the dialect's file specification can hold.
        if (str.size() > iLimit) str.resize(iLimit);
        return str;
    };
    // A member without a panel simply gets no display file.
    if (JnGenDDSPnl* pDisplay = pkGetPanelFile()) {
        // Only the subfiles of the regions: the message subfile is filled by the host from the
        // program message queue (SFLPGMQ) and never written by the member.
        std::vector<JnRPGSubfile> subfiles;
        for (JnDDSRegion* pRegion : pDisplay->rkGetDDSRegions()) {
            if (!pRegion->fIsSubfile()) continue;
            // Format 1 of a subfile region is the subfile itself, and format 0 the region's other
            // record.
            JnDDSRecFmt* pSubfile = pRegion->pkGetRecFmt(1);
            RY_ASSERT(pSubfile, continue);
            char sz[256] = "";
            // RPG needs a record number field for each subfile on the file's own lines; the name
            // here must be the one the calculations use for the region.
            subfiles.push_back({pSubfile->pszGetName(sz), RegionGenName(pRegion, kRgnRecordNumber)});
        }
        PrintfComment("%s", "DDS Display File definition");
        GenDisplayFileSpec(FileName(pDisplay).c_str(), subfiles);
    }
    for (JnGenObj* pEntry : m_DevFiles) {
        auto* pFile = static_cast<JnGenDDSPnl*>(pEntry);
        if (!pFile->pkGetVariable() || pFile->pkGetVariable()->eClass() != VC_Report) continue;
        PrintfComment("%s", "DDS Report File definition");
        GenPrinterFileSpec(FileName(pFile).c_str());
        // One printer file is declared, for the first report found.
        break;
    }
    WriteEmptyCommentLine();
}

void JnRPGGeneratorBase::GenRecordFormatDeclarations()
{
    SavedKey key(*this);
    SetSeqKey(kRPGKeyDataStructures, 0, 0);
    // Only the last array name is remembered, so the formats of one block have to come one after
    // another for the array to be declared once.
    std::string strLastArray;
    auto Declare = [&](JnDDSRecFmt* pFormat) {
        char sz[256] = "";
        // The formats of one indicator block share its array.
        const std::string strArray = pFormat->pszGetArrayName(sz);
        if (strArray != strLastArray) {
            strLastArray = strArray;
            GenIndicatorArray(strArray.c_str());
        }
        GenRecordIndicatorArea(pFormat);
    };
    for (JnGenObj* pEntry : m_DevFiles) {
        auto* pFile = static_cast<JnGenDDSPnl*>(pEntry);
        for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions()) {
            if (pRegion->fIsSubfile()) {
                // A subfile region declares two formats, the subfile and then format 0; other
                // regions declare only format 0.
                JnDDSRecFmt* pSubfile = pRegion->pkGetRecFmt(1);
                RY_ASSERT(pSubfile, continue);
                Declare(pSubfile);
            }
            JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(0);
            RY_ASSERT(pFormat, continue);
            Declare(pFormat);
        }
    }
    WriteEmptyCommentLine();
}

void JnRPGGeneratorBase::GenMessageParmStructures()
{
    SavedKey key(*this);
    SetSeqKey(m_rDialect.lDataStructureKey, 0, 0);
    for (JnGenObj* pEntry : m_MsgObjs) {
        auto* pMsg = static_cast<JnNPTMsgGenObj*>(pEntry);
        char szName[256] = "";
        pMsg->pszGetName(szName);
        // A message without a name of its own or without parameters has no structure, as there
        // would be no subfield for it.
        if (std::strcmp(szName, RyResText(kTxtRpgBLANKS)) == 0 || pMsg->iGetParmCount() <= 0) continue;
        GenDSSpec("Message Parameter Structures", szName, 0, 0, 0, 0);
        ResetDefState();
        JnContainer<JnGenRPGFld> collected;
        for (JnGenRPGFld* pFld : pMsg->rkGetParmFlds()) {
            JnGenRPGFnc* pFnc = pFld->pkGetFnc();
            RyVariable* pVar = pFld->pkGetVariable();
            RY_ASSERT(pFnc && pVar, continue);
            // The last argument asks for UCS-2 fields as text, which makes them longer than in the
            // variable they come from.
            GenVariableSubfield(pFnc, pVar, pFld, &collected, 0, 0, 3, 0, 1);
            GenFieldWorkDS(pFnc, pVar, &collected);
            // Emptied after each field so that the next pass does not write this field's work
            // structures again.
            collected.FlushElems();
        }
    }
}

int JnRPGGeneratorBase::GenGlobalConstants()
{
    // An empty list returns 0 and leaves no banner; this is not a failure.
    if (m_Consts.iGetLength() == 0) return 0;
    SavedKey key(*this);
    SetSeqKey(m_rDialect.lConstantKey, 0, 0);
    Banner(*this, '.', "Global shared constants");
    // A line feed or tab inside a text would break the source line, so it is blanked here, while
    // the stored text keeps it for matching. Run this after all calculations are generated,
    // because their requests add constants and change lengths.
    for (JnRPGConstObj* pConst : m_Consts)
        GenNamedConst(Blanked(pConst->rkGetText().c_str()).c_str(), pConst->rkGetName().c_str(), pConst->iGetLength(),
                      pConst->eGetType());
    return 1;
}

// Finds or creates the shared constant for a text, so that equal texts of one type use one name
// throughout the member.
JnRPGConstObj* JnRPGGeneratorBase::pkGetConst(const char* pszText, int iLength, int iType, int fHostObject,
                                              const char* pszText2, const char* pszLibrary)
{
    // A length of 0 stands for the length of the text, and a null text counts as empty.
    const int iAsked = iLength != 0 ? iLength : static_cast<int>(std::strlen(pszText ? pszText : ""));
    for (JnRPGConstObj* pConst : m_Consts) {
        if (!pConst->fMatches(pszText, iType)) continue;
        // A constant for a host object must also agree in its second text and library, or two
        // objects of the same name in different libraries would share one entry.
        if (fHostObject && !pConst->fMatchesHostObject(pszText2, pszLibrary)) continue;
        // A reused constant is told the new request's length, so the length to declare is settled
        // only after the last request.
        pConst->Lengthen(iAsked);
        return pConst;
    }
    auto* pConst = new JnRPGConstObj(this, pszText, iLength, iType, pszText2, pszLibrary);
    // The pointer stays in the list, and later callers receive the same object, so it must not be
    // deleted by the one who asked.
    m_Consts.AddToTail(pConst);
    return pConst;
}

// Asking for the name also enters the constant in the list, which is how a text used in a
// calculation comes to be declared.
char* JnRPGGeneratorBase::pszGetConstName(char* pszBuf, const char* pszText, int iLength, int iType, int fHostObject,
                                          const char* pszText2, const char* pszLibrary)
{
    JnRPGConstObj* pConst = pkGetConst(pszText, iLength, iType, fHostObject, pszText2, pszLibrary);
    RY_ASSERT(pConst && pszBuf, return nullptr);
    return pConst->pszGetName(pszBuf);
}

// Looks up the implementation object of the function being generated under this generator's own
// key. Null means that either the function's object or its implementation is missing.
JnImplObj* JnRPGGeneratorBase::pkGetFncImplObj()
{
    JnObj* pObj = GenObj().pobjGetRealObject();
    RY_ASSERT(pObj, return nullptr);
    JnImplObj* pImpl = pkGetImplObj(pObj, pszGetImplKey());
    RY_ASSERT(pImpl, return nullptr);
    return pImpl;
}
