// DDS regions: construction of their record formats and names, the subfile geometry, the
// selector value entries, edit masks and the positions an edit word adds.
#include "program/gen/rpggen/jnddsrgn.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/jnrpgname.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnstorevalue.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Builds the regions of display and report panels and answers for their sizes, positions, names
// and edit masks. A region does its work while it is constructed: the base constructor takes a
// region number and finds the variable, then the derived constructor makes its record formats,
// fills the fields and, on display regions, makes the names and matches the selector's value list.
// That order matters, because names carry format numbers and the value list is matched against
// fields already built. Region numbers and names of kind 4 draw on one entry counter of the
// function, so an extra draw shifts those that follow.
constexpr char kSource[] = "Src\\Gen\\Genobj\\Ddsrgn";

// Writes at most 256 bytes with the terminator and turns null into empty text, so a caller's
// buffer must hold 256 bytes.
void Copy(char* pszBuf, const char* psz) { std::snprintf(pszBuf, 256, "%s", psz ? psz : ""); }

constexpr int kTypeFieldValue = 38;
constexpr int kNameSZ = 4;

// The kinds of the display regions' names, and whether a subfile region's name takes its
// subfile format's number (else its control format's).
struct NameKind {
    int iKind;
    int fSubfile;
};
// The place in the table is the index that pszGetName takes. Kinds 41 and 42 occur twice, at 2 and
// 18 and at 3 and 17: one of each pair carries the subfile format's number and the other the
// control format's, which is what tells the names apart.
constexpr NameKind kNames[26] = {
    {30, 0}, {40, 1}, {41, 1}, {42, 1}, {43, 1}, {27, 0}, {28, 0}, {29, 0}, {34, 0}, {4, 0},  {4, 0},  {4, 0},  {38, 0},
    {35, 1}, {36, 1}, {44, 1}, {45, 1}, {42, 0}, {41, 0}, {47, 0}, {48, 0}, {49, 0}, {50, 0}, {53, 0}, {54, 0}, {56, 0},
};
// The order a subfile region makes its names in.
constexpr int kGridNameOrder[] = {0,  1,  2,  3,  4,  5,  8,  6,  7,  9,  10, 11, 12,
                                  13, 14, 15, 23, 24, 16, 18, 17, 19, 20, 21, 22, 25};

int fIsCharLike(int eAS400) { return eAS400 == 'c' || eAS400 == 'h' || eAS400 == 'g'; }
} // namespace

// ---- Element properties. ----

LONG lDDSProp(JnPnlElem* pElem, int iPropId, LONG lDefault) { return lReadElemNumber(pElem, iPropId, lDefault); }

int fDDSHasProp(JnPnlElem* pElem, int iPropId) { return pElem && pElem->ReadValue(iPropId) != nullptr; }

JnObj* pobjDDSProp(JnPnlElem* pElem, int iPropId)
{
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    auto* pObj = dynamic_cast<JnSvJnObj*>(p.get());
    return pObj ? pObj->pobjGetObj() : nullptr;
}

std::string strDDSProp(JnPnlElem* pElem, int iPropId) { return pElem ? pElem->ReadText(iPropId) : std::string(); }

JnPnlPoint ptDDSPair(JnPnlElem* pElem, int iPropId)
{
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    auto* pPair = dynamic_cast<JnSvPoint*>(p.get());
    return pPair ? JnPnlPoint{pPair->GetPair().a, pPair->GetPair().b} : JnPnlPoint{};
}

// ---- The base. ----

JnDDSRegion::JnDDSRegion(JnGenDDSPnl* pPanel, JnGenPnlElem* pElem) : m_pElem(pElem), m_pPanel(pPanel)
{
    RY_ASSERT(pPanel, return);
    m_fBase = pElem == nullptr;
    JnGenRPGFnc* pFnc = pkGetFnc();
    RY_ASSERT(pFnc, return);
    m_iRegionNumber = pFnc->iNextEntry();
    if (!pElem) return;
    m_pVariable = pPanel->pkFindVariableOfRegion(pElem);
    RY_ASSERT(m_pVariable, return);
}

JnDDSRegion::~JnDDSRegion() { m_stateEntries.FlushElems(); }

JnGenRPGFnc* JnDDSRegion::pkGetFnc() const { return m_pPanel ? m_pPanel->pkGetFnc() : nullptr; }

