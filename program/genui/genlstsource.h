// "Select Source to View": the generated files of an entry, of which the developer picks some.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

class JnGenTreeBoxEntry;
class JnWinGenList;

class JnWinSrcFilesDlg : public JnWinDialog {
public:
    // Lists the files and selects the entry's own source; the caller runs it (Show). The file
    // list gets the chosen files on OK (result 1) and is left as it was on Cancel.
    JnWinSrcFilesDlg(JnWinGenList* pList, JnGenTreeBoxEntry* pEntry, JnContainer<RyString>* pFiles);
    ~JnWinSrcFilesDlg() override;
    void OKed() override;
    // A double click takes the first selected file alone.
    void ListBoxClk(ControlEvt& evt) override;

private:
    JnWinGenList* m_pList;
    JnGenTreeBoxEntry* m_pEntry;
    JnContainer<RyString>* m_pFiles;
    ListBox m_list;
};
