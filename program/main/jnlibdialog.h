// The library models dialog of a group model, in its least form: the repository's window
// for the library search while the libraries are edited, a library added to the host's
// references, and the libraries closed that no reference leads to after references went.
#pragma once

#include "repository/grpmdl/jngrpmdl.h"

class Window;

class JnLibDialog : public JnLibUIData {
public:
    JnLibDialog(Window* pParent, JnGrpMdl* pGrpMdl) : m_pParent(pParent), m_pGrpMdl(pGrpMdl) {}
    Window* pkGetWindow() override { return m_pParent; }
    JnGrpMdl* pkGetGroupModel() const { return m_pGrpMdl; }

    // Adds the library as a direct reference of the group model; 1 when it is open.
    int fAddLibrary(JnLibRef& ref) { return m_pGrpMdl ? m_pGrpMdl->fSetLibDirect(ref) : 0; }
    // After references were removed, closes the libraries that none leads to any more.
    void ReferencesRemoved()
    {
        if (m_pGrpMdl) m_pGrpMdl->ClearLostModels();
    }

private:
    Window* m_pParent;
    JnGrpMdl* m_pGrpMdl;
};
