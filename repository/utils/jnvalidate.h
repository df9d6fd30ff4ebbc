// The rule that makes a text an acceptable object name.
#pragma once

// 1 when the name is acceptable, with *piMsgId 0; otherwise 0 with *piMsgId the message,
// which is reported unless quiet. A numeric name follows the numeric rule only.
int ValidObjectName(const char* pszName, int* piMsgId, int fNumeric, int fQuiet);
