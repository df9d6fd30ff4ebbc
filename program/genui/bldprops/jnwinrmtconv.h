// The system definitions page of the generate and build options sheet: this computer and
// the build systems the model build file lists, with the remote generation server and the
// active system of each platform marked. Properties opens the sheet that belongs to a
// system; this computer's is the local build options sheet.
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <vector>

class JnWinBldOptsDialog;
class JnWinHgrid;
class QObject;
class RyConversationManager;
struct JnPlatformSystems;

// One line of the list: a system's name, its platform word and the build-systems group
// that named it.
class JnSystemEntry {
public:
    JnSystemEntry(const RyString& strName, const RyString& strPlatform, JnPlatformSystems* pGroup)
        : m_strName(strName), m_strPlatform(strPlatform), m_pGroup(pGroup)
    {
    }
    RyString sGetName() const { return m_strName; }
    RyString sGetPlatform() const { return m_strPlatform; }
    JnPlatformSystems* pkGetGroup() const { return m_pGroup; }

private:
    RyString m_strName;
    RyString m_strPlatform;
    JnPlatformSystems* m_pGroup;
};

class JnWinRmtConvDlg : public JnWinPropertyPage {
public:
    // Builds the list at once; the page writes nothing on OK.
    explicit JnWinRmtConvDlg(JnWinBldOptsDialog* pSheet);
    ~JnWinRmtConvDlg() override;

    // Each time the page is shown the list is built again.
    void Refresh() override;
    void Pressed(int iControlId) override;
    void DoubleClick() override;

    // The entries from the build-systems list, this computer first; writes "Build
    // Systems"/"WINNT" with the active Windows NT system or "%LOCAL%".
    void FillSystemList();
    // The grid text of an entry on a line (numbered from 1), marking the remote server and
    // the active systems as it goes.
    std::string pszSystemLine(const JnSystemEntry& entry, int iLine);
    // The sheet of the current row's system; the list is built again after it.
    void ShowSystemProperties();
    // The current row changed: the buttons follow it.
    void CurrentRowChanged();
    // Add runs the add-system dialog; Delete asks, then removes the current row's system with
    // its settings. Each builds the list again (Delete only when it removed one).
    void AddSystem();
    void DeleteSystem();
    // Whether Properties has a sheet for the system: this computer, the remote generation
    // server, a System i system, a Windows NT or Java server, or a Windows 95 system (which only logs that it has
    // none).
    int fHasProperties(const JnSystemEntry& entry) const;

    JnWinHgrid* pkGetGrid() const { return m_pGrid.get(); }
    const std::vector<std::unique_ptr<JnSystemEntry>>& rkGetEntries() const { return m_entries; }
    const RyString& rkGetActiveNTSystem() const { return m_strActiveNT; }

private:
    JnSystemEntry* pkCurrentEntry();

    JnWinBldOptsDialog* m_pSheet;
    RyConversationManager* m_pManager;
    std::unique_ptr<JnWinHgrid> m_pGrid;
    PushButton m_properties;
    PushButton m_add;
    PushButton m_delete;
    std::vector<std::unique_ptr<JnSystemEntry>> m_entries;
    RyString m_strLocalName;
    RyString m_strLocalPlatform;
    RyString m_strRemoteServer;
    RyString m_strActiveNT;
    int m_fRemoteServerListed = 0;
    std::unique_ptr<QObject> m_pRowWatch;
};
