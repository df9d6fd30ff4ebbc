// The update conflicts window ("Model Conflicts"): the objects an update of the group model
// found changed on both sides since they were extracted, or in its second mode every locally
// modified object; from it a selection is extracted again (keeping or undoing the local
// changes) or goes to the group model despite the conflict. One is open at a time; the
// group model window finds it by its menu id.
#pragma once

#include "program/main/listwin/jnwingrpmdlchildwin.h"

#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class JnGrpMdl;
class JnModConflict;
class JnWinHgrid;
class JnWinGrpMdlWin;

class JnWinConflicts : public JnWinGrpMdlChildWin {
public:
    using SortFn = int (*)(JnModConflict*, JnModConflict*);

    // Shows the model's conflict list when it has one, else computes it.
    JnWinConflicts(JnWinGrpMdlWin* pOwner, JnGrpMdl* pGrpMdl, int fAllModified);
    ~JnWinConflicts() override;

    // The open conflicts window, or null.
    static JnWinConflicts* pkFindOpen();
    // The open window switched to the mode and brought to the front, or a new one on the model.
    static JnWinConflicts* pkShow(JnWinGrpMdlWin* pOwner, JnGrpMdl* pGrpMdl, int fAllModified);

    // The row of a conflict: its object text, its change text and the three flags.
    static std::string RowText(const JnModConflict& conflict);

    // Another mode fills the list again; the same one only checks it.
    void SetMode(int fAllModified);
    // Recomputes the conflicts when either model changed since the last check; 1 when nothing
    // had changed, else the result of the report.
    int Check();
    void Fill();
    // Extracts the selected objects that are not new again.
    void Extract(int fUndo);
    // Updates the group model with the selection (with fSelectedOnly 0 also the unconflicted
    // modified objects).
    void Update(int fSelectedOnly);

    int fIsGrpMdlWindow() override { return 0; }
    void DoubleClick() override;
    void DoPopUp(Point point) override;
    void ActivateBars(int fActive) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void ReSize(ReSizeEvt& evt) override;
    void Close(Event& evt) override;

    JnWinHgrid& Grid() { return *m_pGrid; }
    int fAllModified() const { return m_fAllModified; }
    SortFn pfnSort() const { return m_pfnSort; }
    // The conflicts of the selected rows, in grid order.
    std::vector<JnModConflict*> SelectedConflicts();

private:
    void AppendComment(const std::string& strComment);
    // The model shown while its owning window still holds it, else null.
    JnGrpMdl* pkModel();
    void NoteCounts();
    JnObj* pkFirstSelectedObject();

    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::unique_ptr<Menu> m_pPopUpMenu;
    std::vector<std::unique_ptr<JnModConflict>> m_conflicts;
    SortFn m_pfnSort;
    int m_iChangeCount = 0;
    // None before the first check, which always computes the list.
    LONG m_lHiChange = -1;
    uint8_t m_fAllModified = 0;
    int m_fOwned = 0;
};
