// The designer's terminal display attributes and input controls dialogs.
#include "panel/win/jnwinnptdlg.h"

#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"

#include "resources/ids/ui/nptdialogs.h"
#include "tables/rypnpids.h"

#include <memory>

namespace {

// The words of the element's value of the property, or none.
const JnSvNptCtrls* Words(const std::unique_ptr<JnStoreValue>& p) { return dynamic_cast<const JnSvNptCtrls*>(p.get()); }
} // namespace

// ---- JnWinDlgPnlNptDspAttr ----

JnWinDlgPnlNptDspAttr::JnWinDlgPnlNptDspAttr(Window* pParent, const std::vector<JnPnlElem*>& elems, int iPropId,
                                             int fHasValue)
    : JnWinDialog(pParent, kDlgNptDspAttr), m_elems(elems), m_iPropId(iPropId), m_boxes{{this, kCtlNptReverse},
                                                                                        {this, kCtlNptHighInt},
                                                                                        {this, kCtlNptUnderline},
                                                                                        {this, kCtlNptColSep},
                                                                                        {this, kCtlNptBlink}}
{
    // The boxes start from the first element alone, even when several are edited; without a value
    // they are left as constructed.
    if (m_elems.empty() || !fHasValue || !m_elems.front()) return;
    const std::unique_ptr<JnStoreValue> pValue = m_elems.front()->ReadValue(m_iPropId);
    if (const JnSvNptCtrls* pWords = Words(pValue)) {
        // Word 0 has no box here, so it is kept aside and written back on OK; the boxes follow at
        // words 1 to 5, so the third box reads word 3.
        m_lFirst = pWords->lGetWord(0);
        for (int i = 0; i < 5; ++i) m_boxes[i].SetChecked(pWords->lGetWord(i + 1) != 0);
    }
}

JnWinDlgPnlNptDspAttr::~JnWinDlgPnlNptDspAttr() = default;

// Builds one value from the boxes and sets it on each non-null element, so differing elements all
// end up alike, including word 0, which comes from the first element's value if one was read.
void JnWinDlgPnlNptDspAttr::OKed()
{
    fAccepted = 1;
    JnSvDspAttr value;
    value.SetWord(0, m_lFirst);
    for (int i = 0; i < 5; ++i) value.SetWord(i + 1, m_boxes[i].isChecked() ? 1 : 0);
    for (JnPnlElem* pElem : m_elems)
        if (pElem) pElem->fUISetPropertyValue(m_iPropId, &value);
    EndDlg(1);
}

void JnWinDlgPnlNptDspAttr::Cancelled()
{
    fAccepted = 0;
    EndDlg(2);
}

// ---- JnWinDlgPnlNptInputCtrl ----

JnWinDlgPnlNptInputCtrl::JnWinDlgPnlNptInputCtrl(Window* pParent, JnPnlElem* pElem, int fHasValue)
    : JnWinDialog(pParent, kDlgNptInputCtrl), m_pElem(pElem), m_boxes{{this, kCtlNptAllowBlank},
                                                                      {this, kCtlNptLowercase},
                                                                      {this, kCtlNptEndOfRecord},
                                                                      {this, kCtlNptFieldExit}},
      m_radios{{this, kCtlNptMandEntry}, {this, kCtlNptMandFill},  {this, kCtlNptRightBlank},
               {this, kCtlNptRightZero}, {this, kCtlNptValidName}, {this, kCtlNptValidNameExt}}
{
    if (!m_pElem || !fHasValue) return;
    const std::unique_ptr<JnStoreValue> pValue = m_pElem->ReadValue(kPropInputControls);
    // A missing value or one of another type gives null from the cast, and the controls stay
    // untouched. The words belong to pValue, which must outlive this block.
    if (const JnSvNptCtrls* pWords = Words(pValue)) {
        for (int i = 0; i < 4; ++i) m_boxes[i].SetChecked(pWords->lGetWord(i) != 0);
        // The radios follow the four boxes in the same value: radio 0 is word 4 and radio 5 is
        // word 9. OKed uses the same offsets, so the order of both arrays must match the word
        // order.
        for (int i = 0; i < 6; ++i) m_radios[i].SetChecked(pWords->lGetWord(i + 4) != 0);
    }
}

JnWinDlgPnlNptInputCtrl::~JnWinDlgPnlNptInputCtrl() = default;

void JnWinDlgPnlNptInputCtrl::OKed()
{
    fAccepted = 1;
    JnSvNptCtrls value;
    for (int i = 0; i < 4; ++i) value.SetWord(i, m_boxes[i].isChecked() ? 1 : 0);
    // Each radio gets its own 0 or 1 instead of one shared index: with only the third selected,
    // word 6 is 1 and the other radio words are 0.
    for (int i = 0; i < 6; ++i) value.SetWord(i + 4, m_radios[i].isChecked() ? 1 : 0);
    if (m_pElem) m_pElem->fUISetPropertyValue(kPropInputControls, &value);
    EndDlg(1);
}

void JnWinDlgPnlNptInputCtrl::Cancelled()
{
    fAccepted = 0;
    EndDlg(2);
}
