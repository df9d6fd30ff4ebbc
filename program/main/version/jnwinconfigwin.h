// The configuration list windows of a group model: its variants, national languages,
// levels and versions, each a grid of the model's records sorted as the kind sorts them. The model's
// administrator adds, changes and deletes records through the kind's add/change dialog;
// everyone else only looks (a level's authorized users are shown read-only).
#pragma once

#include "program/main/listwin/jnwingrpmdlchildwin.h"
#include "winbase/dialogs/jnwindialog.h"

#include "winbase/controls/jnitembox.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <string>
#include <vector>

class JnBasicObject;
class JnGrpMdl;
class JnLevel;
class JnVersion;
class JnWinGrpMdlWin;
class JnWinHgrid;
class Menu;

class JnWinConfigWin : public JnWinGrpMdlChildWin {
public:
    // What tells the kinds apart: resources, commands, texts and the number kind.
    struct Kind {
        unsigned uMenu;
        unsigned uPopup;
        const char* pszGrid;
        int iTitle;
        int iBar;
        int iAdd;
        int iChange;
        int iDelete;
        int iItem; // 0 without an item command
        int iRemoveCaption;
        int iExistsMsg;
        int iNumKind;
        int fSeqNo;    // levels: a sequence number, unique in the model
        int fKeepBase; // the record numbered 0 cannot be deleted
        // The placement kept under the plain title is restored too, and wins over a
        // library's.
        int fRestorePlain = 0;
    };

    JnWinConfigWin(const Kind& kind, JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl);
    ~JnWinConfigWin() override;

    const Kind& rkGetKind() const { return m_kind; }
    void Load();
    JnWinHgrid& Grid() { return *m_pGrid; }
    JnBasicObject* pkCurrentRecord();
    // The model's records of the kind in row order.
    std::vector<JnBasicObject*> Records();
    std::string RowText(JnBasicObject* pRec);

    // The add and change steps of the dialog's OK: 1 when done, 0 after a clash (logged) or
    // a failed number allocation. The sequence number counts only for levels.
    int fAddRecord(const char* pszName, const char* pszDescription, LONG lSeqNo);
    int fChangeRecord(JnBasicObject* pRec, const char* pszName, const char* pszDescription, LONG lSeqNo);

    void AddCommand();
    void ChangeCommand();
    void DeleteCommand();
    virtual void ItemCommand() {}

    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void DoubleClick() override;
    void DoPopUp(Point point) override;
    void ActivateBars(int fActive) override;
    void ReSize(ReSizeEvt& evt) override;

protected:
    // The kind's table: every record of every model, a record by id, a new record, its
    // place in the table, and the row order.
    virtual std::vector<JnBasicObject*> AllRecords() = 0;
    virtual JnBasicObject* pkFind(LONG id) = 0;
    virtual JnBasicObject* pkCreate(const char* pszName, const char* pszDescription, LONG id, LONG lSeqNo) = 0;
    // Deletes the record as its own kind, which takes it out of its table.
    virtual void DeleteRecord(JnBasicObject* pRec) = 0;
    virtual int Compare(JnBasicObject* p1, JnBasicObject* p2);
    // Opens the kind's add/change dialog (null record: add).
    virtual void RunDialog(JnBasicObject* pRec) = 0;
    // 0 and logged when another record of the model has the name or sequence number.
    int fCheckUnique(JnBasicObject* pSelf, const char* pszName, LONG lSeqNo);

private:
    static int CompareRows(void* pRow, void* pNew);
    static JnWinConfigWin* s_pSorting;

    Kind m_kind;
    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::unique_ptr<Menu> m_pPopUpMenu;
};

// The variants of a group model.
class JnWinVarient : public JnWinConfigWin {
public:
    JnWinVarient(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl);

protected:
    std::vector<JnBasicObject*> AllRecords() override;
    JnBasicObject* pkFind(LONG id) override;
    JnBasicObject* pkCreate(const char* pszName, const char* pszDescription, LONG id, LONG lSeqNo) override;
    void DeleteRecord(JnBasicObject* pRec) override;
    void RunDialog(JnBasicObject* pRec) override;
};

