// The RPG field implementations: the form a field takes, its work names, and the moves
// between the field and its work fields around an operation.
#include "program/gen/rpggen/jnrpgfldimpl.h"

#include "program/gen/base/dbfile/jngensym.h"
#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/jnrpgddsfld.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Decides how a field can take part in a generated operation and writes the lines that bring it
// there and back. InitFlags picks the form from the field's size, type and array nature. For an
// operand, GenOperandAccess emits the load and marks the slot loaded, pszGetOperandText then gives
// the text to write and clears that mark, and PrepareOperand emits the store of the result slot.
// The loaded and used marks live on the enclosing array's implementation, shared by the fields
// inside it. Separately, MoveWork copies whole fields to and from their conversion work fields,
// converting dates and times on the way.
constexpr char kSource[] = "Src\\Gen\\Genobj\\Rpgfimpl";

// The largest field RPG uses directly.
constexpr int kRPGFieldLimit = 256;

// Indexed by operand slot. Slot 2 is the one PrepareOperand stores back into the field.
const char* const kSubstring[3] = {"YZSCF1", "YZSCF2", "YZSCRS"};
const char* const kGraphicSubstring[3] = {"YZSCU1", "YZSCU2", "YZSCUS"};
const char* const kIndex[3] = {"J", "K", "L"};
const char kNoName[] = "?????";

// The name tables and the used and loaded marks have three entries, so a slot must pass this test
// before it indexes them.
int fValid(int iOperand) { return iOperand >= 0 && iOperand <= 2; }

void Copy(char* pszBuf, const char* psz) { std::snprintf(pszBuf, 256, "%s", psz ? psz : ""); }

int fIsNumericLike(JnGenRPGFld* pFld) { return pFld->eGetFieldType() == FLD_NUMERIC || pFld->fIsDateTimeType(); }
} // namespace

const char* JnRPGFldImpl::pszSubstringName(int iOperand, int fGraphic)
{
    if (!fValid(iOperand)) return kNoName;
    return fGraphic ? kGraphicSubstring[iOperand] : kSubstring[iOperand];
}

const char* JnRPGFldImpl::pszIndexName(int iOperand) { return fValid(iOperand) ? kIndex[iOperand] : kNoName; }

JnRPGFldImpl::JnRPGFldImpl(JnGenRPGFld* pField) : m_pField(pField)
{
    RY_ASSERT(pField && pField->pkGetFnc(), return);
    // The generator must be known before InitFlags, which reads its dialect. If either assertion
    // fails, the form flags are not chosen.
    m_pGenerator = pField->pkGetFnc()->pkGetGenerator();
    RY_ASSERT(m_pGenerator, return);
    InitFlags();
}

JnRPGFldImpl::JnRPGFldImpl(const JnRPGFldImpl* pBase, JnRPGDDSFld* pDDSField) : m_pField(pDDSField)
{
    RY_ASSERT(pBase && pDDSField && pDDSField->pkGetFnc(), return);
    m_pGenerator = pBase->m_pGenerator;
    // The form is taken from the base field and not worked out again, so the copy and its program
    // field are handled alike.
    m_fFlags = pBase->m_fFlags;
    m_fWorkOwner = pBase->m_fWorkOwner;
    const int fLeaf = !pDDSField->fIsArray() && !pDDSField->fIncludesFields();
    // A single numeric, date or time field needs a work copy for its conversion, and a long field
    // for its array move. Structures and arrays that are not long get none.
    if ((fLeaf && fIsNumericLike(pDDSField)) || (m_fFlags & kRPGImplLong)) m_strWork = NewName();
}

RyString JnRPGFldImpl::NewName()
{
    char sz[256] = "";
    JnGenRPGFnc* pFnc = m_pField->pkGetFnc();
    return RyString(pszMakeRPGName(sz, 15, pFnc->iGetNumber(), pFnc->iNextField()));
}

