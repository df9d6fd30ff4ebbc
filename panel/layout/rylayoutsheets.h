// The default layout's settings sheets: the panel's (its "Panel Layout" and "Button Layout"
// pages) and a region's ("Region Layout"). The pages store only the properties whose value
// the user changed; Reset Values removes the element's own values at once.
#pragma once

#include "panel/data/jnpnlelem.h"
#include "panel/win/jnpnldevice.h"

#include "winbase/dialogs/rywinpropsheet.h"

class JnPanel;

class CPanelPropertySheet : public RyWinPropertySheet {
public:
    // Captioned with the panel's whole name; pages "Panel Layout", then "Button Layout".
    CPanelPropertySheet(JnPanel* pPanel, Window* pParent);
    void CreateChildren() override;

private:
    JnPanel* m_pPanel;
};

class CRegionPropertySheet : public RyWinPropertySheet {
public:
    CRegionPropertySheet(JnPnlElem* pRegion, Window* pParent);
    void CreateChildren() override;

private:
    JnPnlElem* m_pRegion;
};

class CPanelPropertyPage : public RyWinPropertyPage {
public:
    CPanelPropertyPage(RyWinPropertySheet* pSheet, JnPnlElem* pElem);
    void Init() override;
    void Pressed(int iId) override;
    int Save() override;

private:
    JnPnlElem* m_pElem;
    int m_iDirection = 0;
    int m_iWrap = 0;
    JnDevPair m_start;
    JnDevPair m_spacing;
};

class CButtonPropertyPage : public RyWinPropertyPage {
public:
    CButtonPropertyPage(RyWinPropertySheet* pSheet, JnPnlElem* pElem);
    void Init() override;
    void Pressed(int iId) override;
    int Save() override;

private:
    JnPnlElem* m_pElem;
    int m_iLayout = 0;
    JnDevPair m_spacing;
};

class CRegionPropertyPage : public RyWinPropertyPage {
public:
    CRegionPropertyPage(RyWinPropertySheet* pSheet, JnPnlElem* pElem);
    void Init() override;
    void Pressed(int iId) override;
    int Save() override;

private:
    JnPnlElem* m_pElem;
    int m_iDirection = 0;
    int m_iAlign = 1;
    int m_iLabelVirtuals = 1;
    int m_iReposition = 0;
    JnDevPair m_spacing;
};

// Runs the sheet modally over the main frame; 1 when it was accepted.
int RunPanelLayoutSettings(JnPanel* pPanel);
int RunRegionLayoutSettings(JnPnlElem* pRegion);
