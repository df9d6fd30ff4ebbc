// The pages of the object details sheet. Each page reads the object when its dialog is made
// and again each time it becomes active, and writes on the sheet's OK or Apply.
#pragma once

#include "winbase/controls/jnitembox.h"
#include "winbase/dialogs/rywinpropsheet.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <vector>

class Bitmap;
class JnObj;
class JnUser;
class JnWinHgrid;
class ObjectDetailsPropertySheet;

// A page of the sheet over one object.
class ObjectDetailsPage : public RyWinPropertyPage {
public:
    ObjectDetailsPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj, int iDialog);
    JnObj* pkGetObject() const { return m_pObj; }
    ObjectDetailsPropertySheet* pkGetSheet() const { return m_pSheet; }

protected:
    JnObj* m_pObj;
    ObjectDetailsPropertySheet* m_pSheet;
};

// The name, full name and original name, the type's facts, a list's expiry date, the flag
// in the group model, the picture, the object's deletion and help; renames with rippling.
// A changed picture, a deleted one and a changed flag wait for Save.
class ObjectDetailsNamePage : public ObjectDetailsPage {
public:
    ObjectDetailsNamePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
    ~ObjectDetailsNamePage() override;
    void Init() override;
    int OnSetActive() override;
    void Pressed(int iId) override;
    // 0 when the typed name is refused; nothing else of the page is saved then.
    int Save() override;

    int fIsPictureChanged() const { return m_fPictureChanged; }
    int fIsPictureDeleted() const { return m_fPictureDeleted; }
    const RyString& PictureFile() const { return m_strPictureFile; }

private:
    void EnableControls();
    void ShowTypeFacts();
    void ShowExpiry();
    void SaveExpiry();
    void ShowFlag();
    void SaveFlag();
    void ShowPictures();
    // The chosen file's picture in both frames; 0 when the file gives none.
    int LoadChosenPicture(const char* pszPath);
    void ChangePicture();
    void DeletePicture();
    // 0 when the chosen file can no longer be read.
    int SavePicture();
    void DeleteObject();

    RyString m_strPictureFile;
    int m_fPictureChanged = 0;
    int m_fPictureDeleted = 0;
    int m_fFlagChanged = 0;
    unsigned char m_abExpiry[16] = {}; // the date shown when the page opened; zero for none
    LONG m_surFlagUser = 0;
};

// Facts about the object in a read-only grid, drawn afresh each time the page shows.
class ObjectDetailsInformationPage : public ObjectDetailsPage {
public:
    ObjectDetailsInformationPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
    ~ObjectDetailsInformationPage() override;
    void Init() override;
    int OnSetActive() override;
    JnWinHgrid* pkGetGrid() const { return m_pGrid.get(); }

private:
    void BuildLines();
    std::unique_ptr<JnWinHgrid> m_pGrid;
};

// The owner and the update permission, one of User, Group and World. A change is logged
// and marks the model changed only when the repository took it.
class ObjectDetailsSecurityPage : public ObjectDetailsPage {
public:
    ObjectDetailsSecurityPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
    ~ObjectDetailsSecurityPage() override;
    void Init() override;
    void Pressed(int iId) override;
    int Save() override;
    void ListBoxSel(ControlEvt& evt) override;

    ItemBox<ComboBox, JnUser>& Owners() { return m_owners; }

private:
    void RadiosFromObject();
    void RadiosFromUserDefaults();
    void TextsFromOwner();
    void LockControls(JnUser* pOwner, JnUser* pCurrent);
    int fOwnerOnly(JnUser* pCurrent);

    ItemBox<ComboBox, JnUser> m_owners;
    int m_fPermissionsChanged = 0;
    int m_fOwnerChanged = 0;
};

// A page over one text of the object, its own or the one it inherits: the check box is
// checked while an own text overrides an inherited one; clearing it, or the whole text,
// goes back to the inherited text, and Save then empties the own text.
class ObjectDetailsTextPage : public ObjectDetailsPage {
public:
    void Init() override;
    int OnSetActive() override;
    void Pressed(int iId) override;
    int Save() override;
    void EditChange(ControlEvt& evt) override;
    long QueryClose(Event& evt) override;

    int fIsReverting() const { return m_fRevert; }

protected:
    ObjectDetailsTextPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj, int iDialog, int iEdit, int iCheck,
                          int eType);
    // The type of the text for the object; 0 when the page does not serve the object.
    virtual int ChooseType() { return m_eType; }
    virtual void FillExtra() {}
    virtual void AfterStore() {}
    // Whether the typed text may be stored; one refused is said and stays on the page.
    virtual int fTextFits(const RyString&) { return 1; }
    void EnableControls();
    void LoadInherited();

    int m_eType;
    int m_iEdit;
    int m_iCheck;
    int m_iDialogParams = 0; // a list disabled with the edit
    int m_fRevert = 0;
    int m_fLoading = 0;
};

class ObjectDetailsNarrativePage : public ObjectDetailsTextPage {
public:
    ObjectDetailsNarrativePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
};

// The literal of a value or a label; a field's value warns of empty and duplicate literals.
class ObjectDetailsValueLiteralPage : public ObjectDetailsTextPage {
public:
    ObjectDetailsValueLiteralPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);

protected:
    int ChooseType() override;
    void AfterStore() override;
    int fTextFits(const RyString& strText) override;
};

// A message's or a source code object's text, with its parameters: a click on one puts its
// placeholder in place of the selection.
class ObjectDetailsSourceCodeMessagePage : public ObjectDetailsTextPage {
public:
    ObjectDetailsSourceCodeMessagePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
    void ListBoxClk(ControlEvt& evt) override;

protected:
    int ChooseType() override;
    void FillExtra() override;
};

// A field's values with their literals: new, edited (in a nested sheet) and deleted values
// are in the model at once; numbers assigned wait for Save.
class ObjectDetailsFieldValuesPage : public ObjectDetailsPage {
public:
    ObjectDetailsFieldValuesPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
    ~ObjectDetailsFieldValuesPage() override;
    void Init() override;
    int OnSetActive() override;
    void Pressed(int iId) override;
    void DoubleClick() override;
    int Save() override;

    JnWinHgrid* pkGetGrid() const { return m_pGrid.get(); }
    JnContainer<JnObj>& rkGetValues() { return m_values; }

private:
    void BuildValues();
    void FillGrid();
    void AssignNumbers();
    void WriteNumbers();
    void EditValue();
    void DeleteValue();
    void NewValue();
    void EnableRowButtons(int fEnable);

    std::unique_ptr<JnWinHgrid> m_pGrid;
    JnContainer<JnObj> m_values;
    int m_fNumbersPending = 0;
    int m_fReadOnly = 0;
};

// A function's parameters, one row per field with its variable and kind; read-only.
class ObjectDetailsFunctionParametersPage : public ObjectDetailsPage {
public:
    struct Row {
        JnObj* pFirst;
        JnObj* pSecond;
        RyString strVariable;
        RyString strKind;
    };
    ObjectDetailsFunctionParametersPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
    ~ObjectDetailsFunctionParametersPage() override;
    void Init() override;

    JnWinHgrid* pkGetGrid() const { return m_pGrid.get(); }
    const std::vector<Row>& rkGetRows() const { return m_rows; }

private:
    void BuildRows();

    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::vector<Row> m_rows;
};