void JnRPGFldImpl::InitFlags()
{
    // With a dialect that lacks long fields, 256 bytes still fit and 257 make the field long; with
    // long fields every length fits.
    const int fFits = m_pGenerator->rDialect().fLongFields || m_pField->iGetByteLength(1) <= kRPGFieldLimit;
    RyVariable* pVar = m_pField->pkGetVariable();
    // A field of the function's view file.
    auto fInViewFile = [&]() {
        if (!pVar || pVar->eClass() != VC_View) return 0;
        JnGenRPGVw* pView = m_pField->pkGetFnc()->pkGetGenView();
        JnObj* pObj = m_pField->pobjGetRealObject();
        if (!pView || !pObj) return 0;
        // Symbols are compared by their real object, so a field reached through another object
        // that stands for the same one still matches.
        for (JnGenSym* pSym : pView->rkGetFieldSymbols())
            if (pSym && pSym->pobjGetReal() == pObj) return 1;
        return 0;
    };
    // Four outcomes for an array: a fitting character array is indexed directly; a fitting
    // structure goes through an element work field; a fitting numeric, date or time array does
    // too, but as characters; anything too long becomes a long array of single bytes.
    if (m_pField->fIsArray()) {
        m_fWorkOwner = 1;
        const int fNumeric = fIsNumericLike(m_pField);
        const int fStructure = m_pField->fIncludesFields();
        if (!fStructure && !fNumeric) {
            if (fFits) {
                m_fFlags = kRPGImplIndexed;
                // Leaves before the operand names are drawn: an indexed element is written with
                // its own name and J, K or L, and needs no work field.
                return;
            }
            m_fFlags = kRPGImplLong | kRPGImplLongArray;
        } else if (fFits) {
            m_fFlags = kRPGImplElement;
            if (fNumeric) {
                m_fFlags |= kRPGImplElementAsChar;
                // These names are for the character view of the element, which the array move
                // fills; the operation itself uses the operand names drawn at the end.
                for (RyString& str : m_strElem) str = NewName();
            }
        } else {
            m_fFlags = kRPGImplLong | kRPGImplLongArray;
        }
    } else if (fFits) {
        m_fFlags = kRPGImplPlain;
        // Only a date or time field of the view file needs conversion here; other plain fields are
        // used under their own name.
        if (m_pField->fIsDateTimeType() && fInViewFile()) m_strWork = NewName();
    } else {
        m_fFlags = kRPGImplLong;
        m_fWorkOwner = 1;
        if (!m_pField->fIncludesFields() && fInViewFile()) m_strWork = NewName();
    }
    for (RyString& str : m_strOperand) str = NewName();
}

// ---- The work-owner chain. ----

JnRPGFldImpl* JnRPGFldImpl::pkGetWorkOwner()
{
    // The search begins with the field itself and passes over ancestors that have no
    // implementation or own no work fields.
    for (JnGenRPGFld* pFld = m_pField; pFld; pFld = pFld->pGetParent())
        if (JnRPGFldImpl* pImpl = pFld->pkGetImpl(); pImpl && pImpl->m_fWorkOwner) return pImpl;
    return nullptr;
}

// A long field that is no array owns work fields too, so the nearest owner may not be the array.
// For a long field inside a structure array the first owner is the field itself, and the climb
// goes on from its parent. The result is null when no array encloses the field.
JnRPGFldImpl* JnRPGFldImpl::pkGetArrayImpl()
{
    for (JnRPGFldImpl* pImpl = pkGetWorkOwner(); pImpl;) {
        if (pImpl->m_pField->fIsArray()) return pImpl;
        JnGenRPGFld* pParent = pImpl->m_pField->pGetParent();
        JnRPGFldImpl* pNext = pParent ? pParent->pkGetImpl() : nullptr;
        pImpl = pNext ? pNext->pkGetWorkOwner() : nullptr;
    }
    return nullptr;
}

const RyString& JnRPGFldImpl::rsGetOperandName(int iOperand)
{
    static const RyString strNone(kNoName);
    if (!fValid(iOperand)) return strNone;
    JnRPGFldImpl* pArray = pkGetArrayImpl();
    RY_ASSERT(pArray, return m_strOperand[iOperand]);
    // Asking for the name has a side effect: the slot counts as used on the array, even though the
    // name returned is this field's own.
    pArray->m_fUsed[iOperand] = 1;
    return m_strOperand[iOperand];
}