void JnDDSRegion::AdjustPosition(JnPnlPoint& pt, int)
{
    pt.x += 1;
    pt.y += 1;
}

JnObj* JnDDSRegion::pobjGetObject()
{
    return m_pElem && m_pElem->pGetElement() ? m_pElem->pGetElement()->pobjGetObj() : nullptr;
}

char* JnDDSRegion::pszGetName(char* pszBuf)
{
    if (m_fBase) {
        Copy(pszBuf, RyResText(kTxtRpgBaseRegion));
        return pszBuf;
    }
    if (JnObj* pObj = pobjGetObject()) {
        char sz[JnObj::kNameBufLen] = "";
        Copy(pszBuf, pObj->pszName(sz, 0, nullptr));
    } else {
        Copy(pszBuf, m_pElem ? m_pElem->pszGetCommentText() : "");
    }
    return pszBuf;
}

char* JnDDSRegion::pszGetNumber(char* pszBuf)
{
    const LONG l = m_pElem ? lDDSProp(m_pElem->pGetElement(), kPropBandHeight) : 0;
    if (l == 0)
        Copy(pszBuf, "?????");
    else
        std::snprintf(pszBuf, 256, "%d", static_cast<int>(l));
    return pszBuf;
}

int JnDDSRegion::fIsPanelVariable()
{
    RyVariable* pVar = m_pPanel ? m_pPanel->pkGetVariable() : nullptr;
    return pVar && pVar->eClass() == VC_Panel;
}

int JnDDSRegion::fIsReportVariable()
{
    RyVariable* pVar = m_pPanel ? m_pPanel->pkGetVariable() : nullptr;
    return pVar && pVar->eClass() == VC_Report;
}

// Splits the element's mask text: "ZZ9[abc]" gives the mask "ZZ9" and the extra text "abc". The
// result speaks for the mask alone, so "[abc]" returns 0 although rExtra is filled.
int JnDDSRegion::fGetEditMask(JnGenPnlElem* pElem, RyString& rMask, RyString& rExtra)
{
    rExtra = "";
    rMask = "";
    if (!pElem) return 0;
    RyString strMask;
    pElem->pszGetEditMask(strMask);
    std::string str = strMask.c_str();
    if (!str.empty()) {
        const size_t iOpen = str.find('[');
        if (iOpen != std::string::npos) {
            const size_t iClose = str.find(']', iOpen + 1);
            rExtra = iClose == std::string::npos ? "" : str.substr(iOpen + 1, iClose - iOpen - 1).c_str();
            str.erase(iOpen);
        }
        // A line break ends the mask, its carriage return with it.
        const size_t iBreak = str.find('\n');
        if (iBreak != std::string::npos) str.erase(iBreak > 0 ? iBreak - 1 : 0);
    }
    rMask = str.c_str();
    return !str.empty();
}

