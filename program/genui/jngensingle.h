// The interactive Generate command of the browsers, the model editor and the callback
// object: one object, refused while an action diagram is open with reduced checking.
#pragma once

class JnObj;

// Reports by message; nothing for a null object or one that is not stored. An object that
// may not be implemented, or has no implementation language, is logged and not generated;
// any other is generated, and the status window finished.
void GenerateSingleObject(JnObj* pObj);
