// The Create Variable dialog: a name, an occurrence count and the class group among the
// standard variables of a function's store.
#pragma once

#include "actiondiagram/variable/ryvarclass.h"

#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/dialogs/jnwindialoglstbox.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <memory>

class JnObj;
class RyVariableStore;

// One group of the list: a standard variable object, disabled when the function lacks the
// panel, report or page it stands for.
class RyObjEntry : public JnBoxEntry {
public:
    RyObjEntry(JnObj* pObj, int fDisabled);
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;
    JnObj* pkGetObject() const { return m_pObj; }
    int fIsDisabled() const { return m_fDisabled; }

private:
    JnObj* m_pObj;
    int m_fDisabled;
};

class RyObjTreeBox : public JnWinTreeBox {
public:
    RyObjTreeBox(Window* pOwner, ListBox* pList);
};

class RyWinVarAttributes : public JnWinDialogLstBox {
public:
    // Builds the dialog with the group of the class current and runs it modally.
    RyWinVarAttributes(Window* pParent, RyVarClass eInitial, RyVariableStore* pStore);
    ~RyWinVarAttributes() override;

    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    void OKed() override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;

    int fIsAccepted() const { return m_fAccepted; }
    const RyString& rkGetName() const { return m_strName; }
    RyVarClass eGetClass() const { return m_eClass; }
    int iGetOccurs() const { return m_iOccurs; }

private:
    int m_fAccepted = 0;
    RyVariableStore* m_pStore;
    int m_fNoPanel = 0;
    int m_fNoReport = 0;
    int m_fNoPage = 0;
    RyString m_strName;
    RyVarClass m_eClass;
    int m_iOccurs = 0;
    SingleLineEdit m_name;
    IntegerEdit m_occurs;
    std::unique_ptr<ListBox> m_pList;
    std::unique_ptr<RyObjTreeBox> m_pTree;
};
