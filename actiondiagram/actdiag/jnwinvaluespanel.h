// The field values panel: the Value objects of one field with their literals in a grid whose
// Literal column is edited in place; values made, deleted and opened, and the literals numbered
// 1, 2, 3 ... in one step. A modal dialog; creating and deleting values change the model at
// once, literals reach it when the values are saved (before Edit and Delete, and at OK).
#pragma once

#include "actiondiagram/funccall/jnadproccall.h"

#include "winbase/dialogs/jnwindialoglstbox.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <vector>

class JnObj;

// One grid row: the value, its literal and the row text.
class JnValue {
public:
    explicit JnValue(JnObj* pValue);
    JnObj* pkGetValue() const { return m_pValue; }
    const RyString& rkGetLiteral() const { return m_strLiteral; }
    void SetLiteral(const char* pszLiteral);
    // "%-127.127s\t%s" of the value's name (at most 32 characters) and the literal.
    const RyString& rkGetRow() const { return m_strRow; }
    // Set when the grid's text of the row differs from what the panel put there.
    int fChanged = 0;
    // The Literal column's text as the grid was filled.
    std::string strShown;

private:
    void MakeRow();

    JnObj* m_pValue;
    RyString m_strLiteral;
    RyString m_strRow;
};

// The rows' texts, cut at 255 characters, sorted by the text when "Sorted Fields" is on.
class FldValueBoxHandler : public BoxHandler {
public:
    explicit FldValueBoxHandler(int fSorted) : m_fSorted(fSorted) {}
    const char* GetObjName(void* pRow) override;
    void SortBox(JnContainer<JnDummyContainer>* pRows) override;

private:
    int m_fSorted;
    RyString m_strRow;
};

class JnWinValuesPanel : public JnWinDialogLstBox {
public:
    // Loads the field's values and runs the panel.
    JnWinValuesPanel(Window* pParent, JnObj* pField);
    ~JnWinValuesPanel() override;

    // ---- the buttons ----
    void NewValue();
    void DeleteValue();
    void EditValue();
    void AssignNumbers();

    // ---- what it shows ----
    int fIsReadOnly() const { return m_fReadOnly; }
    hBox<JnValue>& rkGetGrid() { return *m_pGrid; }
    const std::vector<std::unique_ptr<JnValue>>& rkGetEntries() const { return m_entries; }
    // The rows' Value and Literal texts as the grid shows them.
    std::vector<std::pair<std::string, std::string>> GridRows();
    std::string TypeText() { return m_pType->GetText().c_str(); }
    std::string LengthText() { return m_pLength->GetText().c_str(); }

    void OKed() override;
    void DoubleClick() override;
    void GridDoubleClick() override;
    void Pressed(int iControlId) override;

private:
    void Load();
    void FillGrid();
    // Marks the rows whose Literal text the user changed, and takes that text.
    void CollectEdits();
    // Stores the changed literals; one its field's type does not read is refused with a
    // message and its row shows the stored literal again. 0 when one was refused.
    int SaveValues();
    void CheckLiterals();
    // The grid's Literal text of the row.
    std::string CellLiteral(int iRow);
    int fCanWrite(JnObj* pObj);

    JnObj* m_pField;
    JnContainer<JnObj> m_values;
    std::vector<std::unique_ptr<JnValue>> m_entries;
    FldValueBoxHandler m_handler;
    std::unique_ptr<hBox<JnValue>> m_pGrid;
    std::unique_ptr<FixedText> m_pType;
    std::unique_ptr<FixedText> m_pLength;
    int m_iLength = 0;
    JnObj* m_pTypeObject = nullptr;
    int m_fReadOnly = 0;
};

// What the library's callback runs: the panel on the field; whether it reported an update.
int fADInvokeValuesPanel(Window* pParent, JnObj* pField);
