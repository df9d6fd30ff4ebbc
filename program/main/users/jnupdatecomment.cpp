// The comment of a group model update: the update comment dialog, its text when it ends
// with OK.
#include "program/main/users/jnwdgrpmdlupdate.h"
#include "program/main/users/jnwingrpmdlwin.h"

int fJnAskUpdateComment(Window* pParent, JnGrpMdl& mdl, std::string& strComment)
{
    jnwdGroupModelUpdateCommentDialog dlg(pParent, &mdl);
    strComment = dlg.Result() == IDOK ? dlg.strGetComment() : std::string();
    return dlg.Result() == IDOK;
}
