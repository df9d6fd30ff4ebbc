// DDS panel generation objects: their regions, names, display sizes, grid counts and the
// overlap check of the rows their regions were written on.
#include "program/gen/rpggen/jnddspnl.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/jnrpgname.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/ddsgen.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr char kSource[] = "Src\\Gen\\Genobj\\Ddspnl";

void Copy(char* pszBuf, const char* psz) { std::snprintf(pszBuf, 256, "%s", psz ? psz : ""); }

constexpr int kTypeEvents = 46;
constexpr int kKeyF4 = 115;
constexpr int kNameWork = 26;
constexpr int kNameFormat = 18;

// The rows of a region element, for ordering the regions.
LONG lRowOf(JnDDSRegion* pRegion) { return pRegion->pkGetElem() ? pRegion->pkGetElem()->ptGetPosition().y : 0; }

void SortByRow(JnContainer<JnDDSRegion>& regions)
{
    std::vector<JnDDSRegion*> sorted(regions.begin(), regions.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](JnDDSRegion* a, JnDDSRegion* b) { return lRowOf(a) < lRowOf(b); });
    regions.FlushElems();
    for (JnDDSRegion* p : sorted) regions.AddToTail(p);
}
} // namespace

// ---- The base. ----

JnGenDDSPnl::JnGenDDSPnl(JnGenRPGFnc* pFnc, JnObj* pPanel, RyVariable* pVar)
    : JnGenPnl(pPanel, pFnc && pFnc->pkGetGenerator() ? pFnc->pkGetGenerator()->GenObj().pkGetQueryStore() : nullptr,
               pFnc, 4, 0, 0),
      m_pGenerator(pFnc ? pFnc->pkGetGenerator() : nullptr), m_pFnc(pFnc), m_pVariable(pVar)
{
    JnPnlElem* pRoot = pkGetRootElem();
    RY_ASSERT(pRoot, return);
    JnPnlElem* pEvents = pRoot->pkGetElementByType(kTypeEvents);
    if (pEvents && pEvents->pkGetParent() != pRoot) pEvents = nullptr;
    if (!pEvents) {
        for (JnPnlElem* pChild : pRoot->rkGetChildren())
            if (pChild->eGetType() == kTypeEvents) {
                pEvents = pChild;
                break;
            }
    }
    if (!pEvents) pEvents = pkGetEventsElem();
    if (!pEvents) return;
    JnContainer<JnPnlElem> events;
    pEvents->pkGetAllElements(events);
    for (JnPnlElem* pEvent : events)
        if (lDDSProp(pEvent, kPropTerminalKey, -1) == kKeyF4) m_fHasPromptKey = 1;
}

JnGenDDSPnl::~JnGenDDSPnl()
{
    m_regions.FlushData();
    m_rowRanges.FlushData();
}

JnPnlElem* JnGenDDSPnl::pkGetRootElem() { return pkGetLayout(); }

char* JnGenDDSPnl::pszGetImplName(char* pszBuffer)
{
    *pszBuffer = '\0';
    RY_ASSERT(m_pFnc, return pszBuffer);
    JnGenObj::pszGetImplName(pszBuffer, m_pFnc->pobjGetRealObject());
    if (!*pszBuffer) pszGetSgtName(pszBuffer, 36);
    RyCharUpperBuff(pszBuffer, static_cast<int>(std::strlen(pszBuffer)));
    return pszBuffer;
}

char* JnGenDDSPnl::pszGetFileName(char* pszBuffer)
{
    *pszBuffer = '\0';
    RY_ASSERT(m_pFnc, return pszBuffer);
    JnGenObj::pszGetFileName(pszBuffer, m_pFnc->pobjGetRealObject());
    RyCharUpperBuff(pszBuffer, static_cast<int>(std::strlen(pszBuffer)));
    return pszBuffer;
}

RyString JnGenDDSPnl::MakeName(JnRPGGeneratorBase* pGen, JnGenRPGFnc* pFnc, int iKind)
{
    char sz[256] = "";
    if (iKind == kNameWork) return RyString(pszMakeRPGName(sz, iKind, pGen->iNextSaveNo(), 0));
    if (iKind == kNameFormat) return RyString(pszMakeRPGName(sz, iKind, pGen->iNextFmtNo(), 0));
    return RyString(pszMakeRPGName(sz, iKind, pFnc->iGetNumber(), pFnc->iNextField()));
}

void JnGenDDSPnl::SortRegions() { SortByRow(m_regions); }

JnDDSRecFmt* JnGenDDSPnl::pkGetFirstRecFmt()
{
    for (JnDDSRegion* pRegion : m_regions)
        if (pRegion->fIsBase()) return pRegion->pkGetRecFmt(0);
    RY_ASSERT(0, return nullptr);
    return nullptr;
}

JnDDSRegion* JnGenDDSPnl::pkFindRegionOfVariable(RyVariable* pVar)
{
    RY_ASSERT(pVar, return nullptr);
    JnGenPnlElem* pView = JnGenPnl::pkFindRegionOfVariable(pVar);
    if (!pView) return nullptr;
    for (JnDDSRegion* pRegion : m_regions)
        if (pRegion->pkGetElem() == pView) return pRegion;
    return nullptr;
}

