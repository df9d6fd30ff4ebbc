// The "Resolve Object Name" dialog: the user picks one of the objects a typed name denotes.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "winbase/controls/jnbox.h"
#include "winbase/dialogs/jnwindialoglstbox.h"

#include <memory>
#include <string>

class JnObj;

// The box handler of the dialog's list: an item of a box with an entry list of its own is a
// text.
class EdcElementBoxHandler : public BoxHandler {
public:
    const char* GetObjName(void* pItem) override;
    static EdcElementBoxHandler& Shared();
};

class JnWinResolveName : public JnWinDialogLstBox {
public:
    // Lists the candidates in their order and runs modally over the main frame.
    explicit JnWinResolveName(JnContainer<JnObj>* pCandidates);
    ~JnWinResolveName() override;

    // Type, library model and scoped name of the line's object.
    const char* ItemName(uintptr_t itemData) override;
    // Takes the selected object and ends; stays open without a selection.
    void OKed() override;
    JnObj* GetDialogResult() const { return m_pChosen; }

private:
    std::unique_ptr<ListBox> m_pList;
    std::unique_ptr<Box<JnObj>> m_pBox;
    JnObj* m_pChosen = nullptr;
    std::string m_strName;
};
