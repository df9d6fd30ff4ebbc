// The entity attributes window: the editor of an entity, a list window whose grid shows the
// entity's expansion, each relation with the attributes it brings, classed, with inheritance
// and replacement; a field, qualifier or attribute dropped on a row replaces its attribute,
// and the row's virtual selection, attribute replacement and seek redirection open their
// dialogs. The rows are a snapshot of the window's own query store.
#pragma once

#include "program/main/listwin/jnwinlistwin.h"

#include "platform/ryutil/jnlinkedlist.h"
#include "repository/view/jndisplay.h"
#include "winbase/controls/jnwinhgrid.h"

#include <memory>

class JnEnt;
class JnObj;
class JnQryObj;
class JnQryTrp;
class JnQrySto;
class RyQueryStoreClient;
class Window;
template <class T> class JnContainer;

// The window of the entity (found by the object and window id 1018), brought to the top when
// it is open, else made; null for no entity or one that is not stored.
Window* pkCreateWinEntAtr(JnObj* pEntity);
// The relation triple of the row's relation; null for a row without one.
JnQryTrp* pkJnRowRelationTriple(JnEntAtrDsp* pRow);

class JnWinEntAtr : public JnWinListWin {
public:
    // Builds the expansion, fills the grid and shows the window.
    explicit JnWinEntAtr(JnObj* pEntity);
    ~JnWinEntAtr() override;

    void Refresh() override;
    void DoPopUp(Point point) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void ReSize(ReSizeEvt& evt) override;
    // Lets go of the rows and the store before the window leaves the frame: the model may
    // go before the window is deleted.
    void Close(Event& evt) override;
    void ActivateBars(int fActive) override;
    int CanDrag() override;
    int fCanDrop(POINT point) override;
    int fDrop(POINT point) override;

    void LoadEntity();
    void FillGrid();
    void ReadFilters();
    void UpdateCaption();
    void Inspect();
    // The attribute row under a point of the window's client area; null for none.
    JnEntAtrDsp* pkGetRowAt(int x, int y);
    int fCanDropOnRow(JnEntAtrDsp* pRow);
    // The dragged objects as query objects of the window's store, when the payload is one
    // Attribute alone or one Field and/or one Qualifier; the count, 0 when refused. Nothing is
    // made real: only a drop does that.
    int iGetDropObjects(JnContainer<JnQryObj>& out);

    JnWinHgrid& Grid() { return m_grid; }
    JnEntAtrDsp* pkGetFirstRow() const { return m_rows.pkFirst(); }
    JnEntAtrDsp* pkGetCurrentRow();
    JnQryObj* pkGetQueryObject() const { return m_pQuery; }
    JnEnt* pkGetExpansion() const { return m_pEnt; }
    RyQueryStoreClient* pkGetClient() const { return m_pClient.get(); }
    // Whether the model changed since the rows were built.
    int fIsStale() const;
    // Whether the entity shown still exists; the window closes when it does not.
    int fEntityExists() const;

private:
    void FreeRows();
    // Builds the expansion in a new store (the first time in the window's own), then the
    // rows; with fMayRepeat a build that changed the model is made once more.
    void Build(int fMayRepeat);
    // Whether the command applies to the row (the rules of the Edit menu).
    static int fCommandApplies(int iId, JnEntAtrDsp* pRow);
    // The row's relation allows replacements: owned by or refers to, not inherited, a row of
    // an attribute that is not a shared key.
    static int fAllowsReplacement(JnEntAtrDsp* pRow);
    // Writes the replacement of the row's attribute by the field and qualifier in one
    // transaction; 1 when the model changed.
    int fReplace(JnEntAtrDsp* pRow, JnQryObj* pField, JnQryObj* pQualifier);
    void RunRowDialog(int (*pfnDialog)(JnEntAtrDsp*, JnWinEntAtr*));
    // Whether the command may run now: the window is current and the command applies to the
    // current row; a refusal beeps (a stale window also says so).
    int fMayRun(int iId);

    JnWinHgrid m_grid;
    JnLinkedListHead<JnEntAtrDsp> m_rows;
    JnObj* m_pEntity;
    JnQryObj* m_pQuery = nullptr;
    JnEnt* m_pEnt = nullptr;
    JnQrySto* m_pStore = nullptr;
    std::unique_ptr<RyQueryStoreClient> m_pClient;
    int m_fReportErrors = 1;
    int m_afFilter[8] = {};
};
