/*
 * Shows a view's options in combo boxes and fits the bar to the application font. Fill takes the
 * view from the owner window, works out from edit, level and verb rights which boxes may be used,
 * and loads each through FillBox. Nothing is written here: the owner's Dispatch handles the user's
 * choices and ignores changes made while m_fFilling is set.
 */
#include "program/expand/view/jnwinhribbon.h"

#include "program/expand/view/jnwinvwprp.h"

#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jnentvw.h"
#include "resources/ids/ui/viewwin.h"
#include "resources/ids/view.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/ryresource.h"

#include <QComboBox>
#include <QWidget>

#include <iterator>

namespace {
// Each list must hold the texts that MapSystemStringToGUIString can give for its option, since
// FillBox selects by exact text.
constexpr int kContainsChoices[] = {kTxtGuiCntAll,      kTxtGuiCntDerived,    kTxtGuiCntKeys,   kTxtGuiCntLocal,
                                    kTxtGuiCntMapped,   kTxtGuiCntNondropped, kTxtGuiCntNonkey, kTxtGuiCntReal,
                                    kTxtGuiCntSelected, kTxtGuiCntSuperord,   kTxtGuiCntVirtual};
constexpr int kOrderingChoices[] = {kTxtGuiIdxAll, kTxtGuiIdxPrimary, kTxtGuiIdxSelected, kTxtGuiIdxSelectedReal,
                                    kTxtGuiIdxUnkeyed};
constexpr int kUniquenessChoices[] = {kTxtGuiIdxTypFCFO, kTxtGuiIdxTypFIFO, kTxtGuiIdxTypLIFO, kTxtGuiIdxTypNo,
                                      kTxtGuiIdxTypYes};
constexpr int kApplicationChoices[] = {kTxtGuiSelDynamic, kTxtGuiSelStatic};
// DisableCombos walks this list, so a combo box missing from it would stay usable in a stale
// window.
constexpr int kCombos[] = {kCtlViewContains, kCtlViewOrdering, kCtlViewUniqueness, kCtlViewApplication};
// The bar's layout is made at this size of the application font.
constexpr int kLayoutPoints = 8;

// The text the ribbon shows for a stored value.
RyString ShownText(JnQryObj* pValue)
{
    RyString strShown;
    if (!pValue) return strShown;
    char szName[JnQryObj::kNameBufLen];
    JnEntVw::MapSystemStringToGUIString(RyString(pValue->pszGetName(szName)), strShown);
    return strShown;
}
} // namespace

JnWinHribbon::JnWinHribbon(JnWinVwPrp* pOwner) : DialogBar(pOwner, ResID(kDlgViewRibbon)), m_pOwner(pOwner) {}

int JnWinHribbon::iFontPoints()
{
    const int iPoints = AppFont ? RyFontPoints(AppFont) : 0;
    return iPoints > 0 ? iPoints : kLayoutPoints;
}

