// DDS record formats: construction with the RPG generator's counters, the screen fields and
// texts of a region, the indicators; the text constants.
#include "program/gen/rpggen/jnddsfmt.h"

#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/jnrpgname.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpnlelem.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/rpggen.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr char kSource[] = "Src\\Gen\\Genobj\\Ddsfmt";

void Copy(char* pszBuf, const char* psz) { std::snprintf(pszBuf, 256, "%s", psz ? psz : ""); }

// The names of the purposes; generated source names them in comments.
struct PurposeName {
    int iPurpose;
    const char* pszName;
};
constexpr PurposeName kPurposes[] = {
    {kIndSubfileClear, "Subfile Clear"},
    {kIndSubfileEnd, "Subfile End"},
    {kIndPosNegEdit, "Pos/Neg Edit"},
    {kIndSflNxtChange, "Sfl Nxt Change"},
    {kIndVisible, "Visible"},
    {kIndSetModified, "Set Modified"},
    {kIndSetSelected, "Set Selected"},
    {kIndDisplaysRcds, "Displays Rcds"},
    {kIndSubfileDelete, "Subfile Delete"},
    {kIndSet132, "Set 132 Column Display mode"},
    {kIndEventEnabled, "Event Enabled"},
    {kIndTruncate, "Truncate?"},
    {kIndHighlight, "Highlight"},
    {kIndUnderline, "Underline"},
    {kIndHideUnlessNewPage, "Hide Unless New Page"},
    {kIndHeadersFooters, "Print headers/footers"},
    {kIndModified, "Modified?"},
    {kIndFunctionKey, "Function Key?"},
    {kIndSelected, "Selected?"},
};

// Element types of the texts, by kind (0 maps back to a static text).
constexpr int kTextElemTypes[] = {20, 40, 39, 41, 20, 48};
constexpr const char* kKindNames[] = {"Static text", "Top Label",   "Left Label",
                                      "Right Label", "Static text", "Column Heading"};

// Plain texts of a layout: the palette's static text, a control made for a dropped model
// object, and a text taken from the model all stand as constants in a record.
constexpr int kTypeStaticText = 6;
constexpr int kTypeObjectControl = 20;
constexpr int kTypeDerivedText = 29;
constexpr int kTypeField = 23;
constexpr int kTypeGridField = 47;

int fIsFieldElem(int eType) { return eType == kTypeField || eType == kTypeGridField; }
} // namespace

const char* pszDDSPurposeName(int iPurpose)
{
    for (const PurposeName& p : kPurposes)
        if (p.iPurpose == iPurpose) return p.pszName;
    return "";
}

int iGetDDSTextKind(int eElemType)
{
    switch (eElemType) {
    case 40: return kTextTop;
    case 39: return kTextLeft;
    case 41: return kTextRight;
    case kTypeStaticText:
    case kTypeObjectControl:
    case kTypeDerivedText: return kTextStatic;
    case 48: return kTextHeading;
    default: return kTextNone;
    }
}

// ---- Text constants. ----

JnDDSText::JnDDSText(JnGenPnlElem* pElem, JnDDSRecFmt* pFormat, int iKind, JnRPGDDSFld* pField)
    : m_iKind(iKind), m_pElem(pElem), m_pFormat(pFormat), m_pField(pField)
{
    static constexpr char kSource[] = "Src\\Gen\\Genobj\\Ddstxt";
    RY_ASSERT(pFormat && pFormat->pkGetRegion(), return);
    m_fSubfile = pFormat->pkGetRegion()->fIsSubfile() && iKind != kTextHeading;
}

void JnDDSText::SetName(JnGenRPGFnc* pFnc)
{
    static constexpr char kSource[] = "Src\\Gen\\Genobj\\Ddstxt";
    RY_ASSERT(pFnc, return);
    char sz[256] = "";
    m_strName = pszMakeRPGName(sz, 33, pFnc->iGetNumber(), pFnc->iNextScreenName());
}

char* JnDDSText::pszGetName(char* pszBuf, int fNone)
{
    pszGetRawName(pszBuf, fNone);
    if (*pszBuf) *pszBuf = 'G';
    return pszBuf;
}

char* JnDDSText::pszGetRawName(char* pszBuf, int fNone)
{
    Copy(pszBuf, fNone ? "" : m_strName.c_str());
    return pszBuf;
}

char* JnDDSText::pszGetKindName(char* pszBuf)
{
    Copy(pszBuf, kKindNames[m_iKind >= 0 && m_iKind <= kTextHeading ? m_iKind : 0]);
    return pszBuf;
}

