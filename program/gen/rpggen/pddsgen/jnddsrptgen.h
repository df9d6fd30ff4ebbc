// The printer file generator of an RPG function (JnDDSRptGenerator): every report of its
// Report variables, each report region one record whose items print in row order, the line
// numbers left blank and the printer moved on by SPACEB and SPACEA; its region writer
// (JnDDSRgnPrtGnr) and print items.
#pragma once

#include "program/gen/rpggen/pddsgen/jnddsdevgen.h"
#include "program/gen/rpggen/pddsgen/jnddsrgngen.h"

class JnDDSRptGenerator : public JnDDSDevGenerator {
public:
    JnDDSRptGenerator(JnObj* pObj, JnContainer<JnGenObj>* pPanels) : JnDDSDevGenerator(pObj, pPanels) {}
    int fIsOwnPanel(JnGenDDSPnl* pPanel) override;
    // The heading record and, when the page body leaves room, the overflow record.
    int PreparePanel(JnGenDDSPnl* pPanel) override;
    int GenerateRegion(JnDDSRegion* pRegion) override;
};

// One thing a report region prints: a field, or one line of a text.
struct JnDDSPrintItem {
    JnRPGDDSFld* pField = nullptr;
    JnDDSText* pText = nullptr;
    int iLine = 0;
    int iRow = 0;
    int iCol = 0;
    int fHasElem = 0;
};

class JnDDSRgnPrtGnr : public JnDDSRgnGnr {
public:
    JnDDSRgnPrtGnr(JnDDSRptGenerator* pGen, JnDDSRegion* pRegion);
    ~JnDDSRgnPrtGnr() override;

    int WriteFields(int fFolded) override;
    int GenerateRegion(int fFolded) override;
    void WriteTextAttributes(JnDDSText* pText, int fNotShown) override;
    void WriteFieldKeywords(JnGenPnlElem* pElem, JnRPGDDSFld* pField, int fNotShown) override;
    const char* pszUsage() override { return "O"; }
    int CheckPosition(int eType, const char* pszName, int& iCol, int& iRow, int iLength, int fFolded) override;
    void WritePrintItem(JnDDSPrintItem* pItem);

    const JnContainer<JnDDSPrintItem>& rkGetItems() const { return m_printItems; }

private:
    // The highlight and underline of the element, then the line advance before it.
    void WriteAttributesAndSpacing(JnGenPnlElem* pElem, int fHeading, int fNotShown);
    void AddTextItems(JnDDSText* pText, JnRPGDDSFld* pField);

    JnDDSRptGenerator* m_pRpt = nullptr;
    JnContainer<JnDDSPrintItem> m_printItems;
    int m_iStartRow = 0;
    int m_iCurrentRow = 0;
    int m_fPrinted = 0;
    int m_iNextRow = 0;
};
