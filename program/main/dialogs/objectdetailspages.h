// The pages of the object details sheet. Each page reads the object when its dialog is made
// and again each time it becomes active, and writes on the sheet's OK or Apply.
#pragma once

#include "winbase/dialogs/rywinpropsheet.h"

#include <memory>

class JnObj;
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

// The name, full name and original name, the object's help; renames with rippling.
class ObjectDetailsNamePage : public ObjectDetailsPage {
public:
    ObjectDetailsNamePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
    void Init() override;
    int OnSetActive() override;
    void Pressed(int iId) override;
    // 0 when the typed name is refused; nothing else of the page is saved then.
    int Save() override;

private:
    void EnableControls();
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

// The pages whose controls are not filled yet: they show their dialog and save nothing.
class ObjectDetailsSecurityPage : public ObjectDetailsPage {
public:
    ObjectDetailsSecurityPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
};

class ObjectDetailsNarrativePage : public ObjectDetailsPage {
public:
    ObjectDetailsNarrativePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
};

class ObjectDetailsValueLiteralPage : public ObjectDetailsPage {
public:
    ObjectDetailsValueLiteralPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
};

class ObjectDetailsSourceCodeMessagePage : public ObjectDetailsPage {
public:
    ObjectDetailsSourceCodeMessagePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
};

class ObjectDetailsFieldValuesPage : public ObjectDetailsPage {
public:
    ObjectDetailsFieldValuesPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
};

class ObjectDetailsFunctionParametersPage : public ObjectDetailsPage {
public:
    ObjectDetailsFunctionParametersPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj);
};
