// DDS copies of program fields: names, texts, the panel element and its data element.
#include "program/gen/rpggen/jnrpgddsfld.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/jnrpgname.h"

#include "panel/data/jnpnlelem.h"
#include "platform/ryutil/ryassert.h"
#include "tables/rypnpids.h"

#include <cstdio>

namespace {
// Builds the screen-side copy of a program field and answers name and element queries for it. The
// constructor does nearly all the work: it renames the base field, links the copy under its
// parent, clones the field implementation, draws a screen name, gathers the panel texts and
// measures the position in a subfile. Later calls mostly read that state, or ask the base field
// and translate its answer into the matching screen copy. Buffers handed to the name methods must
// hold 256 bytes.
constexpr char kSource[] = "Src\\Gen\\Genobj\\Rpgfld";

void Copy(char* pszBuf, const char* psz) { std::snprintf(pszBuf, 256, "%s", psz ? psz : ""); }

JnGenDDSPnl* PanelOf(JnDDSRecFmt* pFormat)
{
    return pFormat && pFormat->pkGetRegion() ? pFormat->pkGetRegion()->pkGetPanel() : nullptr;
}
} // namespace

JnRPGDDSFld::JnRPGDDSFld(JnGenRPGFld* pBase, JnDDSRecFmt* pFormat, JnGenPnlElem* pElem, const char* pszPrefix,
                         int fScreen, JnRPGDDSFld* pParent, JnRPGDDSFld* pCounterpart)
    : JnGenRPGFld(pBase, pParent), m_pBase(pBase), m_pFormat(pFormat), m_pPanelElem(pElem), m_pCounterpart(pCounterpart)
{
    char sz[256] = "";
    pBase->pszGetName(sz, 0);
    m_strDDSName = sz;
    // The first letter is replaced, so the length stays the same: CUSTNO with prefix S becomes
    // SUSTNO. An empty name, or a null or empty prefix, leaves the base name as it is.
    if (sz[0] && pszPrefix && pszPrefix[0]) {
        sz[0] = pszPrefix[0];
        m_strDDSName = sz;
    }
    if (pParent) pParent->plstIncluded()->AddToTail(this);
    if (JnRPGFldImpl* pImpl = pBase->pkGetImpl()) m_pImpl = std::make_unique<JnRPGFldImpl>(pImpl, this);
    JnDDSRegion* pRegion = pFormat ? pFormat->pkGetRegion() : nullptr;
    // Without a region the copy keeps its name, parent link and implementation, but the screen
    // name, texts and position flags stay unset.
    RY_ASSERT(pRegion, return);
    m_iRegionKind = pRegion->fIsSubfile();
    if (pElem && fScreen) {
        JnGenRPGFnc* pFnc = pkGetFnc();
        m_strScreenName = pszMakeRPGName(sz, 33, pFnc->iGetNumber(), pFnc->iNextScreenName());
        CollectTexts();
    }
    // A subfile field that starts at or before the region's first column.
    JnGenPnlElem* pData = pElem ? pGetDataGenPnlElem() : nullptr;
    if (pData && pRegion->fIsSubfile() && pRegion->pkGetElem()) {
        const LONG lOffset =
            ptDDSPair(pData->pGetElement(), kPropPosition).y + ptDDSPair(pElem->pGetElement(), kPropPosition).y;
        if (lOffset > 0) m_fOffset = 1;
        const JnPnlPoint pt = pData->ptGetPosition();
        const JnPnlPoint size = pData->dimGetSize();
        const JnPnlPoint region = pRegion->pkGetElem()->ptGetPosition();
        // A field at 5 with width 10 counts for a region starting at 5 to 13; at 14, the field's
        // last column, the test 14 < 14 fails.
        if (pt.x <= region.x && region.x < pt.x + size.x - 1) m_fSpansRegionStart = 1;
    }
}

JnRPGDDSFld::~JnRPGDDSFld()
{
    m_lstTexts.FlushData();
    m_pOwnH.reset();
    m_pOwnU.reset();
}

