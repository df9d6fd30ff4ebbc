// The view properties window: the attributes a view includes or keys on, with its options
// ribbon above them; every change is written to the model at once. A snapshot of the model:
// after a change elsewhere it is stale until Refresh rebuilds it.
#pragma once

#include "program/main/listwin/jnwinlistwin.h"

#include "repository/query/ryquerystoremgr.h"

#include "platform/ryutil/jnlinkedlist.h"

#include <memory>

class JnEntVw;
class JnQryObj;
class JnQryTrp;
class JnVerb;
class JnVwAtrDsp;
class JnWinHgrid;
class JnWinHribbon;
class RyPrinter;

class JnWinVwPrp : public JnWinListWin {
public:
    explicit JnWinVwPrp(JnObj* pView);
    ~JnWinVwPrp() override;

    // Raises the view's window, or makes one; nothing for a view that is not stored.
    static void Open(JnObj* pView);

    // Rebuilds when stale, or when errors are to be reported; nothing else when current.
    void Refresh() override;
    void PrintView() override;
    void ActivateBars(int fActive) override;
    LRESULT Dispatch(Event& evt) override;
    void ReSize(ReSizeEvt& evt) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;

    JnEntVw* pkGetView() const { return m_pView; }
    JnWinHgrid* pkGetGrid() const { return m_pGrid.get(); }
    JnWinHribbon* pkGetRibbon() const { return m_pRibbon.get(); }
    const JnLinkedListHead<JnVwAtrDsp>& rkGetRows() const { return m_rows; }
    // Current while the model's change count is the one of the last build.
    int fIsCurrent() const;
    // The view's query object is there, and inherited or stored with its bases.
    int fViewExists() const;

    // The ribbon's setters: the option's new value (a stored name) replaces the view's own
    // triple of the verb, and what the new value makes meaningless goes; then a refresh.
    void SetContains(const char* pszValue);
    void SetOrdering(const char* pszValue);
    void SetUniqueness(const char* pszValue);
    void SetSelectionType(const char* pszValue);

    void PrintOptions(RyPrinter* pJob);
    void PrintHeadings(RyPrinter* pJob);
    void PrintRows(RyPrinter* pJob);

private:
    void Build();
    void Rebuild(int fReportErrors);
    void UpdateCaption();
    void RefreshRibbon();
    void LoadRows();
    void FreeRows();
    void SetMenuStates(Menu* pMenu);
    void Layout();
    void Inspect();
    // Replaces the view's triple of the verb by one to the value; 0 when the value is the
    // current one or nothing could be written. The clean-up runs inside the same change.
    int fSetOption(JnVerb* pVerb, const char* pszValue, JnQryTrp* pCurrent, JnQryObj* pCurrentValue,
                   void (JnWinVwPrp::*pfnCleanUp)(JnQryObj* pPrevious, const char* pszNew));
    void CleanUpContains(JnQryObj* pPrevious, const char* pszNew);
    void CleanUpOrdering(JnQryObj* pPrevious, const char* pszNew);
    // Removes the view's own triples of the verb.
    int fRemoveOwn(JnVerb* pVerb);

    JnObj* m_pViewObj;
    // Keeps the store that the view semantics live in while the window shows them.
    std::unique_ptr<RyQueryStoreClient> m_pClient;
    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::unique_ptr<JnWinHribbon> m_pRibbon;
    JnLinkedListHead<JnVwAtrDsp> m_rows;
    JnEntVw* m_pView = nullptr;
    int32_t m_iStamp = 0;
    int m_fReportErrors = 1;
};
