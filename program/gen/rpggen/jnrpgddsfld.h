// The copy of a program field that lives in a DDS record format (JnRPGDDSFld): the screen
// field (prefix S) with its hidden companion (H) and, for a character field shown narrower
// than its length, its companion U. It keeps the program field's name with its prefix, the
// program-to-system name of its attributes, its panel element, its format and its texts.
#pragma once

#include "program/gen/rpggen/jngenrpgfld.h"

#include <memory>

class JnRPGDDSFld : public JnGenRPGFld {
public:
    // A copy of pBase in the format for the element (null for an array field without element
    // of its own); fScreen gives it a program-to-system name and texts.
    JnRPGDDSFld(JnGenRPGFld* pBase, JnDDSRecFmt* pFormat, JnGenPnlElem* pElem, const char* pszPrefix, int fScreen,
                JnRPGDDSFld* pParent, JnRPGDDSFld* pCounterpart);
    // Deletes its texts and its companions.
    ~JnRPGDDSFld() override;

    char* pszGetName(char* pszBuf, int fCount) override;
    char* pszGetScreenName(char* pszBuf, int fEmpty) override;
    char* pszGetScreenGName(char* pszBuf, int fEmpty) override;
    // The one-character attribute field: the screen name in a grid, the "G" name elsewhere.
    char* pszGetAttributeName(char* pszBuf);
    JnDDSRecFmt* pGetFormat() override { return m_pFormat; }
    JnGenPnlElem* pGetGenPnlElem() override { return m_pPanelElem; }
    JnPnlElem* pGetPnlElem() override;
    JnContainer<JnDDSText>* plstTexts() override { return &m_lstTexts; }
    int fSpansRegionStart() override { return m_fSpansRegionStart; }
    int fOffset() override { return m_fOffset; }
    int iGetRegionKind() override { return m_iRegionKind; }
    // The generation view of the element's data element (its edit or list control).
    JnGenPnlElem* pGetDataGenPnlElem() override;
    int fIsWithin(JnGenRPGFld* pOuter) override;
    JnRPGDDSFld* pGetCounterpart() override { return m_pCounterpart; }
    JnGenRPGFld* pkGetElementFld(int iIndex) override;
    JnGenRPGFld* pkMapIncluded(JnGenRPGFld* pOther) override;

    JnGenRPGFld* pkGetBase() const { return m_pBase; }
    // The companions are given to the screen field, which deletes them.
    void AdoptCompanions(JnRPGDDSFld* pH, JnRPGDDSFld* pU);

private:
    void CollectTexts();

    JnGenRPGFld* m_pBase = nullptr;
    RyString m_strDDSName;
    RyString m_strScreenName;
    JnDDSRecFmt* m_pFormat = nullptr;
    JnGenPnlElem* m_pPanelElem = nullptr;
    JnContainer<JnDDSText> m_lstTexts;
    int m_fSpansRegionStart = 0;
    int m_fOffset = 0;
    int m_iRegionKind = 0;
    JnRPGDDSFld* m_pCounterpart = nullptr;
    std::unique_ptr<JnRPGDDSFld> m_pOwnH;
    std::unique_ptr<JnRPGDDSFld> m_pOwnU;
};