// Finds the field that serves as the region's selector and makes an entry for those of its list
// values that have both a text and an event. It must be called from the constructor of the most
// derived class, after BuildFields: it relies on the overrides of fIsSubfile and iNextNumber and
// searches the format's main fields.
void JnDDSRegion::BuildValueEntries(JnDDSRecFmt* pFormat)
{
    auto* pDsp = dynamic_cast<JnDDSRegionDsp*>(this);
    if (!pDsp || !pFormat || !m_pElem) return;
    JnObj* pSelectorObj = pobjDDSProp(m_pElem->pGetElement(), kPropSelectorField);
    if (!pSelectorObj) return;
    JnRPGDDSFld* pSelector = nullptr;
    for (JnRPGDDSFld* pField : pFormat->rkGetMainFields()) {
        JnGenPnlElem* pView = pField->pGetGenPnlElem();
        RY_ASSERT(pView && pView->pobjGetField(), return);
        if (pView->pobjGetField()->surGetSurrogate() == pSelectorObj->surGetSurrogate()) {
            pSelector = pField;
            break;
        }
    }
    if (!pSelector) return;
    // Kept before the list is examined, so pGetSelectorField answers even when the field has no
    // list control and no entries follow.
    pDsp->m_pSelector = pSelector;
    JnGenPnlElem* pList = pSelector->pGetDataGenPnlElem();
    if (!pList || !pList->fIsDDSListControl() || !pList->pGetElement()) return;
    JnGenRPGFnc* pFnc = pkGetFnc();
    JnRPGGeneratorBase* pGen = m_pPanel->pkGetGenerator();
    RY_ASSERT(pFnc && pGen, return);
    char szFnc[256] = "";
    pFnc->pszGetRealName(szFnc);
    char szRegion[256] = "";
    pszGetName(szRegion);
    for (JnPnlElem* pValueElem : pList->pGetElement()->rkGetChildren()) {
        if (pValueElem->eGetType() != kTypeFieldValue) continue;
        JnObj* pValue = pobjDDSProp(pValueElem, kPropValue);
        if (!pValue) continue;
        JnGenPnlElem* pValueView = m_pPanel->pkGetGenPnlElem(pValueElem);
        RyString strLiteral;
        pSelector->pkGetBase()->GetValue(pValue, strLiteral, nullptr);
        std::string strText = strLiteral.c_str();
        const size_t iBreak = strText.find('\n');
        if (iBreak != std::string::npos) strText.erase(iBreak);
        const char* pszComment = pValueView ? pValueView->pszGetCommentText() : "";
        if (strText.empty()) {
            pGen->ReportWarning(kMsgRpgNoSelectorValueText, szFnc, szRegion, pszComment);
            continue;
        }
        JnPnlElem* pEvent = pValueElem->pkGetIdProperty(kPropEvent);
        JnGenPnlElem* pEventView = pEvent ? m_pPanel->pkGetGenPnlElem(pEvent) : nullptr;
        if (!pEventView) {
            pGen->ReportWarning(kMsgRpgNoSelectorValueEvent, szFnc, szRegion, pszComment);
            continue;
        }
        pDsp->m_fHasValues = 1;
        if (fIsSubfile()) pDsp->m_fHasGridValues = 1;
        auto* pEntry = new JnDDSValueEntry;
        pEntry->pValue = pValue;
        pEntry->pValueElem = pValueView;
        pEntry->pEventElem = pEventView;
        pEntry->strText = strText.c_str();
        char sz[256] = "";
        // A dropped value uses up no running number, since iNextNumber is reached only by values
        // that stay.
        pEntry->strName = pszMakeRPGName(sz, 51, pFormat->iGetFormatNumber(), iNextNumber());
        pDsp->m_values.AddToTail(pEntry);
    }
}

// ---- Display regions. ----

JnDDSRegionDsp::JnDDSRegionDsp(JnGenDDSPnl* pPanel, JnGenPnlElem* pElem) : JnDDSRegion(pPanel, pElem) {}

JnDDSRegionDsp::~JnDDSRegionDsp() { m_values.FlushData(); }

char* JnDDSRegionDsp::pszGetName(int iIndex, char* pszBuf)
{
    Copy(pszBuf, iIndex >= 0 && iIndex <= 4 ? m_astrNames[iIndex].c_str() : "");
    return pszBuf;
}

void JnDDSRegionDsp::MakeName(int iIndex, int iKind, int iNumber)
{
    char sz[256] = "";
    // Names of kind 4 ignore iNumber: they combine the function's number with a fresh entry
    // number, so two calls with the same arguments differ. Other kinds depend on the format number
    // passed in.
    if (iKind == kNameSZ) {
        JnGenRPGFnc* pFnc = pkGetFnc();
        m_astrNames[iIndex] = pszMakeRPGName(sz, iKind, pFnc->iGetNumber(), pFnc->iNextEntry());
    } else {
        m_astrNames[iIndex] = pszMakeRPGName(sz, iKind, iNumber, 0);
    }
}

JnRPGDDSFld* JnDDSRegionDsp::pFirstField()
{
    JnDDSRecFmt* pFormat = pkGetRecFmt(1);
    if (!pFormat) return nullptr;
    JnRPGDDSFld* pFirst = nullptr;
    JnPnlPoint ptFirst;
    for (JnRPGDDSFld* pField : pFormat->rkGetMainFields()) {
        JnGenPnlElem* pData = pField->pGetDataGenPnlElem();
        if (!pData) continue;
        const JnPnlPoint pt = pData->ptGetPosition();
        // Topmost row first, then leftmost column: among (10, 2), (5, 3) and (4, 2) as x and y,
        // the last wins. Of two fields at one position the earlier in the list stays.
        if (!pFirst || pt.y < ptFirst.y || (pt.y == ptFirst.y && pt.x < ptFirst.x)) {
            pFirst = pField;
            ptFirst = pt;
        }
    }
    return pFirst;
}

