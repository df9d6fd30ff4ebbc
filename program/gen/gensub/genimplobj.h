// The implementation object of a model object, from the build options of the open model.
#pragma once

class JnImplObj;
class JnObj;

// Null when the build options cannot be loaded, or they keep nothing for the object and key.
JnImplObj* pkGetImplObj(JnObj* pObj, const char* pszImplKey);