const RyString& JnRPGFldImpl::rsGetOperandName2(int iOperand)
{
    static const RyString strNone(kNoName);
    if (!fValid(iOperand)) return strNone;
    JnRPGFldImpl* pArray = pkGetArrayImpl();
    RY_ASSERT(pArray, return m_strElem[iOperand]);
    pArray->m_fUsed[iOperand] = 1;
    return m_strElem[iOperand];
}

int JnRPGFldImpl::fIsOperandUsed(int iOperand)
{
    JnRPGFldImpl* pArray = pkGetArrayImpl();
    return pArray && fValid(iOperand) ? pArray->m_fUsed[iOperand] : 0;
}

// Set between the load of a slot and the first request for its text; 0 for an invalid slot or a
// field outside an array.
int JnRPGFldImpl::fIsOperandSet(int iOperand)
{
    JnRPGFldImpl* pArray = pkGetArrayImpl();
    return pArray && fValid(iOperand) ? pArray->m_fLoaded[iOperand] : 0;
}

// ---- Names. ----

RyString JnRPGFldImpl::Name(int iForm)
{
    char sz[256] = "";
    return RyString(m_pField->pszGetNameForm(sz, iForm));
}

RyString JnRPGFldImpl::ElementText(int iForm, const char* pszIndex)
{
    const RyString strName = Name(iForm);
    // Both RPG IV languages, SQL RPG IV too, write elements in parentheses.
    char sz[512] = "";
    // The dialect's pattern takes the array name first and the index second.
    std::snprintf(sz, sizeof sz, m_pGenerator->rDialect().pszElementByName, strName.c_str(), pszIndex);
    return sz;
}

const char* JnRPGFldImpl::pszSubstring(int iOperand)
{
    return pszSubstringName(iOperand, m_pField->eGetFieldAS400Type(1) == AS_UNICODE);
}

RyString JnRPGFldImpl::IndexText(JnGenRPGFld* pIndex)
{
    char sz[256] = "";
    return RyString(pIndex ? pIndex->pszGetNameForm(sz, 0) : "");
}

char* JnRPGFldImpl::pszGetOperandText(char* pszBuf, int iOperand, int iForm)
{
    if (iForm == 3) {
        if (!m_strWork.IsEmpty()) {
            // A work field is defined when its name is first handed out, so an unused one leaves
            // no definition in the member.
            DeclareWork();
            Copy(pszBuf, m_strWork.c_str());
            return pszBuf;
        }
        return m_pField->pszGetImplName(pszBuf);
    }
    // A slot outside 0 to 2 means that no work field is involved, and the field goes by its name.
    if (!fValid(iOperand)) {
        Copy(pszBuf, Name(iForm).c_str());
        return pszBuf;
    }
    const int fLong = (m_fFlags & kRPGImplLong) != 0;
    JnRPGFldImpl* pArray = pkGetArrayImpl();
    if (pArray && pArray->m_fLoaded[iOperand]) {
        // One load serves one request. A second request for the same slot without a new load falls
        // through to the text for an unloaded operand.
        pArray->m_fLoaded[iOperand] = 0;
        if (pArray->m_fFlags & kRPGImplIndexed) {
            // An indexed array holds single character values, so the field asking must be the
            // array itself.
            RY_ASSERT(pArray == this, *pszBuf = '\0'; return pszBuf);
            Copy(pszBuf, iForm == 2 ? Name(iForm).c_str() : ElementText(iForm, kIndex[iOperand]).c_str());
        } else if (fLong && !m_pField->fIsArray()) {
            Copy(pszBuf, pszSubstring(iOperand));
        } else {
            Copy(pszBuf, m_strOperand[iOperand].c_str());
        }
        return pszBuf;
    }
    // Not loaded: the whole array is worked on in the substring field, while a field inside an
    // array goes by its name.
    if (pArray) {
        Copy(pszBuf, m_pField->fIsArray() ? pszSubstring(iOperand) : Name(iForm).c_str());
        return pszBuf;
    }
    Copy(pszBuf, fLong ? pszSubstring(iOperand) : Name(iForm).c_str());
    return pszBuf;
}

// ---- Loads and stores. ----

