// "Select Topic Type", the window side's answer to the help generators' question of the topic
// type of a run (program/gen/base/jngenstatus.h).
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

#include <vector>

class JnTopicType;

// "Select Topic Type": the types listed by name, the first selected; run at construction.
class JnWinGetTopTypeDialog : public JnWinDialog {
public:
    JnWinGetTopTypeDialog(Window* pOwner, const std::vector<JnTopicType*>& types);
    void OKed() override;
    // The type selected at OK; null after Cancel or without a selection.
    JnTopicType* pkGetType() const { return m_pType; }

private:
    ListBox m_types;
    std::vector<JnTopicType*> m_typeList;
    JnTopicType* m_pType = nullptr;
};