RyVariable* JnGenDDSPnl::pkFindVariableOfRegion(JnGenPnlElem* pElem)
{
    RY_ASSERT(pElem && m_pFnc, return nullptr);
    JnObj* pObj = pobjDDSProp(pElem->pGetElement(), kPropVariable);
    if (!pObj) return nullptr;
    for (RyVariable* pVar : m_pFnc->rkGetVariables())
        if ((pVar->eClass() == VC_Panel || pVar->eClass() == VC_Report) && pVar->pobjVariable() == pObj) return pVar;
    return nullptr;
}

JnDDSRegion* JnGenDDSPnl::pkGetGridRegion()
{
    if (m_iGridCount == 0) return nullptr;
    for (JnDDSRegion* pRegion : m_regions)
        if (pRegion->fIsSubfile()) return pRegion;
    return nullptr;
}

int JnGenDDSPnl::fIsGridField(JnGenPnlElem* pElem)
{
    if (!pElem) return 0;
    for (JnDDSRegion* pRegion : m_regions) {
        if (!pRegion->fHasGridValues()) continue;
        for (JnDDSValueEntry* pEntry : *pRegion->pGetValueEntries()) {
            RY_ASSERT(pEntry->pEventElem, return 0);
            if (pEntry->pEventElem->iGetId() == pElem->iGetId()) return 1;
        }
    }
    return 0;
}

void JnGenDDSPnl::AddRowRange(JnDDSRegion* pRegion, int iFirst, int iLast)
{
    m_rowRanges.AddToTail(new JnDDSRowRange{pRegion, iFirst, iLast});
}

// ---- Display panels. ----

JnGenDDSDsp::JnGenDDSDsp(JnGenRPGFnc* pFnc, JnObj* pPanel, RyVariable* pVar) : JnGenDDSPnl(pFnc, pPanel, pVar)
{
    RY_ASSERT(m_pGenerator && m_pFnc, return);
    BuildRegions();
    for (int i : {4, 3, 6, 5, 0, 1, 2}) m_astrNames[i] = MakeName(m_pGenerator, m_pFnc, kNameWork);
    m_astrNames[7] = MakeName(m_pGenerator, m_pFnc, 15);
    m_astrNames[8] = MakeName(m_pGenerator, m_pFnc, 15);
    m_astrNames[9] = MakeName(m_pGenerator, m_pFnc, 11);
    m_astrNames[10] = MakeName(m_pGenerator, m_pFnc, kNameFormat);
    m_astrNames[11] = MakeName(m_pGenerator, m_pFnc, kNameFormat);
    for (int i : {12, 13, 14}) m_astrNames[i] = MakeName(m_pGenerator, m_pFnc, kNameWork);
}

int JnGenDDSPnl::fIsBound(JnGenPnlElem* pView)
{
    if (pkFindVariableOfRegion(pView)) return 1;
    m_unbound.push_back(pView);
    return 0;
}

void JnGenDDSDsp::BuildRegions()
{
    for (JnPnlElem* pElem : rkGetRegions()) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView || !fIsBound(pView)) continue;
        if (lDDSProp(pElem, kPropRegionKind) == 1) {
            auto* pGrid = new JnDDSRegionGrd(this, pView);
            JnPnlPoint size;
            pGrid->GetRecordSize(size);
            if (size.y > 0) {
                m_regions.AddToTail(pGrid);
                ++m_iGridCount;
            } else {
                delete pGrid;
            }
        } else {
            m_regions.AddToTail(new JnDDSRegionSng(this, pView));
        }
    }
    SortRegions();
    m_regions.AddToTail(new JnDDSRegionSng(this, nullptr));
}

char* JnGenDDSDsp::pszGetName(int iIndex, char* pszBuf)
{
    Copy(pszBuf, iIndex >= 0 && iIndex <= 14 ? m_astrNames[iIndex].c_str() : "");
    return pszBuf;
}

int JnGenDDSDsp::iGetGridLoadCount(RyVariable* pVar)
{
    RY_ASSERT(pVar, return 0);
    JnDDSRegion* pRegion = pkFindRegionOfVariable(pVar);
    RY_ASSERT(pRegion && pRegion->pkGetElem() && pRegion->fIsSubfile(), return 0);
    JnPnlElem* pElem = pRegion->pkGetElem()->pGetElement();
    const LONG lLoad = lDDSProp(pElem, kPropRecords);
    if (lLoad >= 1) return static_cast<int>(lLoad);
    int iCount = static_cast<int>(lDDSProp(pElem, kPropRows));
    if (iCount == 0) iCount = 27;
    if (lDDSProp(pElem, kPropFolded) == 1) {
        JnPnlPoint size;
        pRegion->GetRecordSize(size);
        iCount = std::max(iCount * static_cast<int>(size.y), 2);
    }
    return iCount;
}

int JnGenDDSDsp::fHasGridValues()
{
    for (JnDDSRegion* pRegion : m_regions)
        if (pRegion->fHasGridValues()) return 1;
    return 0;
}

