// The comment of a group model update, in its least form until the update comment dialog
// comes: the update goes on without a comment.
#include "program/main/users/jnwingrpmdlwin.h"

int fJnAskUpdateComment(Window*, JnGrpMdl&, std::string& strComment)
{
    strComment.clear();
    return 1;
}
