// The implementation object of a model object, from the build options of the open model.
#pragma once

class JnImplObj;
class JnObj;

// Null when the build options cannot be loaded, or they keep nothing for the object and key.
JnImplObj* pkGetImplObj(JnObj* pObj, const char* pszImplKey);

// The implementation a generator writes its file for: null, with the object named in the log as
// not generated, when the build file has none for the key (a section without a source
// extension makes none).
JnImplObj* pkGetImplObjToGenerate(JnObj* pObj, const char* pszImplKey);