// The national languages of a group model.
class JnWinLanguage : public JnWinConfigWin {
public:
    JnWinLanguage(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl);

protected:
    std::vector<JnBasicObject*> AllRecords() override;
    JnBasicObject* pkFind(LONG id) override;
    JnBasicObject* pkCreate(const char* pszName, const char* pszDescription, LONG id, LONG lSeqNo) override;
    void DeleteRecord(JnBasicObject* pRec) override;
    void RunDialog(JnBasicObject* pRec) override;
};

// The levels of a group model, by sequence number; the item command shows a level's
// authorized users.
class JnWinLevel : public JnWinConfigWin {
public:
    JnWinLevel(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl);
    void ItemCommand() override;

protected:
    std::vector<JnBasicObject*> AllRecords() override;
    JnBasicObject* pkFind(LONG id) override;
    JnBasicObject* pkCreate(const char* pszName, const char* pszDescription, LONG id, LONG lSeqNo) override;
    void DeleteRecord(JnBasicObject* pRec) override;
    int Compare(JnBasicObject* p1, JnBasicObject* p2) override;
    void RunDialog(JnBasicObject* pRec) override;
};

// The versions of a group model; the item command chooses a version's levels.
class JnWinVersionWin : public JnWinConfigWin {
public:
    JnWinVersionWin(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl);
    void ItemCommand() override;

protected:
    std::vector<JnBasicObject*> AllRecords() override;
    JnBasicObject* pkFind(LONG id) override;
    JnBasicObject* pkCreate(const char* pszName, const char* pszDescription, LONG id, LONG lSeqNo) override;
    void DeleteRecord(JnBasicObject* pRec) override;
    void RunDialog(JnBasicObject* pRec) override;
};

// The add/change dialog of a record: adds when given none, else changes the record. OK
// without an edit changes nothing; an empty name (or sequence number) beeps; a clash keeps
// the dialog open.
class JnWinConfigDialog : public JnWinDialog {
public:
    // Runs the dialog at once.
    JnWinConfigDialog(JnWinConfigWin* pWin, JnBasicObject* pRec, unsigned uDialog, int iChangeCaption);
    void OKed() override;

private:
    JnWinConfigWin* m_pWin;
    JnBasicObject* m_pRec;
    SingleLineEdit m_name;
    SingleLineEdit m_description;
    std::unique_ptr<SingleLineEdit> m_pSeqNo;
};

class JnWinAddVarientDialog : public JnWinConfigDialog {
public:
    JnWinAddVarientDialog(JnWinConfigWin* pWin, JnBasicObject* pRec);
};

class JnWinAddLanguageDialog : public JnWinConfigDialog {
public:
    JnWinAddLanguageDialog(JnWinConfigWin* pWin, JnBasicObject* pRec);
};

class JnWinAddLevelDialog : public JnWinConfigDialog {
public:
    JnWinAddLevelDialog(JnWinConfigWin* pWin, JnBasicObject* pRec);
};

class JnWinVersionDialog : public JnWinConfigDialog {
public:
    JnWinVersionDialog(JnWinConfigWin* pWin, JnBasicObject* pRec);
};

// The levels of a version: the model's levels by sequence number, those of the version
// chosen in "Copy from Version" selected in addition. OK stores the selection only for the
// model's administrator; for everyone else the controls are greyed.
class JnWinVersionLevelDialog : public JnWinDialog {
public:
    // Runs the dialog at once.
    JnWinVersionLevelDialog(JnWinConfigWin* pWin, JnVersion* pVersion);

    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;
    void OKed() override;

    ItemBox<ComboBox, JnVersion>& CopyFrom() { return m_copyFrom; }
    MultiItemBox<JnLevel>& LevelsBox() { return m_levels; }

private:
    // Selects the levels of the version chosen in the combo box, keeping the others.
    void SelectChosen();

    JnVersion* m_pVersion;
    int m_fCanChange;
    FixedText m_name;
    ItemBox<ComboBox, JnVersion> m_copyFrom;
    MultiItemBox<JnLevel> m_levels;
    int m_fLoading = 0;
};
