// The add-ins dialogs: the list of installed add-ins with New, Change and Remove, and the
// dialog that edits one add-in with its icon preview. Every change reaches the profile at
// once and rebuilds the main frame's add-in bar and menu items.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/rystring.h"
#include "winbase/dialogs/jnwindialog.h"

#include <QMetaObject>

class QWidget;

#include <string>
#include <vector>

// The image of an icon text: the image file before the first comma; a null bitmap when
// the text names no readable image.
Bitmap RyAddInIconImage(const std::string& strIcon);

class RyAddInsDialog : public JnWinDialog {
public:
    // Fills the list and runs modally; fRun 0 leaves the running to the caller.
    explicit RyAddInsDialog(Window* pParent, int fRun = 1);

    void Pressed(int iId) override;
    void DoubleClick() override;
    void ListBoxSel(ControlEvt& evt) override;
    void ListBoxClk(ControlEvt& evt) override;
    // Each row: the add-in's icon and name, command, parameters and icon text in columns.
    int DrawItemText(HDC hDC, int fSelected, uintptr_t itemData, RECT& rRect) override;
    const char* ItemName(uintptr_t itemData) override;

    // The column's span in the list's item coordinates (name with its icon, command,
    // parameters, icon text): [iLeft, iRight).
    static void ColumnSpan(int iColumn, int& iLeft, int& iRight);
    // The rows' add-in numbers, in list order.
    std::vector<int> RowNumbers() const;
    const RyAddIns& rkGetAddIns() const { return m_addIns; }

private:
    // The headings above the list stand over its columns.
    void PlaceHeadings();
    void Fill();
    void Refresh();
    void NewAddIn();
    void ChangeSelected();
    void RemoveSelected();
    void EnableRowButtons();

    RyAddIns m_addIns;
    ListBox m_list;
    std::vector<Bitmap> m_images;
    std::string m_strName;
};

class RyAddInDialog : public JnWinDialog {
public:
    // Runs modally over the add-in; NeedUpdate then tells whether it changed. fRun 0 leaves
    // the running to the caller.
    RyAddInDialog(Window* pParent, RyAddIn* pAddIn, int fRun = 1);
    ~RyAddInDialog() override;

    void OKed() override;
    void Pressed(int iId) override;

    // Shows the icon of the edit's text; 0 when none could be read (the question mark shows).
    int fLoadPreview();

private:
    void Browse();
    // Browse is enabled while the command or icon edit has the focus, or Browse itself.
    void FocusMoved(QWidget* pNew);

    RyAddIn* m_pAddIn;
    RyString m_strShownIcon;
    int m_iLastFocus = 0;
    QMetaObject::Connection m_focusWatch;
};

// Runs the add-in dialog over the list; whether the add-in changed.
bool RunAddInDialog(RyAddInsDialog* pList, RyAddIn* pAddIn);
