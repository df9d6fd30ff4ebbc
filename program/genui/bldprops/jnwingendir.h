// The build directories page of the generate and build options sheet: the implementation
// objects with their source directories, libraries and share names, edited one at a time
// in a dialog of the object's platform, and the defaults, edited and applied to them all.
// The page and its dialogs write the build file at once.
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"
#include "winbase/dialogs/jnwindialog.h"

#include <memory>
#include <string>
#include <vector>

class JnBuildOptions;
class JnImplObj;
class JnWinBldOptsDialog;
class JnWinHgrid;
class QObject;

// Orders implementation objects by description, ignoring case.
int AlphaSortImplObj(void* pA, void* pB);

class JnWinGenDirCV : public JnWinPropertyPage {
public:
    // Loaded as it is made, so every OK saves it (which writes nothing more).
    explicit JnWinGenDirCV(JnWinBldOptsDialog* pSheet);
    ~JnWinGenDirCV() override;
    void Pressed(int iControlId) override;
    // The grid's row activation edits the current row.
    void DoubleClick() override;
    // The objects sorted by description, rc and PDF sources left out.
    void FillGrid();
    void EditCurrent();
    // Every object takes the defaults its platform uses; E-BLD-1569 when one is not set.
    void ApplyDefaults();
    JnWinHgrid* pkGetGrid() const { return m_pGrid.get(); }
    // The row's text of an object.
    static std::string RowText(JnImplObj* pObj);

private:
    JnBuildOptions* m_pOptions = nullptr;
    std::unique_ptr<JnWinHgrid> m_pGrid;
};

// What the directory dialogs share: the Browse button serving the directory edit that had
// the focus last, and the checks of directories and library names.
class JnWinEditDirDialogBase : public JnWinDialog {
public:
    JnWinEditDirDialogBase(Window* pParent, unsigned uResId);
    ~JnWinEditDirDialogBase() override;
    void Pressed(int iControlId) override;
    // A control took (fGained) or lost the focus.
    void EditFocusChg(int iControlId, int fGained);
    int iGetLastFocus() const { return m_iLastFocus; }

    // An empty edit fails; a missing folder is made (I-BLD-1568) or fails (W-GRP-1326).
    int fCheckCreateDir(SingleLineEdit& edit);
    // The first 10 characters are not empty and hold no "/".
    int fCheckLibraryName(SingleLineEdit& edit);

protected:
    struct DirEdit {
        SingleLineEdit* pEdit;
        const char* pszTitle;
        int fStartAtText;
    };
    // Watches the focus of the dialog's edits; Browse serves the directory edits.
    void WatchFocus(std::vector<DirEdit> dirEdits, std::vector<SingleLineEdit*> otherEdits);
    // Writes one key of the open model's build file; 0 when the write failed.
    int fWrite(const char* pszSection, const char* pszKey, const std::string& strValue);
    static std::string Text(const SingleLineEdit& edit, size_t iMax);
    static std::string Upper(std::string str);

    PushButton m_browse;

private:
    std::vector<DirEdit> m_dirEdits;
    std::vector<SingleLineEdit*> m_watched;
    int m_iLastFocus;
    std::unique_ptr<QObject> m_pFocusWatch;
};

// One implementation object's dialog; which controls it has depends on the platform.
class JnWinEditObjDialog : public JnWinEditDirDialogBase {
protected:
    // Result 1 after OK (also when nothing changed), 2 after Cancel or a failed write.
    JnWinEditObjDialog(Window* pParent, unsigned uResId, JnBuildOptions* pOptions, JnImplObj* pObj);
    // Shows the description, extension and source directory; reads the share name when
    // there is a share edit.
    void FillCommon(SingleLineEdit* pShare);
    // OK of the source directory dialogs: checks and writes the source directory, then the
    // target under its key when there is one, then the share; ends 1, or 2 after a failed write.
    void SaveDirsAndEnd(SingleLineEdit& share, SingleLineEdit* pTarget = nullptr, const char* pszTargetKey = nullptr,
                        void (JnImplObj::*pSetTarget)(const char*) = nullptr);

    JnBuildOptions* m_pOptions;
    JnImplObj* m_pObj;
    FixedText m_desc;
    FixedText m_ext;
    SingleLineEdit m_sourceDir;
};

class JnWinEditLibsDialog : public JnWinEditObjDialog {
public:
    JnWinEditLibsDialog(Window* pParent, JnBuildOptions* pOptions, JnImplObj* pObj);
    void OKed() override;

private:
    SingleLineEdit m_sourceLib;
    SingleLineEdit m_sourceFile;
    SingleLineEdit m_objectLib;
};

class JnWinEditNTOptsDialog : public JnWinEditObjDialog {
public:
    JnWinEditNTOptsDialog(Window* pParent, JnBuildOptions* pOptions, JnImplObj* pObj);
    void OKed() override;

private:
    SingleLineEdit m_share;
    FixedText m_targetLabel;
    SingleLineEdit m_target;
};

class JnWinEditOptsDialog : public JnWinEditObjDialog {
public:
    JnWinEditOptsDialog(Window* pParent, JnBuildOptions* pOptions, JnImplObj* pObj);
    void OKed() override;

private:
    SingleLineEdit m_share;
};

class JnWinEditWinCOptsDialog : public JnWinEditObjDialog {
public:
    JnWinEditWinCOptsDialog(Window* pParent, JnBuildOptions* pOptions, JnImplObj* pObj);
    void OKed() override;

private:
    FixedText m_shareLabel;
    SingleLineEdit m_share;
    FixedText m_targetLabel;
    SingleLineEdit m_target;
};

// "Set Build Directory Defaults": section "Defaults", written with its defaults as it opens.
class JnWinEditDefsDialog : public JnWinEditDirDialogBase {
public:
    explicit JnWinEditDefsDialog(Window* pParent);
    void OKed() override;
    // An empty edit fails; a path not in its normal form is replaced by it (marked
    // modified) and fails without a message; else as fCheckCreateDir.
    int fCheckDirField(SingleLineEdit& edit);
    // "Gen" in the folder of the open model file; "" without one.
    static std::string sGetDefaultGenDir();
    // A directory's normal form: separators single, "." and ".." resolved, no trailing
    // separator but the root's.
    static std::string NormalPath(const std::string& strPath);

private:
    SingleLineEdit m_sourceDir;
    SingleLineEdit m_winTarget;
    SingleLineEdit m_sourceLib;
    SingleLineEdit m_objectLib;
    SingleLineEdit m_ntTarget;
    SingleLineEdit m_ntShare;
};