int JnDDSText::iGetElemType() const { return kTextElemTypes[m_iKind >= 0 && m_iKind <= kTextHeading ? m_iKind : 0]; }

// ---- Record formats. ----

JnDDSRecFmt::JnDDSRecFmt(JnDDSRegion* pRegion) : m_pRegion(pRegion)
{
    RY_ASSERT(pRegion, return);
    // Indicator 01 of every format answers its function keys.
    auto* pKey = new JnDDSIndicator{1, pRegion->pkGetElem(), kIndFunctionKey, 1};
    m_indicators.AddToTail(pKey);
    m_indicatorIndex[{pKey->pObj, pKey->iPurpose}] = pKey;
    m_byNumber = {nullptr, pKey};
    m_iNextIndicator = 2;
    JnRPGGeneratorBase* pGen = pkGetGenerator();
    RY_ASSERT(pGen && pkGetFnc(), return);
    char sz[256] = "";
    m_iFormatNumber = pGen->iNextFmtNo();
    m_strName = pszMakeRPGName(sz, 18, m_iFormatNumber, 0);
    const int iBlock = m_iFormatNumber / 101;
    if (pGen->iGetIndBlock() < iBlock) {
        pGen->SetIndBlock(iBlock);
        pGen->ResetIndBase();
    }
    m_strArrayName = pszMakeRPGName(sz, 9, iBlock, 0);
    m_iArrayOffset = pGen->iGetIndBase();
    pGen->AdvanceIndBase();
    m_strIndArray = pszMakeRPGName(sz, 8, pGen->iNextArrayNo(), 0);
    if (pRegion->fIsSubfile()) m_fHasInput = 1;
}

JnDDSRecFmt::~JnDDSRecFmt()
{
    m_indicators.FlushData();
    m_texts.FlushData();
    m_mainFields.FlushElems();
    m_fields.FlushElems();
    m_owned.clear();
}

JnRPGGeneratorBase* JnDDSRecFmt::pkGetGenerator() const
{
    return m_pRegion && m_pRegion->pkGetPanel() ? m_pRegion->pkGetPanel()->pkGetGenerator() : nullptr;
}

JnGenRPGFnc* JnDDSRecFmt::pkGetFnc() const { return m_pRegion ? m_pRegion->pkGetFnc() : nullptr; }

int JnDDSRecFmt::fIsReport() const { return m_pRegion && m_pRegion->fIsReportVariable(); }

int JnDDSRecFmt::iGetIndicator(void* pObj, int iPurpose, int fCreate)
{
    auto it = m_indicatorIndex.find({pObj, iPurpose});
    if (it != m_indicatorIndex.end()) return it->second->iNumber;
    if (m_iNextIndicator > kDDSLastIndicator) {
        JnRPGGeneratorBase* pGen = pkGetGenerator();
        RY_ASSERT(pGen && m_pRegion, return 0);
        char szRegion[256] = "";
        m_pRegion->pszGetName(szRegion);
        JnObj* pLogObj = pGen->pkGenError(kMsgRpgTooManyIndicators, RyResText(kTxtRpgSeverityError), szRegion);
        if (!m_pRegion->fIndicatorErrorReported()) {
            m_pRegion->SetIndicatorErrorReported();
            fJnErrorLog(pLogObj, pGen->pkGetCurBlock(), kMsgRpgTooManyIndicators, RyResText(kTxtCppErrorLetter),
                        szRegion);
        }
        return 0;
    }
    if (!fCreate) return 0;
    auto* pEntry = new JnDDSIndicator{m_iNextIndicator++, pObj, iPurpose, iPurpose > 100};
    m_indicators.AddToTail(pEntry);
    m_indicatorIndex[{pObj, iPurpose}] = pEntry;
    if (static_cast<size_t>(pEntry->iNumber) >= m_byNumber.size()) m_byNumber.resize(pEntry->iNumber + 1, nullptr);
    m_byNumber[pEntry->iNumber] = pEntry;
    return pEntry->iNumber;
}

char* JnDDSRecFmt::pszGetName(char* pszBuf)
{
    Copy(pszBuf, m_strName.c_str());
    return pszBuf;
}

char* JnDDSRecFmt::pszGetRegionName(char* pszBuf)
{
    if (!m_pRegion) {
        Copy(pszBuf, RyResText(kTxtRpgBaseFormat));
        return pszBuf;
    }
    return m_pRegion->pszGetName(pszBuf);
}

