// The library models dialog of a group model: its direct libraries listed, added and
// removed, lost libraries offered for disconnection; and the find library dialog that asks
// for the folder of a library model not found where it was last.
#pragma once

#include "winbase/controls/jnitembox.h"

#include "platform/rygui/rycontrol.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "winbase/dialogs/jnwindialog.h"

class Window;

class JnLibDialog : public JnWinDialog, public JnLibUIData {
public:
    // Made without showing; the repository asks through it while it lives.
    JnLibDialog(Window* pParent, JnGrpMdl* pGrpMdl);
    // Records the library setup when a library was added, removed or disconnected.
    ~JnLibDialog() override;
    Window* pkGetWindow() override { return m_pParent; }
    JnGrpMdl* pkGetGroupModel() const { return m_pGrpMdl; }

    // Opens the dialog over the group model window and runs it; its result.
    int Run();
    void Pressed(int iControlId) override;
    void DoubleClick() override {}

    // Adds the library as a direct reference of the group model; 1 when it is open.
    int fAddLibrary(JnLibRef& ref) { return m_pGrpMdl ? m_pGrpMdl->fSetLibDirect(ref) : 0; }
    // After references were removed, closes the libraries that none leads to any more.
    void ReferencesRemoved()
    {
        if (m_pGrpMdl) m_pGrpMdl->ClearLostModels();
    }

private:
    int fCanChange() const;
    void FillList();
    void OfferDisconnects();
    void Add();
    void Remove();

    Window* m_pParent;
    JnGrpMdl* m_pGrpMdl;
    ItemBox<ListBox, JnLibRef> m_list;
    int m_fFirstBrowse = 1;
};

class JnFindLibDlg : public JnWinDialog {
public:
    // Runs the dialog at once over the library model.
    JnFindLibDlg(Window* pParent, JnGrpMdl* pLibMdl);
    void Pressed(int iControlId) override;
    void OKed() override;

private:
    JnGrpMdl* m_pLibMdl;
    FixedText m_prompt;
    SingleLineEdit m_path;
};

// The folder part of a file path: up to its last "/" or "\", without it.
std::string JnLibFolderOf(const std::string& strFile);