void JnWinHribbon::Scale(int iPoints)
{
    QWidget* pBar = Handle();
    if (!pBar || !AppFont) return;
    // At 12 points the factor is 12 / 8 * 1.02 = 1.53, so a bar 410 wide becomes 627 after the
    // cast cuts the fraction.
    const double dFactor = static_cast<double>(iPoints) / kLayoutPoints * 1.02;
    // The heights are pinned before the fonts change; otherwise a larger font could make the boxes
    // grow.
    for (QComboBox* pCombo : pBar->findChildren<QComboBox*>()) pCombo->setFixedHeight(pCombo->height());
    // Only direct children are set; widgets inside them take the font from their parent through
    // Qt.
    for (QWidget* pChild : pBar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        pChild->setFont(AppFont->ToQt());
    pBar->setFont(AppFont->ToQt());
    const QSize size = pBar->size();
    pBar->resize(static_cast<int>(size.width() * dFactor), static_cast<int>(size.height() * dFactor));
}

// Called with no choices and a null value, it leaves the box empty and disabled. A value that is
// not among the choices selects nothing.
void JnWinHribbon::FillBox(int iId, const int* piChoices, int nChoices, const char* pszValue, int fEnabled)
{
    ComboBox box(this, iId);
    box.Clear();
    for (int i = 0; i < nChoices; ++i) box.AddString(RyResText(piChoices[i]));
    if (pszValue) {
        const int iAt = box.FindStringExact(pszValue);
        if (iAt >= 0) box.ChangeCurrentIndex(iAt);
    }
    if (fEnabled)
        box.Enable();
    else
        box.Disable();
}

void JnWinHribbon::Fill()
{
    m_fFilling = 1;
    if (!m_pView && !m_fScaled) {
        // Set even when no scaling follows, so Scale runs at most once. It multiplies the current
        // size, and a second run at 12 points would give 1.53 * 1.53, about 2.34 times the layout.
        m_fScaled = 1;
        const int iPoints = AppFont ? RyFontPoints(AppFont) : 0;
        if (iPoints > 0 && iPoints != kLayoutPoints) Scale(iPoints);
    }
    m_pView = m_pOwner->pkGetView();
    if (!m_pView) {
        DisableCombos();
        m_fFilling = 0;
        return;
    }
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnQryObj* pViewQry = m_pView->pkGetView();
    JnObj* pReal = pViewQry ? pViewQry->pobjGetReal() : nullptr;
    // A view with no stored object has nothing that could refuse the edit, so the level and verb
    // rights alone decide.
    const int fEditable = pMdl && (!pReal || pReal->fCanEdit(0, 1)) && pMdl->CanUseLevel(pMdl->CurrentLevelId(), 0);
    // fEditable is tested first because it implies that pMdl is not null.
    auto Enabled = [&](JnVerb* pVerb) { return fEditable && pVerb && pMdl->CanUseVerb(pVerb, 0); };
    FillBox(kCtlViewContains, kContainsChoices, static_cast<int>(std::size(kContainsChoices)),
            ShownText(m_pView->pkGetContains()), Enabled(pk_VERB_VwContainsSys));
    FillBox(kCtlViewOrdering, kOrderingChoices, static_cast<int>(std::size(kOrderingChoices)),
            ShownText(m_pView->pkGetIndexed()), Enabled(pk_VERB_VwOrderedSys));
    // Uniqueness has no meaning for an unkeyed view, so its box is emptied and greyed.
    if (eJnGetViewIndexGroup(m_pView->pkGetIndexed()) != Idx_Unkeyed)
        FillBox(kCtlViewUniqueness, kUniquenessChoices, static_cast<int>(std::size(kUniquenessChoices)),
                ShownText(m_pView->pkGetIndexType()), Enabled(pk_VERB_VwUniqueSys));
    else
        FillBox(kCtlViewUniqueness, nullptr, 0, nullptr, 0);
    FixedText selects(this, kCtlViewSelects);
    if (m_pView->fSelects()) {
        selects.SetText(RyResText(kTxtVwIdxTypYes));
        FillBox(kCtlViewApplication, kApplicationChoices, static_cast<int>(std::size(kApplicationChoices)),
                ShownText(m_pView->pkGetSelectType()), Enabled(pk_VERB_VwSelectionSys));
    } else {
        selects.SetText(RyResText(kTxtVwIdxTypNo));
        FillBox(kCtlViewApplication, nullptr, 0, nullptr, 0);
    }
    m_fFilling = 0;
}

void JnWinHribbon::DisableCombos()
{
    for (int iId : kCombos) ComboBox(this, iId).Disable();
}

// 0.125 is one eighth, the layout's 8 points: at 12 points a fixed height of 40 gives 60. The 2
// percent that Scale adds is not included.
int JnWinHribbon::iGetHeight() const { return static_cast<int>(GetFixedHeight() * (iFontPoints() * 0.125)); }

void JnWinHribbon::Place()
{
    QWidget* pBar = Handle();
    if (!pBar) return;
    pBar->setGeometry(0, 0, m_pOwner->CanvasRect().Width(), iGetHeight());
}
