// The base of the windows that edit one group model (its configuration tables, conflicts,
// differences and sub-models): the model shown and the group model window that owns it,
// whether the current user may change the model, and "changed" routed to the owner, which
// saves the model's tables.
#pragma once

#include "program/main/listwin/jnwinlistwin.h"

class JnGrpMdl;
class JnObj;
class JnWinGrpMdlWin;

class JnWinGrpMdlChildWin : public JnWinListWin {
public:
    // A configuration window of the model, opened by its group model window.
    JnWinGrpMdlChildWin(unsigned uMenuId, unsigned uPopupMenuId, JnWinGrpMdlWin* pOwner, JnGrpMdl* pGrpMdl);
    // A window on an object: the owner is the current group model window, the model the
    // one whose id the object carries (null when that model is not loaded).
    JnWinGrpMdlChildWin(unsigned uMenuId, JnObj* pObj, unsigned uPopupMenuId);
    ~JnWinGrpMdlChildWin() override;

    // Nothing for a library model; else the owning group model window is changed.
    void SetChanged() override;
    int fIsGrpMdlWindow() override { return 1; }

    // 1 when the model is not a library and the current user is its administrator.
    int fCanChange();
    int fIsLibrary();
    // "Library: <model> - <text>" for a library model, else the text; then the placement
    // kept under that caption, when editors keep theirs.
    void SetTitle(const char* pszText);
    JnGrpMdl* pkGetGrpMdl() const { return m_pGrpMdl; }
    JnWinGrpMdlWin* pkGetOwner() const { return m_pOwner; }
    // The model's library alias id, which the records of the metadata tables carry; -1
    // without a model.
    int iGetAliasID();
    // The owning window goes: this one stays without an owner.
    void ForgetOwner() { m_pOwner = nullptr; }

private:
    JnGrpMdl* m_pGrpMdl = nullptr;
    JnWinGrpMdlWin* m_pOwner = nullptr;
};
