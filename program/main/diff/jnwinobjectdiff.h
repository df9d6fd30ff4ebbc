// Object differences: one object of the local model against the same object in its group
// model. A pair of windows lists its triples on either side, one above the other, and two
// dialogs compare its name, scope, status, owner, permissions and updates, and its large
// properties. Everything is read-only.
#pragma once

#include "program/main/jnwininfodlg.h"
#include "program/main/listwin/jnwingrpmdlchildwin.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <string>

class JnGrpMdl;
class JnLargeProperty;
class JnObj;
class JnTriple;
class JnWinHgrid;
struct LoadProp;

class JnWinObjectDiff : public JnWinGrpMdlChildWin {
public:
    // With a partner the window is one side of its pair; without one it starts a pair as the
    // local side. A window whose object's group model is not loaded closes at once.
    JnWinObjectDiff(JnObj* pObj, int fGroupSide, JnWinObjectDiff* pPartner);
    ~JnWinObjectDiff() override;

    // The pair of windows (and the dialog, when something differs) for the object; what
    // every caller outside the windows runs.
    static void Show(JnObj* pObj);
    // The row text of a triple at the depth of continuation, with its status.
    std::string RowText(JnTriple* pTriple, const char* pszStatus);

    int fIsGroupSide() const { return m_fGroupSide; }
    JnWinObjectDiff* pkGetPartner() const { return m_pPartner; }
    int fShowAll() const { return m_fShowAll; }
    JnWinHgrid& Grid() { return *m_pGrid; }
    // Fills the grid again; 0 when the group model's triples cannot be read.
    int Fill();
    // Whether the window went at once (group model not loaded, or the side failed to fill).
    int fClosed() const { return m_fClosed; }

    int fIsGrpMdlWindow() override { return 0; }
    void DoubleClick() override;
    void ActivateBars(int fActive) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void ReSize(ReSizeEvt& evt) override;

private:
    void StartPair();
    int LayOut();
    void ListGroupTriples(JnObj* pParent);
    void ListLocalTriples(JnObj* pParent);
    int fConfigVisible(JnTriple* pTriple);
    void AddTripleRow(JnTriple* pTriple, const char* pszStatus);
    void OpenSide(int fGroupSide);
    void CloseSoon();
    // The record of the current row: the triple's target, or null.
    JnObj* pkCurrentRecord();

    JnObj* m_pObj;
    std::unique_ptr<JnWinHgrid> m_pGrid;
    int m_fGroupSide;
    JnWinObjectDiff* m_pPartner;
    int m_fShowAll = 0;
    int m_iDepth = 0;
    std::string m_strIndent;
    int m_fClosed = 0;
};

// The object's name, scope, status, owner, permissions and last update on both sides;
// shown when asked (fShow) or when something differs.
class JnWinDiffObjDlg : public JnWinInfoDialog {
public:
    JnWinDiffObjDlg(JnObj* pObj, Window* pParent, LONG lChangeAtRequest, int fShow);
    ~JnWinDiffObjDlg() override;
    // Whether any row differed; whether the dialog ran.
    int fDiffers() const { return m_fDiffers; }
    int fShown() const { return m_fShown; }

private:
    void Compare();
    // A row; a group text other than the local one counts as a difference unless fIgnore.
    void AddPair(const char* pszProperty, const std::string& strLocal, const std::string& strGroup, int fIgnore = 0);

    JnObj* m_pObj;
    std::unique_ptr<JnObj> m_pTemp;
    JnGrpMdl* m_pGrpMdl = nullptr;
    LONG m_lChangeAtRequest;
    int m_fShow;
    int m_fDiffers = 0;
    int m_fShown = 0;
};

// The object's large properties paired with the group model's headers of the same type.
class JnWinDiffLPDlg : public JnWinInfoDialog {
public:
    JnWinDiffLPDlg(JnObj* pObj, Window* pParent);
    ~JnWinDiffLPDlg() override;

private:
    void Fill();
    void AddPair(JnLargeProperty* pLocal, LoadProp* pGroup);

    JnObj* m_pObj;
    JnGrpMdl* m_pGrpMdl = nullptr;
    JnContainer<LoadProp> m_headers;
};

// Both dialogs retitle the value and comment columns to the two models and write "< same >"
// into the group column where the sides agree.
void SetDiffColumns(JnWinInfoDialog& dialog, JnGrpMdl& grpMdl);
