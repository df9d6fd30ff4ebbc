// The interactive Generate command of the browsers, the model editor and the callback
// object: one object, refused while an action diagram is open with reduced checking.
#pragma once

class JnObj;

// Reports by message; nothing for a null object or one that is not stored. Generation
// itself comes with the generators: until then an allowed request does nothing more.
void GenerateSingleObject(JnObj* pObj);