int JnGenDDSDsp::fHasValues()
{
    for (JnDDSRegion* pRegion : m_regions)
        if (pRegion->fHasValues()) return 1;
    return 0;
}

JnRPGDDSFld* JnGenDDSDsp::pFirstField()
{
    for (JnDDSRegion* pRegion : m_regions) {
        if (pRegion->fIsBase()) continue;
        if (JnRPGDDSFld* pField = pRegion->pFirstField()) return pField;
    }
    return nullptr;
}

int JnGenDDSDsp::fIsWindow() { return lDDSProp(pkGetRootElem(), kPropWindow) == 1; }

int JnGenDDSDsp::fIsDefaultWindow() { return fIsWindow() && lDDSProp(pkGetRootElem(), kPropDefaultPosition) == 1; }

void JnGenDDSDsp::GetDisplaySize(JnPnlPoint& size, int iMode)
{
    const int f132 = lDDSProp(pkGetRootElem(), kPropWideScreen) == 1;
    const int fWide = iMode == 0 ? f132 : !f132;
    if (!fIsWindow()) {
        size = fWide ? JnPnlPoint{132, 27} : JnPnlPoint{80, 24};
        return;
    }
    const LONG lColLimit = fWide ? 128 : 76;
    const LONG lRowLimit = fWide ? 25 : 22;
    JnGenPnlElem* pRoot = pkGetRootView();
    RY_ASSERT(pRoot, size = {}; return);
    const JnPnlPoint dim = pRoot->dimGetSize();
    size.x = std::min(dim.x, lColLimit);
    size.y = std::min(dim.y, lRowLimit);
    if (size.x >= lColLimit && size.y >= lRowLimit) size.x = lColLimit - 1;
    if (fIsDefaultWindow()) return;
    const JnPnlPoint pos = pRoot->ptGetPosition();
    LONG lCol = pos.x + 1;
    const LONG lRow = pos.y + 1;
    if (lCol == 1 && lRow == 1) lCol = 2;
    size.y = std::min(size.y, lRowLimit - lRow + 1);
    size.x = std::min(size.x, lColLimit - lCol + 1);
}

void JnGenDDSDsp::CheckOverlaps()
{
    std::vector<JnDDSRowRange*> ranges(m_rowRanges.begin(), m_rowRanges.end());
    std::stable_sort(ranges.begin(), ranges.end(), [](JnDDSRowRange* a, JnDDSRowRange* b) {
        return a->iFirst != b->iFirst ? a->iFirst < b->iFirst : a->iLast < b->iLast;
    });
    for (size_t i = 0; i < ranges.size(); ++i) {
        for (size_t j = i + 1; j < ranges.size(); ++j) {
            if (ranges[j]->iFirst > ranges[i]->iLast) break;
            JnDDSRecFmt* pA = ranges[i]->pRegion->pkGetRecFmt(1);
            JnDDSRecFmt* pB = ranges[j]->pRegion->pkGetRecFmt(1);
            RY_ASSERT(pA && pB, return);
            char szA[256] = "";
            char szB[256] = "";
            fJnErrorLog(pobjGetRealObject(), nullptr, kMsgDdsRegionsOverlap, RyResText(kTxtCppWarningLetter),
                        pA->pszGetRegionName(szA), pB->pszGetRegionName(szB));
        }
    }
}

// ---- Reports. ----

JnGenDDSPrt::JnGenDDSPrt(JnGenRPGFnc* pFnc, JnObj* pPanel, RyVariable* pVar) : JnGenDDSPnl(pFnc, pPanel, pVar)
{
    RY_ASSERT(m_pGenerator && m_pFnc, return);
    BuildRegions();
    for (int i : {19, 20, 21, 15}) m_astrNames[i - 15] = MakeName(m_pGenerator, m_pFnc, kNameWork);
    m_astrNames[16 - 15] = MakeName(m_pGenerator, m_pFnc, kNameFormat);
    m_astrNames[17 - 15] = MakeName(m_pGenerator, m_pFnc, kNameFormat);
}

void JnGenDDSPrt::BuildRegions()
{
    for (JnPnlElem* pElem : rkGetRegions())
        if (JnGenPnlElem* pView = pkGetGenPnlElem(pElem); pView && fIsBound(pView))
            m_regions.AddToTail(new JnDDSRegionPrt(this, pView));
    SortRegions();
}

char* JnGenDDSPrt::pszGetName(int iIndex, char* pszBuf)
{
    if (iIndex == 18)
        std::snprintf(pszBuf, 256, "%d", iGetPageBodyLength());
    else
        Copy(pszBuf, iIndex >= 15 && iIndex <= 21 ? m_astrNames[iIndex - 15].c_str() : "");
    return pszBuf;
}

int JnGenDDSPrt::iGetPageBodyLength()
{
    JnGenPnlElem* pRoot = pkGetRootView();
    RY_ASSERT(pRoot, return 0);
    JnPnlElem* pElem = pRoot->pGetElement();
    return static_cast<int>(pRoot->dimGetSize().y - lDDSProp(pElem, kPropBottomMargin) -
                            lDDSProp(pElem, kPropOverflow) + 1);
}
