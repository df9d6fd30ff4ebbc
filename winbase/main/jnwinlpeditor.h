// The editor windows of large properties: the base that keeps the edited property, titles
// the window by the property's kind and the object's name and answers whether it is
// read-only; and the editor of plain multi-line text.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "winbase/main/jnwinmdichild.h"

#include <memory>

class JnLargeProperty;

// The id of the multi-line editor's edit control.
inline constexpr int kMultiLineEditId = 100;
// The edit's limit in characters.
inline constexpr int kMultiLineEditLimit = 0x7FF0;

class JnWinLargePropEditor : public JnWinMDIChild {
public:
    // The object is pObj, or the property's own object when pObj is null.
    JnWinLargePropEditor(int iId, int iKind, JnLargeProperty* pProp, JnObj* pObj);

    JnLargeProperty* pLrgProp() const { return m_pProp; }

    // The first change in a read-only window makes the property check once why it may
    // not be edited.
    void SetChanged() override;
    int fIsLargePropEditor() override { return 1; }
    // Read-only unless the user has permission on the object, the property may be edited
    // and the current level may be used.
    int fIsReadOnly() override;
    // "<kind>: <read-only tag><name>".
    virtual void SetWindowCaption();

private:
    JnLargeProperty* m_pProp;
    int m_fChecked = 0;
};

class JnWinMultiLineEditorWin : public JnWinLargePropEditor {
public:
    JnWinMultiLineEditorWin(ResID id, JnLargeProperty* pProp, JnObj* pObj);
    ~JnWinMultiLineEditorWin() override;

    // Stores the text through fStoreText; clears the changed flag on success.
    int fSave() override;
    // Writes the edit's text back into the property; TRUE on success.
    virtual int fStoreText() = 0;

    MultiLineEdit& Edit() { return *m_pEdit; }

    void Activate(Event& evt) override;
    void FocusChange(FocusChangeEvt& evt) override;
    void ReSize(ReSizeEvt& evt) override;
    void Close(Event& evt) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void EditChange(ControlEvt& evt) override;

private:
    std::unique_ptr<MultiLineEdit> m_pEdit;
};
