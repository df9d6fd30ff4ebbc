// The object properties window: the effective triples of one object as the query engine sees
// them (its own, inherited, replaced and hidden ones), one grid row each with the verb, the
// target, whether the triple is real and visible, and the triples it was reached through, is
// inherited from and is replaced by; continuations beneath their triple. From a row the
// target or the object a property comes from opens in the other tools. Its printed report and
// its details dialog are in jnobjprpreport.cpp.
#pragma once

#include "program/main/listwin/jnwinlistwin.h"

#include "platform/ryutil/jncontainer.h"

#include <memory>
#include <string>
#include <vector>

class JnObj;
class JnQryObj;
class JnQryTrp;
class JnQrySto;
class JnWinHgrid;
class RyPrinter;
class RyQueryStoreClient;

// The texts of one collected triple as the grid and the report show them.
struct JnObjPrpRow {
    JnQryTrp* pTriple;
    int iDepth;
    std::string strVerb;
    std::string strTarget;
    std::string strVia;
    std::string strFrom;
    std::string strReplacement;
    int fReal;
    int fVisible;
};

class JnWinObjPrp : public JnWinListWin {
public:
    // For a stored object, or (pObj null) for a query object of another store.
    JnWinObjPrp(JnObj* pObj, JnQryObj* pGivenQry);
    ~JnWinObjPrp() override;

    // The openers: null for a missing or not stored object (a real query object whose object is
    // not stored); an open window of the object is brought to the top.
    static Window* pkCreate(JnObj* pObj);
    static Window* pkCreate(JnQryObj* pQry);

    // ---- loading and rows ----
    void Load();
    // The effective triples of the object at the depth, each flagged with its depth, with the
    // View settings; continuations follow their triple one depth further.
    void CollectTriples(JnContainer<JnQryTrp>& out, JnQryObj* pQry, int iDepth);
    // The collected triples of the shown object with their column texts.
    std::vector<JnObjPrpRow> CollectRows();
    void FillGrid();
    void InitViewMenu();
    void UpdateCaption();
    void InspectSelected(int fTargets);
    void EnableObjectCommands(Menu* pMenu, JnQryObj* pObj, int fTargets);
    // The target and source texts share one string, valid until the next call of either.
    static const char* pszSourceText(JnQryTrp* pTriple);
    static const char* pszTargetText(JnQryTrp* pTriple);
    // Source, the base triple's verb and target.
    static std::string TripleText(JnQryTrp* pTriple);
    // What replaces the triple: its replacement's source, verb and target; empty when none.
    static std::string ReplacementText(JnQryTrp* pTriple);

    // ---- the report and the details ----
    void PrintView() override;
    void SetReportHeadings(RyPrinter& job);
    void PrintRows(RyPrinter& job);
    void ShowPropertyDetails();

    // ---- slots and events ----
    void Refresh() override;
    void DoPopUp(Point point) override;
    // Shows the details of the selected rows; a stale window refuses.
    void DoubleClick() override;
    void ActivateBars(int fActive) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void ReSize(ReSizeEvt& evt) override;

    JnWinHgrid& Grid() { return *m_pGrid; }
    JnQryObj* pkGetQueryObject() const { return m_pQry; }
    JnQryObj* pkGetGivenQueryObject() const { return m_pGivenQry; }
    RyQueryStoreClient* pkGetClient() const { return m_pClient.get(); }
    // The query triples of the selected rows, in grid order.
    std::vector<JnQryTrp*> SelectedTriples();
    Menu* pkGetPopUpMenu() const { return m_pPopUpMenu.get(); }

private:
    // Whether the window's object is gone: opened for an object that is no longer stored.
    int fObjectGone();
    void RunObjectCommand(int iId);
    // The object of a command: the row's target (Target Object commands) or the target of
    // the row's from triple (From Object commands).
    static JnQryObj* pkCommandObject(JnQryTrp* pRow, int fTargets);
    int fIsUnbuilt(int iTargetCommand) const;

    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::unique_ptr<Menu> m_pPopUpMenu;
    JnObj* m_pObject;
    JnQryObj* m_pGivenQry;
    JnQrySto* m_pStore = nullptr;
    std::unique_ptr<RyQueryStoreClient> m_pClient;
    JnQryObj* m_pQry = nullptr;
    int m_fShowUsage = 0;
};
