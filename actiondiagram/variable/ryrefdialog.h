// The Select Reference Field dialog: the field a variable holds for a dropped component or
// interface, an existing reference field or a new field that refers to it.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <utility>
#include <vector>

class JnObj;

class CSelectReferenceFieldDlg : public JnWinDialog {
public:
    enum { kDomainReference = 0, kDomainObject = 1, kDomainNone = 2 };

    explicit CSelectReferenceFieldDlg(Window* pParent);

    // Keeps the target and the function and works out the user's rights; called before DoModal.
    int SetTarget(JnObj* pTarget, JnObj* pFunction);
    // Runs the dialog; IDOK or IDCANCEL. The result field is read afterwards.
    int DoModal();
    JnObj* pobjGetResultField() const { return m_pResultField; }

    int iGetMode() const { return m_iMode; }
    int iGetDomain() const { return m_iDomain; }
    int fMayAddFields() const { return m_fMayAddFields; }
    int fMayScope() const { return m_fMayScope; }
    // How often the object field list was built from the model (not from its cache).
    int iGetObjectFieldBuilds() const { return m_iObjectFieldBuilds; }

    void OKed() override;
    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;
    void ListBoxClk(ControlEvt& evt) override;
    void EditChange(ControlEvt& evt) override;
    // A double-click in the field list.
    void DoubleClick() override;

private:
    void SetMode(int iMode);
    void EnableControls(int iMode);
    int fLoadFields(int* piCount);
    void DomainChanged();
    void SetListLabel();
    int fUpdateOK();
    int iSelectedDomain() const;
    JnObj* pobjSelectedField() const;
    void CreateNewField();
    void Warn(const char* pszCaption, const char* pszText);

    JnObj* m_pResultField = nullptr;
    FixedText m_nameLabel;
    FixedText m_domainLabel;
    PushButton m_ok;
    CheckBox m_scope;
    ComboBox m_domain;
    SingleLineEdit m_name;
    FixedText m_to;
    FixedText m_from;
    FixedText m_listLabel;
    PushButton m_addNew;
    ListBox m_list;
    int m_iDomain = -1;
    RyString m_strName;
    RyString m_strFrom;
    RyString m_strTo;
    std::vector<std::pair<RyString, JnObj*>> m_objectFieldCache;
    JnObj* m_pTarget = nullptr;
    JnObj* m_pFunction = nullptr;
    int m_iMode = 0;
    int m_fObjectFieldsCached = 0;
    int m_fReferenceListLoaded = 0;
    int m_fObjectListLoaded = 0;
    int m_iReferenceFieldCount = 0;
    int m_iObjectFieldCount = 0;
    int m_fMayAddFields = 1;
    int m_fMayScope = 1;
    int m_iObjectFieldBuilds = 0;
};