void JnRPGFldImpl::GenOccurrence(JnRPGFldImpl* pArray, int iOperand)
{
    // Selects the occurrence given by the work number, which must still hold the index at this
    // point. Fetching the operand name also marks the slot as used.
    m_pGenerator->GenCalcSpec(RyResText(kTxtRpgWorkN), RyResText(m_pGenerator->rDialect().iOccurOp),
                              pArray->rsGetOperandName(iOperand).c_str(), "", 0, -1, 0, 0, 0, 0, "", 1);
}

void JnRPGFldImpl::GenOffset(JnGenRPGFld* pIndex, int iLength)
{
    // Computes (index - 1) * length + 1, the first byte of the element. Index 3 with length 300
    // gives 2, then 600, then 601. The work number is overwritten, so anything that needs the
    // plain index must be emitted before.
    const char* pszN = RyResText(kTxtRpgWorkN);
    m_pGenerator->GenZeroAdd(IndexText(pIndex).c_str(), pszN, 0, -1, nullptr);
    m_pGenerator->GenSubtractText("", "1", pszN, 0, -1, nullptr);
    m_pGenerator->GenMultiplyText(pszN, std::to_string(iLength).c_str(), pszN);
    m_pGenerator->GenAddFactors("", "1", pszN);
}

void JnRPGFldImpl::GenElementMove(JnRPGFldImpl* pArray, int iOperand, int iForm)
{
    const RyString& strWork =
        pArray->m_fFlags & kRPGImplElementAsChar ? pArray->m_strElem[iOperand] : pArray->m_strOperand[iOperand];
    // Form 2 starts from an empty work field and does not read the element.
    if (iForm == 2) {
        m_pGenerator->GenClear(strWork.c_str(), "");
        return;
    }
    // The work number must already hold the element's index, or its byte offset for a long array.
    m_pGenerator->GenMoveArray(strWork.c_str(), pArray->ElementText(iForm, RyResText(kTxtRpgWorkN)).c_str(), 1);
}

void JnRPGFldImpl::GenOperandAccess(int iOperand, int iForm, JnGenRPGFld* pIndex)
{
    RY_ASSERT(fValid(iOperand), return);
    const int fLong = (m_fFlags & kRPGImplLong) != 0;
    JnRPGFldImpl* pArray = pkGetArrayImpl();
    if (!pIndex) {
        if (m_pField->fIsArray()) {
            RY_ASSERT(pArray, return);
            // An indexed load has already filled this slot, and a move of the whole array would
            // replace it.
            if (pArray->m_fLoaded[iOperand]) return;
            if (!(m_fFlags & (kRPGImplIndexed | kRPGImplElement | kRPGImplLongArray))) return;
        } else if (!fLong) {
            // A short field outside array handling can stand in the operation directly, so no line
            // is needed.
            return;
        }
        if (iForm == 2) return;
        // A long field inside an array is read from its operand work field; otherwise the move
        // starts from the field's own name.
        const RyString strFrom = fLong && !m_pField->fIsArray() && pArray ? m_strOperand[iOperand] : Name(iForm);
        m_pGenerator->GenMoveArray(pszSubstring(iOperand), strFrom.c_str(), 1);
        return;
    }
    RY_ASSERT(m_pField->fIsArray() && pArray, return);
    // Tells pszGetOperandText to give the work field or indexed element for this slot.
    pArray->m_fLoaded[iOperand] = 1;
    const char* pszN = RyResText(kTxtRpgWorkN);
    if (m_fFlags & kRPGImplIndexed) {
        // Each slot has its own index field, so elements 3 and 5 of one array can stand in the
        // same operation as J and K.
        if (pArray->m_fFlags & kRPGImplIndexed)
            m_pGenerator->GenZeroAdd(IndexText(pIndex).c_str(), kIndex[iOperand], 0, -1, nullptr);
    } else if (m_fFlags & kRPGImplElement) {
        // The element's work structure is declared with the variable only where it is used.
        pArray->m_fUsed[iOperand] = 1;
        m_pGenerator->GenZeroAdd(IndexText(pIndex).c_str(), pszN, 0, -1, nullptr);
        GenElementMove(pArray, iOperand, iForm);
    } else if (m_fFlags & kRPGImplLongArray) {
        RY_ASSERT(m_fFlags & kRPGImplLong, return);
        m_pGenerator->GenZeroAdd(IndexText(pIndex).c_str(), pszN, 0, -1, nullptr);
        // The occurrence needs the index itself, so it comes before GenOffset turns the work
        // number into a byte offset.
        GenOccurrence(pArray, iOperand);
        GenOffset(pIndex, m_pField->iGetByteLength(1));
        GenElementMove(pArray, iOperand, iForm);
    }
}

