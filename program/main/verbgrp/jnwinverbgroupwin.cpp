// The verb groups window of a group model.
#include "program/main/verbgrp/jnwinverbgroupwin.h"

#include "program/main/verbgrp/jnwinaddverbdialog.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"

#include "resources/ids/configwins.h"
#include "resources/ids/ui/configwins.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase.h"

namespace {
// Fits verb groups into the shared configuration window: the table below gives the base its menus,
// texts and number kind, and the overrides give it typed access to the verb group table. The base
// calls them to list, look up, create and delete records, while RunDialog edits a group's name and
// description. ItemCommand opens the verbs of the current group instead.
const JnWinConfigWin::Kind kVerbGroups = {.uMenu = kMenuVerbGroups,
                                          .uPopup = kMenuVerbGroupsPopup,
                                          .pszGrid = "G_VGRP",
                                          .iTitle = kTxtVerbGroupsCaption,
                                          .iBar = kCmdBarVerbGroups,
                                          .iAdd = kCmdVerbGroupAdd,
                                          .iChange = kCmdVerbGroupChange,
                                          .iDelete = kCmdVerbGroupDelete,
                                          .iItem = kCmdVerbGroupVerbs,
                                          .iRemoveCaption = kTxtRemoveVerbGroup,
                                          .iExistsMsg = kMsgVerbGroupExists,
                                          .iNumKind = NUM_VERBGROUP,
                                          .fSeqNo = 0,
                                          .fKeepBase = 0,
                                          .fRestorePlain = 1};
} // namespace

JnWinVerbGroupWin::JnWinVerbGroupWin(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl) : JnWinConfigWin(kVerbGroups, pOwner, pMdl)
{
    // Load calls the virtual AllRecords, which does not reach this class until the base
    // constructor has finished, so the call has to stand here.
    Load();
    Show();
}

std::vector<JnBasicObject*> JnWinVerbGroupWin::AllRecords()
{
    std::vector<JnBasicObject*> v;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnVerbGroup* p : pMeta->VerbGroups().Elements()) v.push_back(p);
    return v;
}

JnBasicObject* JnWinVerbGroupWin::pkFind(LONG id)
{
    JnMetaData* pMeta = JnAppMetaData();
    return pMeta ? pMeta->VerbGroups().Find(id) : nullptr;
}

// The sequence number is ignored because verb groups have none. The id must be free, which
// fAddRecord makes sure of with pkFind.
JnBasicObject* JnWinVerbGroupWin::pkCreate(const char* pszName, const char* pszDescription, LONG id, LONG)
{
    auto* p = new JnVerbGroup(pszName, pszDescription, id);
    JnAppMetaData()->VerbGroups().Add(p, id);
    return p;
}

// The group also leaves the users that list it.
void JnWinVerbGroupWin::DeleteRecord(JnBasicObject* pRec) { delete static_cast<JnVerbGroup*>(pRec); }

// The dialog runs inside its constructor, so this temporary is finished with by the end of the
// statement.
void JnWinVerbGroupWin::RunDialog(JnBasicObject* pRec) { JnWinAddVerbGroupDialog{this, pRec}; }

void JnWinVerbGroupWin::ItemCommand()
{
    auto* pGroup = static_cast<JnVerbGroup*>(pkCurrentRecord());
    if (!pGroup) return;
    JnWinAddVerbDialog dlg(this, pGroup);
    // The dialog has already closed here. It opens for readers too, so the right to change is
    // asked again before the model is marked.
    if (dlg.NeedUpdate() && fCanChange()) SetChanged();
}

JnWinAddVerbGroupDialog::JnWinAddVerbGroupDialog(JnWinConfigWin* pWin, JnBasicObject* pRec)
    : JnWinConfigDialog(pWin, pRec, kDlgAddVerbGroup, kTxtChangeVerbGroupCaption)
{
}