char* JnDDSRecFmt::pszGetIndicatorArray(char* pszBuf)
{
    Copy(pszBuf, m_strIndArray.c_str());
    return pszBuf;
}

char* JnDDSRecFmt::pszGetArrayName(char* pszBuf)
{
    Copy(pszBuf, m_strArrayName.c_str());
    return pszBuf;
}

char* JnDDSRecFmt::pszGetIndicatorName(char* pszBuf, int iNum)
{
    const JnDDSIndicator* pEntry = nullptr;
    if (iNum > 0 && static_cast<size_t>(iNum) < m_byNumber.size()) pEntry = m_byNumber[iNum];
    Copy(pszBuf, pEntry ? pszDDSPurposeName(pEntry->iPurpose) : "");
    return pszBuf;
}

void JnDDSRecFmt::GenFieldCode()
{
    for (JnRPGDDSFld* pField : m_mainFields)
        if (JnRPGFldImpl* pImpl = pField->pkGetImpl()) pImpl->GenStoreWork();
}

void JnDDSRecFmt::GenFieldCode2()
{
    for (JnRPGDDSFld* pField : m_mainFields)
        if (JnRPGFldImpl* pImpl = pField->pkGetImpl()) pImpl->GenLoadWork();
}

bool JnDDSRecFmt::fBefore(JnRPGDDSFld* a, JnRPGDDSFld* b)
{
    JnGenPnlElem* pA = a->pGetGenPnlElem();
    JnGenPnlElem* pB = b->pGetGenPnlElem();
    if (!pA || !pB) return pA && !pB;
    const JnPnlPoint ptA = pA->ptGetPosition();
    const JnPnlPoint ptB = pB->ptGetPosition();
    if (ptA.y != ptB.y) return ptA.y < ptB.y;
    return ptA.x < ptB.x;
}

void JnDDSRecFmt::BuildFields()
{
    RY_ASSERT(m_pRegion, return);
    JnGenPnlElem* pRegionElem = m_pRegion->pkGetElem();
    if (!pRegionElem) {
        m_fHasInput = 1;
        return;
    }
    JnGenDDSPnl* pPanel = m_pRegion->pkGetPanel();
    JnGenRPGFnc* pFnc = pkGetFnc();
    RY_ASSERT(pPanel && pFnc && m_pRegion->pkGetVariable() && pRegionElem->pGetElement(), return);
    JnContainer<JnPnlElem> children;
    pRegionElem->pGetElement()->pkGetAllElements(children);
    for (JnPnlElem* pChild : children) {
        JnGenPnlElem* pView = pPanel->pkGetGenPnlElem(pChild);
        if (!pView) continue;
        const int eType = pChild->eGetType();
        if (iGetDDSTextKind(eType) == kTextStatic) {
            auto* pText = new JnDDSText(pView, this, kTextStatic, nullptr);
            pText->SetName(pFnc);
            m_texts.AddToTail(pText);
            if (fIsReport() && lDDSProp(pChild, kPropNewPage) == 1) iGetIndicator(pView, kIndHideUnlessNewPage, 1);
        } else if (fIsFieldElem(eType)) {
            const LONG lIndex = std::max<LONG>(lDDSProp(pChild, kPropOccurrence), 0);
            JnRPGDDSFld* pParent = nullptr;
            if (lIndex > 0) {
                JnGenRPGFld* pProgram = pFnc->pkGetGenFld(m_pRegion->pkGetVariable(), pView->pobjGetField(), nullptr);
                pParent = pProgram ? pkArrayScreenField(pProgram, nullptr) : nullptr;
            }
            AddField(pView, pParent, static_cast<int>(lIndex), nullptr);
        }
    }
    std::vector<JnRPGDDSFld*> sorted(m_fields.begin(), m_fields.end());
    std::stable_sort(sorted.begin(), sorted.end(), fBefore);
    m_fields.FlushElems();
    for (JnRPGDDSFld* pField : sorted) {
        m_fields.AddToTail(pField);
        if (!pField->pGetParent()) m_mainFields.AddToTail(pField);
    }
}