void JnRPGFldImpl::PrepareOperand(int iForm, JnGenRPGFld* pIndex)
{
    // The counterpart of GenOperandAccess for the result: form 2 clears an operand and has nothing
    // to store, so it is refused.
    RY_ASSERT(iForm != 2, return);
    const int fLong = (m_fFlags & kRPGImplLong) != 0;
    JnRPGFldImpl* pArray = pkGetArrayImpl();
    if (!pIndex) {
        if (m_pField->fIsArray()) {
            RY_ASSERT(pArray, return);
            if (!(m_fFlags & (kRPGImplIndexed | kRPGImplElement | kRPGImplLongArray))) return;
        } else if (!fLong) {
            return;
        }
        const RyString strTo = fLong && !m_pField->fIsArray() && pArray ? m_strOperand[2] : Name(iForm);
        m_pGenerator->GenMoveArray(strTo.c_str(), pszSubstring(2), 1);
        return;
    }
    RY_ASSERT(pArray, return);
    const char* pszN = RyResText(kTxtRpgWorkN);
    int fStore = 0;
    // The form is read from the array and not from this field, because a field inside a structure
    // array is stored by writing back the element that holds it.
    if (pArray->m_fFlags & kRPGImplElement) {
        pArray->m_fUsed[2] = 1;
        // The index is set again because all slots share one work number, and loading another
        // operand may have changed it since.
        m_pGenerator->GenZeroAdd(IndexText(pIndex).c_str(), pszN, 0, -1, nullptr);
        fStore = 1;
    } else if (pArray->m_fFlags & kRPGImplLongArray) {
        RY_ASSERT(pArray->m_fFlags & kRPGImplLong, return);
        m_pGenerator->GenZeroAdd(IndexText(pIndex).c_str(), pszN, 0, -1, nullptr);
        GenOccurrence(pArray, 2);
        GenOffset(pIndex, m_pField->iGetByteLength(1));
        fStore = 1;
    }
    // An indexed array needs no store, as the operation wrote straight into its element.
    if (fStore) {
        const RyString& strWork =
            pArray->m_fFlags & kRPGImplElementAsChar ? pArray->m_strElem[2] : pArray->m_strOperand[2];
        m_pGenerator->GenMoveArray(pArray->ElementText(iForm, pszN).c_str(), strWork.c_str(), 1);
    }
    // Cleared even where nothing was stored, or the next request for slot 2 would take this load
    // for its own.
    pArray->m_fLoaded[2] = 0;
}

// ---- Definitions. ----

void JnRPGFldImpl::GenWorkDefinitions(JnContainer<JnGenRPGFld>* pDone, int fOperand, int iOperand, int iForm)
{
    // Forms 2 and 3 and operand 3 have no definition of their own.
    RY_ASSERT(iForm != 2 && iForm != 3 && !(fOperand && iOperand == 3), return);
    JnGenRPGFnc* pFnc = m_pField->pkGetFnc();
    const int fDateTime = !pFnc->fIsApi() || pFnc->fIsTopFunction();
    const int cType = m_pField->eGetFieldAS400Type(fDateTime);
    const int iBytes = m_pField->iGetByteLength(1);
    // A field without occurrences is defined with one, so the dimension is never 0.
    const int iOccurs = m_pField->iGetOccurs() > 0 ? m_pField->iGetOccurs() : 1;
    const int iDecimals = m_pField->iGetDecimalsLength();
    const RyString strName = Name(iForm);
    if (m_fFlags & kRPGImplIndexed) {
        // Packed elements are given by their digits, the other types by their bytes.
        const int iLength = cType == AS_PACKED ? m_pField->iGetLength() : iBytes;
        m_pGenerator->GenArrayDimSpec("", strName.c_str(), iOccurs, iLength, cType, iDecimals);
    } else if (m_fFlags & kRPGImplElement) {
        if (pDone) pDone->AddToTail(m_pField);
        // Elements moved as characters are defined with their byte length as character data, so
        // that the array move copies their bytes unchanged.
        m_pGenerator->GenArrayDimSpec("", strName.c_str(), iOccurs, iBytes,
                                      m_fFlags & kRPGImplElementAsChar ? AS_CHARACTER : cType, iDecimals);
    } else if (m_fFlags & kRPGImplLongArray) {
        if (pDone) pDone->AddToTail(m_pField);
        const RyString strArray = fOperand && fValid(iOperand) ? m_strOperand[iOperand] : strName;
        // The elements are laid end to end as single bytes: 10 elements of 300 bytes make a
        // dimension of 3000, which is the layout GenOffset counts in.
        m_pGenerator->GenArrayDimSpec("", strArray.c_str(), iBytes * iOccurs, 1, cType, iDecimals);
    } else if (m_fFlags & kRPGImplLong) {
        m_pGenerator->GenArrayDimSpec("", strName.c_str(), iBytes, 1, cType, iDecimals);
    }
}

