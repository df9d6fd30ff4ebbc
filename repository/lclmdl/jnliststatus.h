// The status of a list membership: the membership triple's one TrpStatusSys triple to the
// System object named by the status ("Generated", "Failed_build" and so on).
#pragma once

class JnLocalMdl;
class JnObj;

// Gives the object's membership of the list (made when missing) the status; a status the
// triple already has stays, another one goes. Nothing without a list verb for the type.
void SetListMemberStatus(JnLocalMdl* pMdl, JnObj* pList, JnObj* pObj, const char* pszStatus);
