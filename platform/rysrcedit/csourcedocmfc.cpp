// The source document's views, open and save, and its Undo and Redo commands.
#include "platform/rysrcedit/csourcedocmfc.h"

CSourceDocMfc::CSourceDocMfc() = default;

CSourceDocMfc::~CSourceDocMfc() = default;

void CSourceDocMfc::UpdateViews(void* pSender, int iHint, CSourceUpdate* pUpdate)
{
    // A view may remove itself while it is told.
    std::vector<CSourceDocObserver*> views = m_views;
    for (CSourceDocObserver* pView : views) pView->OnUpdate(pSender, iHint, pUpdate);
}

// A null view or one already in the list is ignored, so no view is told twice of one change.
void CSourceDocMfc::AddView(CSourceDocObserver* pView)
{
    if (pView && std::find(m_views.begin(), m_views.end(), pView) == m_views.end()) m_views.push_back(pView);
}

void CSourceDocMfc::RemoveView(CSourceDocObserver* pView)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), pView), m_views.end());
}

int CSourceDocMfc::OnOpenDocument(const char* pszPath)
{
    try {
        // LoadFile returns 0 after splitting long lines although the text is loaded, so that code
        // counts as opened. On any other failure the previous path name stays.
        if (LoadFile(pszPath) || iGetLastError() == kSrcErrLongSplit) {
            m_strPathName = pszPath;
            return 1;
        }
    } catch (const CSourceException& e) {
        ShowFileError(e.pszGetMessage());
    }
    return 0;
}

int CSourceDocMfc::OnSaveDocument(const char* pszPath)
{
    try {
        return SaveFile(pszPath);
    } catch (const CSourceException& e) {
        ShowFileError(e.pszGetMessage());
    }
    return 0;
}

// Answers 1 for both commands even when there was nothing to undo or redo.
int CSourceDocMfc::OnCommand(int iCmd)
{
    if (iCmd == kSrcCmdEditUndo)
        Undo();
    else if (iCmd == kSrcCmdEditRedo)
        Redo();
    else
        return 0;
    return 1;
}

int CSourceDocMfc::fIsCommandEnabled(int iCmd) const
{
    if (iCmd == kSrcCmdEditUndo) return fCanUndo();
    if (iCmd == kSrcCmdEditRedo) return fCanRedo();
    return 0;
}

// Matches the extern template declaration in the header: the line store for RyString is
// instantiated here once, and other users of the header link to it.
template class CSourceDocTemplMfc<RyString>;