// ---- Conversion work fields. ----

// The host knows a field only from a definition: the device file holds the screen field, not
// its work copy, so the member defines the copy in the field's own type.
void JnRPGFldImpl::DeclareWork()
{
    if (m_fWorkDeclared || m_strWork.IsEmpty()) return;
    // Set before the definition is written, so later moves in either direction don't define the
    // field again.
    m_fWorkDeclared = 1;
    const int cType = m_pField->eGetFieldAS400Type(1);
    const int iBytes = m_pField->iGetByteLength(1);
    const int iDecimals = m_pField->iGetDecimalsLength();
    if (m_fFlags & kRPGImplLong) {
        m_pGenerator->GenArrayDimSpec("", m_strWork.c_str(), iBytes, 1, cType, iDecimals);
        return;
    }
    // Packed and binary fields pass both sizes: a packed field of 7 digits in 4 bytes gives 7
    // digits and 4 bytes. For other types the two are equal.
    const int iDigits = cType == AS_PACKED || cType == AS_BINARY ? m_pField->iGetLength() : iBytes;
    m_pGenerator->GenConversionWorkField("", m_strWork.c_str(), cType, iBytes, iDigits, iDecimals);
}

// With fStore 1 the work field goes to the field, with 0 the field goes to the work field. A field
// without a work name moves nothing itself but still passes the call on to its companion and
// parts.
void JnRPGFldImpl::MoveWork(int fStore)
{
    char szName[256] = "";
    m_pField->pszGetImplName(szName);
    RyVariable* pVar = m_pField->pkGetVariable();
    // A field without a variable counts as local, so it gets a plain move without conversion.
    const RyVarClass eClass = pVar ? pVar->eClass() : VC_Local;
    const int fDevice = eClass == VC_Panel || eClass == VC_Report;
    if (!m_strWork.IsEmpty()) {
        // A panel or report field moves only through its device file's record format.
        if (fDevice && !fIsShownDeviceField()) return;
        DeclareWork();
        if (m_fFlags & kRPGImplPlain) {
            const int eType = m_pField->eGetFieldType();
            const int fFromField = !fStore;
            if (fDevice && eType == FLD_DATE) {
                JnGenPnlElem* pData = m_pField->pGetDataGenPnlElem();
                const int iWidth = pData ? pData->iGetWidth() : 0;
                // The last argument tells wide dates from narrow ones: a data element 8 wide gives
                // 1, one 6 wide gives 0.
                m_pGenerator->GenMapPanelDate(m_pField, m_strWork.c_str(), fFromField, iWidth >= 8);
            } else if (eClass == VC_View && eType == FLD_DATE)
                m_pGenerator->GenDateConversionCall(m_pField, m_strWork.c_str(), fFromField);
            else if (eClass == VC_View && eType == FLD_TIME)
                m_pGenerator->GenTimeConversionCall(m_pField, m_strWork.c_str(), fFromField);
            else if (eClass == VC_View && eType == FLD_TIMESTAMP)
                m_pGenerator->GenTimestampConversionCall(m_pField, m_strWork.c_str(), fFromField);
            else if (fIsNumericLike(m_pField))
                m_pGenerator->GenZeroAdd(fStore ? m_strWork.c_str() : szName, fStore ? szName : m_strWork.c_str(), 0,
                                         -1, nullptr);
            else
                m_pGenerator->GenMoveLeft(fStore ? m_strWork.c_str() : szName, fStore ? szName : m_strWork.c_str(), 0,
                                          -1, nullptr, 1);
        } else if (m_fFlags & kRPGImplLong) {
            // The array move takes its target first, while the zero-add and the left move take
            // their source first; hence the swapped choices.
            m_pGenerator->GenMoveArray(fStore ? szName : m_strWork.c_str(), fStore ? m_strWork.c_str() : szName, 1);
        }
    }
    // A panel field's hidden companion moves with its own work field, without conversion.
    JnRPGDDSFld* pHidden = eClass == VC_Panel ? m_pField->pkGetHFld() : nullptr;
    // A field that is its own hidden companion was moved above and must not be moved twice.
    JnRPGFldImpl* pHiddenImpl = pHidden && pHidden != m_pField ? pHidden->pkGetImpl() : nullptr;
    if (pHiddenImpl && !pHiddenImpl->m_strWork.IsEmpty()) {
        char szHidden[256] = "";
        pHidden->pszGetImplName(szHidden);
        const char* pszWork = pHiddenImpl->m_strWork.c_str();
        pHiddenImpl->DeclareWork();
        if (m_fFlags & kRPGImplPlain) {
            if (fIsNumericLike(pHidden))
                m_pGenerator->GenZeroAdd(fStore ? pszWork : szHidden, fStore ? szHidden : pszWork, 0, -1, nullptr);
            else
                m_pGenerator->GenMoveLeft(fStore ? pszWork : szHidden, fStore ? szHidden : pszWork, 0, -1, nullptr, 1);
        } else if (m_fFlags & kRPGImplLong) {
            m_pGenerator->GenMoveArray(fStore ? szHidden : pszWork, fStore ? pszWork : szHidden, 1);
        }
    }
    // The elements of a View variable's array, else the included fields, in turn.
    if (pVar && eClass == VC_View && m_pField->rkGetElements().iGetLength() > 0) {
        for (JnObj* pElement : m_pField->rkGetElements()) {
            JnGenRPGFld* pElemFld = m_pField->pkGetFnc()->pkGetGenFld(pVar, pElement, nullptr);
            if (JnRPGFldImpl* pImpl = pElemFld ? pElemFld->pkGetImpl() : nullptr) pImpl->MoveWork(fStore);
        }
        // The elements stand for the whole variable, so the included fields are not moved as well.
        return;
    }
    if (JnContainer<JnGenRPGFld>* pIncluded = m_pField->plstIncluded())
        for (JnGenRPGFld* pPart : *pIncluded)
            if (JnRPGFldImpl* pImpl = pPart->pkGetImpl()) pImpl->MoveWork(fStore);
}

int JnRPGFldImpl::fIsShownDeviceField()
{
    JnDDSRecFmt* pFormat = m_pField->pGetFormat();
    JnDDSRegion* pRegion = pFormat ? pFormat->pkGetRegion() : nullptr;
    JnGenPnlElem* pData = m_pField->pGetDataGenPnlElem();
    if (!pRegion || !pData) return 0;
    // MoveWork asks this for panel and report fields, and the cast relies on such a field with a
    // format and data element being a JnRPGDDSFld.
    auto* pDDSField = static_cast<JnRPGDDSFld*>(m_pField);
    // The edit word's offset uses up part of the width: width 6 with offset 6 leaves no column for
    // the value, and the field counts as not shown.
    if (pData->iGetWidth() - iGetEditWordOffset(pRegion, pDDSField) <= 0) return 0;
    if (pRegion->fIsReportVariable() && pData->fVisibleInAllStates(0)) return 0;
    return 1;
}

// Work fields into the fields, through companions, elements and included parts.
void JnRPGFldImpl::GenStoreWork() { MoveWork(1); }

// The opposite direction: the fields into their work fields, ahead of code that reads the work
// names.
void JnRPGFldImpl::GenLoadWork() { MoveWork(0); }