JnDDSRegionSng::JnDDSRegionSng(JnGenDDSPnl* pPanel, JnGenPnlElem* pElem) : JnDDSRegionDsp(pPanel, pElem)
{
    RY_ASSERT(pkGetFnc(), return);
    m_pFormat = std::make_unique<JnDDSRecFmt>(this);
    m_pFormat->BuildFields();
    // The format must exist by now because its number goes into the names. The subfile flag of the
    // table plays no part, as there is one format.
    for (int i = 0; i <= 4; ++i) MakeName(i, kNames[i].iKind, m_pFormat->iGetFormatNumber());
    if (fIsBase())
        m_pFormat->iGetIndicator(nullptr, kIndFunctionKey, 1);
    else
        BuildValueEntries(m_pFormat.get());
}

JnDDSRegionSng::~JnDDSRegionSng() { m_pFormat.reset(); }

int JnDDSRegionSng::iGetFormatNumber(int) { return m_pFormat ? m_pFormat->iGetFormatNumber() : 0; }

// ---- Subfile regions. ----

JnDDSRegionGrd::JnDDSRegionGrd(JnGenDDSPnl* pPanel, JnGenPnlElem* pElem) : JnDDSRegionDsp(pPanel, pElem)
{
    RY_ASSERT(pkGetFnc() && pElem, return);
    m_pControl = std::make_unique<JnDDSRecFmt>(this);
    m_pSubfile = std::make_unique<JnDDSRecFmt>(this);
    m_pSubfile->BuildFields();
    // All 26 places are visited once. Places 9, 10 and 11 are of kind 4 and take entry numbers in
    // the order of the list, so a change to their order changes the names; place 0 gets the
    // control format's number, place 1 the subfile format's.
    for (int i : kGridNameOrder)
        MakeName(i, kNames[i].iKind, (kNames[i].fSubfile ? m_pSubfile : m_pControl)->iGetFormatNumber());
    m_pControl->iGetIndicator(pElem, kIndSubfileClear, 1);
    m_pControl->iGetIndicator(pElem, kIndSubfileEnd, 1);
    m_pSubfile->iGetIndicator(pElem, kIndSflNxtChange, 1);
    m_pSubfile->iGetIndicator(pElem, kIndModified, 1);
    BuildValueEntries(m_pSubfile.get());
}

JnDDSRegionGrd::~JnDDSRegionGrd()
{
    m_pSubfile.reset();
    m_pControl.reset();
}

char* JnDDSRegionGrd::pszGetName(int iIndex, char* pszBuf)
{
    if (iIndex >= 5 && iIndex <= 25) {
        Copy(pszBuf, m_astrNames[iIndex].c_str());
        return pszBuf;
    }
    return JnDDSRegionDsp::pszGetName(iIndex, pszBuf);
}

int JnDDSRegionGrd::iGetFormatNumber(int fFlag)
{
    JnDDSRecFmt* pFormat = pkGetRecFmt(fFlag);
    return pFormat ? pFormat->iGetFormatNumber() : 0;
}

void JnDDSRegionGrd::GetRecordSize(JnPnlPoint& size)
{
    size = {};
    if (!m_pElem) return;
    JnPnlElem* pElem = m_pElem->pGetElement();
    const JnPnlPoint dim = m_pElem->dimGetSize();
    if (dim.x < 0 || dim.y < 0) {
        // A subfile the developer never sized shows its fields' extent, one record's rows.
        for (JnPnlElem* pChild : pElem->rkGetChildren()) {
            if (!pChild->fIsClass(6)) continue;
            const JnPnlPoint pt = ptDDSPair(pChild, kPropPosition);
            const JnPnlPoint ext = ptDDSPair(pChild, kPropSize);
            // An unsized field counts as one cell: a field of 10 by 1 at (2, 0) and an unsized one
            // at (15, 1) give a record of 16 by 2.
            size.x = std::max<LONG>(size.x, pt.x + std::max<LONG>(ext.x, 1));
            size.y = std::max<LONG>(size.y, pt.y + std::max<LONG>(ext.y, 1));
        }
        return;
    }
    size.x = dim.x;
    size.y = lDDSSubfileRecordHeight(dim.y, lDDSProp(pElem, kPropNoHeadingLine) != 0,
                                     lDDSProp(pElem, kPropHeadingHeight), lDDSProp(pElem, kPropRows));
}

