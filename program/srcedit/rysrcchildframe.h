// The source code object window: the editor window of a source code or message object's text,
// its source view in a splitter, the text loaded from the model and saved back into it, the
// source type that chooses the colouring, the edit, search and print commands of its menu.
#pragma once

#include "winbase/main/jnwinlpeditor.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class CRySrcEditDoc;
class CRySrCEditView;
class JnObj;
class QSplitter;

class CChildFrame : public JnWinLargePropEditor {
public:
    CChildFrame(Window* pParent, JnObj* pObj);
    ~CChildFrame() override;

    CRySrcEditDoc& Document() { return *m_pDoc; }
    CRySrCEditView& View() { return *m_pView; }
    QSplitter* Splitter() const { return m_pSplitter; }
    JnObj* GetObjectA() { return pkGetObject(); }
    // The command of the current source type.
    int iGetSourceType() const { return m_iSourceType; }

    // Inserts the text at the view's caret as one operation; the selection stays.
    void ReplaceSelected(const char* pszText);
    void RefreshView();

    int fSave() override;
    void PrintView() override;
    void ActivateBars(int fActive) override;
    void SetWindowCaption() override;
    void Refresh() override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void Activate(Event& evt) override;
    void FocusChange(FocusChangeEvt& evt) override;
    void Close(Event& evt) override;

private:
    std::unique_ptr<CRySrcEditDoc> m_pDoc;
    CRySrCEditView* m_pView = nullptr;
    // The view while its widget lives: it goes before the document it observes.
    QPointer<QWidget> m_pViewWidget;
    QSplitter* m_pSplitter = nullptr;
    int m_iSourceType;
};

// The open window of the object brought to the top, else a new one; null when the object may
// not be edited in an editor window.
Window* JnOpenSourceEditor(JnObj* pObj);