JnRPGDDSFld* JnDDSRecFmt::pkArrayScreenField(JnGenRPGFld* pProgram, JnRPGDDSFld* pParent)
{
    JnObj* pArrayField = pProgram->pobjGetArrayFieldFromElement();
    if (!pArrayField) return pParent;
    JnGenRPGFld* pArray = pkGetFnc()->pkGetGenFld(m_pRegion->pkGetVariable(), pArrayField, nullptr);
    RY_ASSERT(pArray, return pParent);
    if (JnRPGDDSFld* pScreen = pArray->pkGetScreenFld())
        if (pScreen->pGetFormat() == this) return pScreen;
    return AddField(nullptr, pParent, 0, pArrayField);
}

JnRPGDDSFld* JnDDSRecFmt::AddField(JnGenPnlElem* pElem, JnRPGDDSFld* pParent, int iArrayIndex, JnObj* pFieldObj)
{
    JnGenDDSPnl* pPanel = m_pRegion ? m_pRegion->pkGetPanel() : nullptr;
    JnGenRPGFnc* pFnc = pkGetFnc();
    RY_ASSERT(pPanel && pFnc, return nullptr);
    JnObj* pField = pElem ? pElem->pobjGetField() : pFieldObj;
    JnGenRPGFld* pProgram = pField ? pFnc->pkGetGenFld(m_pRegion->pkGetVariable(), pField, nullptr) : nullptr;
    RY_ASSERT(pProgram, return nullptr);
    (void)iArrayIndex;
    JnRPGDDSFld* pParentH = pParent ? pParent->pkGetHFld() : nullptr;
    JnRPGDDSFld* pParentU = pParent ? pParent->pkGetUFld() : nullptr;
    auto pScreen = std::make_unique<JnRPGDDSFld>(pProgram, this, pElem, "S", 1, pParent, nullptr);
    auto pH = std::make_unique<JnRPGDDSFld>(pProgram, this, pElem, "H", 0, pParentH, nullptr);
    std::unique_ptr<JnRPGDDSFld> pU;
    JnPnlElem* pData = pElem ? pElem->pGetDataElement() : nullptr;
    JnGenPnlElem* pDataView = pData ? pPanel->pkGetGenPnlElem(pData) : nullptr;
    const int eType = pProgram->eGetFieldType();
    if (pDataView && pDataView->iGetWidth() < pProgram->iGetLength() && eType != FLD_NUMERIC &&
        !pProgram->fIsDateTimeType())
        pU = std::make_unique<JnRPGDDSFld>(pProgram, this, pElem, "U", 0, pParentU, nullptr);
    JnRPGDDSFld* pS = pScreen.get();
    pProgram->SetScreenFld(pS);
    pProgram->SetHFld(pH.get());
    pProgram->SetUFld(pU.get());
    pS->SetHFld(pH.get());
    pS->SetUFld(pU.get());
    pS->AdoptCompanions(pH.release(), pU.release());
    m_owned.push_back(std::move(pScreen));
    m_fields.AddToTail(pS);
    if (pDataView) m_fHasInput = 1;
    if (fIsReport() && pData && lDDSProp(pData, kPropNewPage) == 1) iGetIndicator(pDataView, kIndHideUnlessNewPage, 1);
    for (JnDDSText* pText : *pS->plstTexts()) {
        pText->SetName(pFnc);
        if (fIsReport() && pText->pkGetElem() && lDDSProp(pText->pkGetElem()->pGetElement(), kPropNewPage) == 1)
            iGetIndicator(pText->pkGetElem(), kIndHideUnlessNewPage, 1);
    }
    if (pElem) AddChildFields(pElem, pS);
    return pS;
}

void JnDDSRecFmt::AddChildFields(JnGenPnlElem* pElem, JnRPGDDSFld* pScreen)
{
    JnGenDDSPnl* pPanel = m_pRegion->pkGetPanel();
    if (!pElem->pGetElement()) return;
    JnContainer<JnPnlElem> children;
    pElem->pGetElement()->pkGetAllElements(children);
    for (JnPnlElem* pChild : children) {
        if (!fIsFieldElem(pChild->eGetType())) continue;
        JnGenPnlElem* pView = pPanel->pkGetGenPnlElem(pChild);
        if (!pView) continue;
        const LONG lIndex = std::max<LONG>(lDDSProp(pChild, kPropOccurrence), 0);
        JnRPGDDSFld* pParent = pScreen;
        if (lIndex > 0) {
            JnGenRPGFld* pProgram = pkGetFnc()->pkGetGenFld(m_pRegion->pkGetVariable(), pView->pobjGetField(), nullptr);
            if (pProgram) pParent = pkArrayScreenField(pProgram, pScreen);
        }
        AddField(pView, pParent, static_cast<int>(lIndex), nullptr);
    }
}
