// The group model window: the developer's connection to a group model. It owns the
// connected model, lists it and its library models, drives extract and update, opens the
// configuration windows of the model (which add themselves to its child list), and holds
// the "changed" state of the model's configuration tables. At most one is open; the
// application keeps it as the current group model window.
#pragma once

#include "program/main/listwin/jnwinlistwin.h"

#include <memory>
#include <string>
#include <vector>

class JnGrpMdl;
class JnWinGrpMdlChildWin;
class JnWinHgrid;

class JnWinGrpMdlWin : public JnWinListWin {
public:
    // Takes over the connected model, becomes the current group model window and shows
    // itself with a row per model.
    explicit JnWinGrpMdlWin(JnGrpMdl* pGrpMdl);
    ~JnWinGrpMdlWin() override;

    // The application's current group model window; null when nobody is logged in.
    static JnWinGrpMdlWin* pkCurrent();

    // The model's tables under its write lock; then the statement tables again. 1 on success.
    int fSave() override;
    int fHasBeenChanged() override { return m_fTablesChanged; }
    // The tables are changed; the local model is not.
    void SetChanged() override;
    // The tables count as saved, as after a save.
    void ClearChanged() override;
    // Asks to save changed tables: Cancel keeps the window, No closes without saving.
    int fQueryClosure() override;
    int fIsGrpMdlWindow() override { return 1; }
    void DoPopUp(Point point) override;
    void ActivateBars(int fActive) override;

    long QueryClose(Event& evt) override;
    void Close(Event& evt) override;
    void ReSize(ReSizeEvt& evt) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;

    // The configuration, conflicts, differences and sub-model windows of this model.
    void AddChild(JnWinGrpMdlChildWin* pChild);
    void RemoveChild(JnWinGrpMdlChildWin* pChild);
    const std::vector<JnWinGrpMdlChildWin*>& rkGetChildren() const { return m_children; }

    // The window's own (host) model; null once the window has closed.
    JnGrpMdl* pkGetGrpMdl() const { return m_pGrpMdl.get(); }
    // The model of the current row, else the window's own.
    JnGrpMdl* pkCurrentModel();
    // The models of the selected rows in grid order.
    std::vector<JnGrpMdl*> SelectedModels();
    JnWinHgrid& Grid() { return *m_pGrid; }
    // The host model, then its loaded libraries sorted by their folder's last name.
    void LoadRows();

    // The commands.
    void ExtractAll();
    // 1 when the group model was updated.
    int fUpdateAll();
    void RetrieveCatalog();
    // Break Lock...: for the administrator, each lock of another program on the current
    // model, with its owner and age, is broken when the Yes/No question says so.
    void BreakLocks();
    // Sub-model Extract: the sub-model window on the file chosen.
    void OpenSubModel();
    // New Group Model...: the dialog, then the login to the new model when no local model
    // is open.
    void NewGroupModel();
    // The libraries dialog on the current model; a change reloads the rows.
    void Libraries();
    void ToggleLogAllUpdates();
    void ToggleAddCommentOnUpdate();
    // Writes the readable update log of the current model and shows it.
    void ViewUpdateHistory();
    // The open update conflicts window (found among the frame's children by its menu), and
    // the one window shown in conflicts-only or all-modified mode; they come with the
    // conflicts window.
    JnWinMDIChild* pkConflictsWindow();
    void ShowConflicts(int fAllModified);

private:
    std::unique_ptr<JnGrpMdl> m_pGrpMdl;
    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::vector<JnWinGrpMdlChildWin*> m_children;
    int m_fSeveralRows = 0;
    int m_fTablesChanged = 0;
};

// The comment of an update when the model asks for one: 1 when the user gave it (OK), 0
// when the update is cancelled. The update comment dialog completes it.
int fJnAskUpdateComment(Window* pParent, JnGrpMdl& mdl, std::string& strComment);
