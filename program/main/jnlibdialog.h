// The library models dialog of a group model, in its least form: the repository's window
// for the library search while the libraries are edited.
#pragma once

#include "repository/grpmdl/jngrpmdl.h"

class Window;

class JnLibDialog : public JnLibUIData {
public:
    JnLibDialog(Window* pParent, JnGrpMdl* pGrpMdl) : m_pParent(pParent), m_pGrpMdl(pGrpMdl) {}
    Window* pkGetWindow() override { return m_pParent; }
    JnGrpMdl* pkGetGroupModel() const { return m_pGrpMdl; }

private:
    Window* m_pParent;
    JnGrpMdl* m_pGrpMdl;
};
