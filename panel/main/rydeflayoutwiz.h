// The default layout wizard of a panel or page: step 1 chooses the whole panel or some of
// its regions, step 2 edits each chosen one's layout settings, step 3 chooses between the
// calculated control only and all controls, step 4 finishes. The wizard only collects the
// choices; the device editor lays out after Finish.
#pragma once

#include "winbase/dialogs/rywinpropsheet.h"

#include "platform/rygui/rycontrol.h"

#include <string>
#include <vector>

class JnPnlElem;
class RyDefaultLayoutWizard;

// Rows show at most this many characters of an element's name.
inline constexpr size_t kLayoutWizardNameMax = 120;

class RyDefaultLayoutWizardPage0 : public RyWinPropertyPageWizard {
public:
    RyDefaultLayoutWizardPage0(RyDefaultLayoutWizard* pWizard, JnPnlElem* pPanel);
    int OnSetActive() override;
    int GoNext() override;
    ListBox m_list;

private:
    RyDefaultLayoutWizard* m_pWizard;
    JnPnlElem* m_pPanel;
    int m_fFirst = 1;
};

class RyDefaultLayoutWizardPage1 : public RyWinPropertyPageWizard {
public:
    RyDefaultLayoutWizardPage1(RyDefaultLayoutWizard* pWizard, JnPnlElem* pPanel);
    int OnSetActive() override;
    // "Edit Details": the selected row's element opens its layout settings.
    void Pressed(int iId) override;
    ListBox m_list;

private:
    RyDefaultLayoutWizard* m_pWizard;
    JnPnlElem* m_pPanel;
};

class RyDefaultLayoutWizardPage2 : public RyWinPropertyPageWizard {
public:
    explicit RyDefaultLayoutWizardPage2(RyDefaultLayoutWizard* pWizard);
    int OnSetActive() override;
    // The choice is the state of "All Controls"; that one asks first, and Cancel stays.
    int GoNext() override;
    int iGetChoice() const { return m_iChoice; }
    RadioButton m_calculated;
    RadioButton m_all;

private:
    RyDefaultLayoutWizard* m_pWizard;
    int m_iChoice = 0;
};

class RyDefaultLayoutWizardPage3 : public RyWinPropertyPageWizard {
public:
    explicit RyDefaultLayoutWizardPage3(RyDefaultLayoutWizard* pWizard);
    int OnSetActive() override;

private:
    RyDefaultLayoutWizard* m_pWizard;
};

class RyDefaultLayoutWizard : public RyWinPropertySheetWizard {
public:
    // The panel element and the designer's window.
    RyDefaultLayoutWizard(JnPnlElem* pPanel, Window* pParent);

    // The elements chosen on step 1 (not owned).
    std::vector<JnPnlElem*>& rkGetElements() { return m_elements; }
    // Step 3's choice: 0 the calculated control only, 1 all controls.
    int iGetChoice() const { return m_pPage2->iGetChoice(); }

    // Which of Back, Next and Finish are enabled.
    void SetButtons(int fBack, int fNext, int fFinish);
    // The active page's caption on the sheet, the sheet at the page's size.
    void ShowPage(RyWinPropertyPage* pPage);

    RyDefaultLayoutWizardPage0& Page0() { return *m_pPage0; }
    RyDefaultLayoutWizardPage1& Page1() { return *m_pPage1; }
    RyDefaultLayoutWizardPage2& Page2() { return *m_pPage2; }
    RyDefaultLayoutWizardPage3& Page3() { return *m_pPage3; }

    // A row's text: the prefix and the name, cut to its first 120 characters when fCut.
    static std::string RowText(int iPrefixId, const std::string& strName, int fCut);

private:
    std::vector<JnPnlElem*> m_elements;
    RyDefaultLayoutWizardPage0* m_pPage0;
    RyDefaultLayoutWizardPage1* m_pPage1;
    RyDefaultLayoutWizardPage2* m_pPage2;
    RyDefaultLayoutWizardPage3* m_pPage3;
};