// Null is accepted for either. A second call deletes the companions taken before.
void JnRPGDDSFld::AdoptCompanions(JnRPGDDSFld* pH, JnRPGDDSFld* pU)
{
    m_pOwnH.reset(pH);
    m_pOwnU.reset(pU);
}

void JnRPGDDSFld::CollectTexts()
{
    JnGenDDSPnl* pPanel = PanelOf(m_pFormat);
    JnPnlElem* pElem = m_pPanelElem ? m_pPanelElem->pGetElement() : nullptr;
    if (!pPanel || !pElem) return;
    const int iState = pElem->iGetState();
    // The children are listed in state 1. The previous state is put back after the loop, so the
    // loop body must skip with continue and not return.
    pElem->SetState(1, 0);
    JnContainer<JnPnlElem> children;
    pElem->pkGetAllElements(children);
    for (JnPnlElem* pChild : children) {
        const int iKind = iGetDDSTextKind(pChild->eGetType());
        if (iKind == kTextNone) continue;
        JnGenPnlElem* pView = pPanel->pkGetGenPnlElem(pChild);
        if (!pView) continue;
        JnDDSRecFmt* pFormat = m_pFormat;
        // A column heading stands in the region's heading (control) record.
        if (iKind == kTextHeading) {
            pFormat = m_pFormat->pkGetRegion()->pkGetRecFmt(0);
            RY_ASSERT(pFormat, continue);
        }
        m_lstTexts.AddToTail(new JnDDSText(pView, pFormat, iKind, this));
    }
    pElem->SetState(iState, 0);
}

char* JnRPGDDSFld::pszGetName(char* pszBuf, int)
{
    Copy(pszBuf, m_strDDSName.c_str());
    return pszBuf;
}

char* JnRPGDDSFld::pszGetScreenName(char* pszBuf, int fEmpty)
{
    Copy(pszBuf, fEmpty ? "" : m_strScreenName.c_str());
    return pszBuf;
}

char* JnRPGDDSFld::pszGetScreenGName(char* pszBuf, int fEmpty)
{
    pszGetScreenName(pszBuf, fEmpty);
    // An empty name stays empty, so no lone G comes out.
    if (*pszBuf) *pszBuf = 'G';
    return pszBuf;
}

char* JnRPGDDSFld::pszGetAttributeName(char* pszBuf)
{
    return iGetRegionKind() != 0 ? pszGetScreenName(pszBuf, 0) : pszGetScreenGName(pszBuf, 0);
}

JnPnlElem* JnRPGDDSFld::pGetPnlElem() { return m_pPanelElem ? m_pPanelElem->pGetElement() : nullptr; }

JnGenPnlElem* JnRPGDDSFld::pGetDataGenPnlElem()
{
    JnGenDDSPnl* pPanel = PanelOf(m_pFormat);
    JnPnlElem* pData = m_pPanelElem ? m_pPanelElem->pGetDataElement() : nullptr;
    return pPanel && pData ? pPanel->pkGetGenPnlElem(pData) : nullptr;
}

int JnRPGDDSFld::fIsWithin(JnGenRPGFld* pOuter)
{
    if (!pOuter) return 1;
    // The walk starts at the parent, so a field is not within itself; a null outer field counts as
    // containing it.
    for (JnGenRPGFld* p = pGetParent(); p; p = p->pGetParent())
        if (p == pOuter) return 1;
    return 0;
}

JnGenRPGFld* JnRPGDDSFld::pkGetElementFld(int iIndex)
{
    // The base field finds the element and its screen copy is returned; if either is missing, the
    // result is this field, not null.
    JnGenRPGFld* pResult = m_pBase->pkGetElementFld(iIndex);
    JnRPGDDSFld* pScreen = pResult ? pResult->pkGetScreenFld() : nullptr;
    return pScreen ? pScreen : this;
}

JnGenRPGFld* JnRPGDDSFld::pkMapIncluded(JnGenRPGFld* pOther)
{
    JnGenRPGFld* pResult = m_pBase->pkMapIncluded(pOther);
    JnRPGDDSFld* pScreen = pResult ? pResult->pkGetScreenFld() : nullptr;
    return pScreen ? pScreen : this;
}
