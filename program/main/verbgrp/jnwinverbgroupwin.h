// The verb groups window of a group model: its verb groups by name, added, changed and
// deleted by the model's administrator; the item command edits a group's verbs.
#pragma once

#include "program/main/version/jnwinconfigwin.h"

class JnWinVerbGroupWin : public JnWinConfigWin {
public:
    JnWinVerbGroupWin(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl);
    void ItemCommand() override;

protected:
    std::vector<JnBasicObject*> AllRecords() override;
    JnBasicObject* pkFind(LONG id) override;
    JnBasicObject* pkCreate(const char* pszName, const char* pszDescription, LONG id, LONG lSeqNo) override;
    void DeleteRecord(JnBasicObject* pRec) override;
    void RunDialog(JnBasicObject* pRec) override;
};

class JnWinAddVerbGroupDialog : public JnWinConfigDialog {
public:
    JnWinAddVerbGroupDialog(JnWinConfigWin* pWin, JnBasicObject* pRec);
};
