// The editor dialogs a statement reaches through its window.
#include "actiondiagram/actdiag/jnadeditordialogs.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/block/jnadblock.h"

#include "winbase/main/jnwinmdichild.h"

JnADEditorDialogs::~JnADEditorDialogs() = default;

JnADEditorDialogs* pkADEditorDialogs(JnWinMDIChild* pWindow) { return dynamic_cast<JnADEditorDialogs*>(pWindow); }

void ADShowBlockInformation(JnADTextItem* pLine)
{
    // A null line, a line without a block and a block whose window is no diagram editor end the
    // command quietly; in the last case the cast gives null.
    JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
    if (!pBlock) return;
    if (JnADEditorDialogs* pDialogs = pkADEditorDialogs(pBlock->pkGetWindow())) pDialogs->ShowBlockInfo(pBlock);
}