LONG lDDSSubfileRecordHeight(LONG lRegionRows, int fPlusEnd, LONG lHeadingRows, LONG lPerPage)
{
    // With 14 rows, 2 heading rows and 5 records a page, 14 - 1 - 2 = 11 and 11 / 5 gives 2 rows,
    // the odd row being left over. The limits keep a negative heading from adding rows and an
    // unset record count from dividing by zero. A region too small for its records gives 0 or
    // less.
    const LONG lRows = lRegionRows - (fPlusEnd ? 0 : 1) - std::max<LONG>(lHeadingRows, 0);
    return lRows / std::max<LONG>(lPerPage, 1);
}

void JnDDSRegionGrd::AdjustPosition(JnPnlPoint& pt, int fHeading)
{
    pt.x += 1;
    pt.y += 1;
    // Records start below the heading, which counts as at least one row: with a heading of 2, row
    // 0 becomes 1 + 2 = 3. For the heading itself only the shift to 1-based applies.
    if (!fHeading && m_pElem) pt.y += std::max<LONG>(lDDSProp(m_pElem->pGetElement(), kPropHeadingHeight), 1);
}

void JnDDSRegionGrd::GetPosition(JnPnlPoint& pt)
{
    pt = {};
    if (!m_pElem) return;
    pt = m_pElem->ptGetPosition();
    AdjustPosition(pt, 0);
}

int JnDDSRegionGrd::iGetRecordsPerPage()
{
    return m_pElem ? static_cast<int>(lDDSProp(m_pElem->pGetElement(), kPropRows)) : 0;
}

// ---- Report regions. ----

JnDDSRegionPrt::JnDDSRegionPrt(JnGenDDSPnl* pPanel, JnGenPnlElem* pElem) : JnDDSRegion(pPanel, pElem)
{
    RY_ASSERT(pkGetFnc(), return);
    m_pFormat = std::make_unique<JnDDSRecFmt>(this);
    m_pFormat->BuildFields();
}

JnDDSRegionPrt::~JnDDSRegionPrt() { m_pFormat.reset(); }

int JnDDSRegionPrt::iGetFormatNumber(int) { return m_pFormat ? m_pFormat->iGetFormatNumber() : 0; }

// ---- Edit words. ----

int iGetEditWordOffset(JnDDSRegion* pRegion, JnRPGDDSFld* pField)
{
    if (!pRegion || !pField) return 0;
    JnGenPnlElem* pData = pField->pGetDataGenPnlElem();
    if (!pData) return 0;
    if (fIsCharLike(pField->eGetFieldAS400Type(0))) return 0;
    RyString strMask;
    RyString strExtra;
    JnGenPnlElem* pElem = pField->pGetGenPnlElem() ? pField->pGetGenPnlElem() : pData;
    // A numeric field without a mask still adds one position.
    if (!pRegion->fGetEditMask(pElem, strMask, strExtra)) return 1;
    const std::string str = strMask.c_str();
    // A mask of one character is an edit code, which has no digit places to count, so the extra
    // positions come from a property.
    if (str.size() == 1) return std::max<int>(static_cast<int>(pData->lGetEnumProp(kPropExtraPositions)), 0);
    const int iLength = pField->iGetLength();
    int iCount = 0;
    int fFillCounted = 0;
    // Counts the mask's digit places: the blanks plus the first 0 or * met while the count is
    // still short of the field's length. For a length of 8, three blanks, a comma, two blanks, 0,
    // a point and two blanks count 3 + 2 + 1 + 2 = 8; with a width of 10 that leaves 2 added
    // positions.
    for (char c : str) {
        if (c == ' ')
            ++iCount;
        else if (!fFillCounted && iCount < iLength && (c == '0' || c == '*')) {
            ++iCount;
            fFillCounted = 1;
        }
    }
    // A leading 0 is not a digit place when the blanks alone cover the length: 0 and three blanks
    // for a length of 3 count 4, brought back to 3.
    if (str[0] == '0' && iCount > iLength) --iCount;
    return pData->iGetWidth() - iCount;
}
