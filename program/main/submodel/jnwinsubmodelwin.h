// The sub-model window: one sub-model file's entries, added and changed through two dialogs,
// saved, extracted, and the objects the selected entries reach flagged or given an owner.
// The group model window opens it on the file chosen in its Sub-model Extract command.
#pragma once

#include "winbase/controls/jnitembox.h"
#include "program/main/listwin/jnwingrpmdlchildwin.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"

#include <memory>
#include <string>

class JnGrpMdl;
class JnObj;
class JnObjType;
class JnSubModelElement;
class JnVerbGroup;
class JnWinHgrid;
class RySubModel;

class JnWinSubModelWin : public JnWinGrpMdlChildWin {
public:
    // Opens the file's sub-model of the group model; a file that cannot be read (the reasons
    // are reported) leaves the window closed (fClosed).
    JnWinSubModelWin(JnWinGrpMdlWin* pOwner, const char* pszPath, JnGrpMdl* pGrpMdl, RySubModel* pSubModel);
    ~JnWinSubModelWin() override;

    // The window on the file, or null when its sub-model could not be read.
    static JnWinSubModelWin* pkOpen(JnWinGrpMdlWin* pOwner, const char* pszPath, JnGrpMdl* pGrpMdl);

    // The row text of an entry.
    static std::string RowText(JnSubModelElement& element, RySubModel& subModel);
    void LoadRows();
    RySubModel& SubModel() { return *m_pSubModel; }
    JnWinHgrid& Grid() { return *m_pGrid; }
    const std::string& Path() const { return m_strPath; }
    int fClosed() const { return m_fClosed; }
    // The objects the selected entries reach, each once.
    void SelectedObjects(JnContainer<JnObj>& objects);

    void SetChanged() override;
    int fQueryClosure() override;
    int fIsGrpMdlWindow() override { return 0; }
    void ActivateBars(int fActive) override;
    void DoubleClick() override;
    void DoPopUp(Point point) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void ReSize(ReSizeEvt& evt) override;

private:
    void Extract();
    void AddEntry();
    void ChangeEntry();
    void DeleteEntries();
    JnSubModelElement* pkCurrentEntry();

    std::string m_strPath;
    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::unique_ptr<Menu> m_pPopUpMenu;
    std::unique_ptr<RySubModel> m_pSubModel;
    int m_fClosed = 0;
};

// "Add Sub-Model Entry": a type, a verb group and a selection of the type's top-level objects
// of the group model, added as entries; stays open for more until Close.
class JnWinAddToSubModelDialog : public JnWinDialog {
public:
    explicit JnWinAddToSubModelDialog(JnWinSubModelWin* pWin);
    ~JnWinAddToSubModelDialog() override;

    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;
    void EditChange(ControlEvt& evt) override;

private:
    void MakeCandidates();
    void List();
    void Add();

    JnWinSubModelWin* m_pWin;
    ItemBox<ComboBox, JnObjType> m_type;
    ItemBox<ComboBox, JnVerbGroup> m_verbGroup;
    MultiItemBox<JnObj> m_objects;
    SingleLineEdit m_filter;
    CheckBox m_includeLPs;
    CheckBox m_traverse;
    JnContainer<JnObj> m_candidates;
    int m_fFiltered = 0;
    int m_fSorted = 0;
};

// "Change Sub-Model Entry": the entry's verb group and flags.
class JnChangeSubModel : public JnWinDialog {
public:
    JnChangeSubModel(JnWinSubModelWin* pWin, JnSubModelElement* pElement);
    int fChanged() const { return m_fChanged; }

    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;
    void OKed() override;

private:
    JnWinSubModelWin* m_pWin;
    JnSubModelElement* m_pElement;
    FixedText m_name;
    ItemBox<ComboBox, JnVerbGroup> m_verbGroup;
    CheckBox m_includeLPs;
    CheckBox m_traverse;
    int m_fChanged = 0;
};
