// The designer's dialogs for the two terminal properties of elements: the display attributes
// of a text (reverse image, high intensity, underline, column separators, blink), set on every
// selected element, and the input controls of one field.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "winbase/dialogs/jnwindialog.h"

#include <vector>

class JnPnlElem;

// Display attributes: ten words, the first carried over from the value read, then the five
// boxes and four zeros.
class JnWinDlgPnlNptDspAttr : public JnWinDialog {
public:
    // With fHasValue set and elements given, the boxes show the first element's value.
    JnWinDlgPnlNptDspAttr(Window* pParent, const std::vector<JnPnlElem*>& elems, int iPropId, int fHasValue);
    ~JnWinDlgPnlNptDspAttr() override;

    // Set by OK, once the value is on the elements.
    int fAccepted = 0;

    void OKed() override;
    void Cancelled() override;

private:
    std::vector<JnPnlElem*> m_elems;
    int m_iPropId;
    LONG m_lFirst = 0;
    CheckBox m_boxes[5];
};

// Input controls of property 223: four flags and three pairs of radio buttons.
class JnWinDlgPnlNptInputCtrl : public JnWinDialog {
public:
    JnWinDlgPnlNptInputCtrl(Window* pParent, JnPnlElem* pElem, int fHasValue);
    ~JnWinDlgPnlNptInputCtrl() override;

    int fAccepted = 0;

    void OKed() override;
    void Cancelled() override;

private:
    JnPnlElem* m_pElem;
    CheckBox m_boxes[4];
    RadioButton m_radios[6];
};
