// The source code object window's view.
#include "program/srcedit/rysrceditview.h"

#include "program/srcedit/rysrceditdoc.h"
#include "winbase/main/jnwinmdichild.h"

#include <cstdio>

namespace {
constexpr const char* kCaretStatus = "Ln %d, Col %d";
} // namespace

CRySrCEditView::CRySrCEditView(CRySrcEditDoc* pDoc, QWidget* pParent) : CSourceViewMfc(pDoc, pParent), m_pRyDoc(pDoc) {}

void CRySrCEditView::SetCaretColRow(CSourcePos pos)
{
    CSourceView::SetCaretColRow(pos);
    ShowCaretStatus();
}

void CRySrCEditView::OnUpdate(void* pSender, int iHint, CSourceUpdate* pUpdate)
{
    // The engine handles the change first, so the position read afterwards is the new one.
    CSourceViewMfc::OnUpdate(pSender, iHint, pUpdate);
    ShowCaretStatus();
}

void CRySrCEditView::PlaceCaret()
{
    CSourceViewMfc::PlaceCaret();
    ShowCaretStatus();
}

void CRySrCEditView::ShowCaretStatus()
{
    // The engine can place the caret before SetParent has been called; there is no status field to
    // write to then.
    if (!m_pWindow) return;
    CSourcePos caret = GetCaret();
    char szStatus[64];
    // Engine positions count from 0, so a caret at the start of the text shows as "Ln 1, Col 1".
    std::snprintf(szStatus, sizeof szStatus, kCaretStatus, caret.line + 1, iDisplayColumn(caret.col, caret.line) + 1);
    m_pWindow->SetMDIStatusText(szStatus);
}
