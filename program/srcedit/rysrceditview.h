// The source view of the source code object window: it shows the caret's line and column in
// the window's status field and finds and replaces for the window's menu.
#pragma once

#include "program/srcedit/csourceviewmfc.h"

class CRySrcEditDoc;
class JnWinMDIChild;

class CRySrCEditView : public CSourceViewMfc {
public:
    explicit CRySrCEditView(CRySrcEditDoc* pDoc, QWidget* pParent = nullptr);

    // The window whose status field shows the caret.
    void SetParent(JnWinMDIChild* pWindow) { m_pWindow = pWindow; }
    CRySrcEditDoc* GetDocument() { return m_pRyDoc; }

    // The caret stored as the engine does, and "Ln <line>, Col <column>" (both from 1, the
    // column as displayed) in the window's status field.
    void SetCaretColRow(CSourcePos pos) override;
    // A change of the text moves the caret too.
    void OnUpdate(void* pSender, int iHint, CSourceUpdate* pUpdate) override;

    void Find() { OpenFindDialog(1); }
    void Replace() { OpenFindDialog(0); }
    int FindNext() { return CSourceView::FindNext(); }
    static int CanFindNext() { return CSourceView::CanFindNext(); }

protected:
    // Every caret the engine places (typing, undo, the mouse) is shown as well.
    void PlaceCaret() override;

private:
    void ShowCaretStatus();

    CRySrcEditDoc* m_pRyDoc;
    JnWinMDIChild* m_pWindow = nullptr;
};
