// Helpers that find or create objects and triples on behalf of an editor: the question
// before a missing object is created, the creation of an object a name refers to, of a
// variable, and of a triple whose source may be edited; the objects an object inherits
// from, the fields of a view or of the model, labels, and the target of a verb.
#pragma once

class JnObj;
class JnObjType;
class JnQrySto;
class JnVerb;
class Window;
template <class T> class JnContainer;

// Asks the user whether the missing object of the type should be created; 1 for Yes, 0 for
// No and, without asking, when there is no parent window.
int fQueryCreate(char* pszName, char* pszTypeName, Window* pParent);
// Creates in the local model the object the name refers to, asking first where the "create
// object" option says so. Of a scoped object's dotted name only the part after the last "."
// is the name; a name longer than an object name is cut in the caller's buffer. Null when
// refused or failed.
JnObj* pkJNQueryCreateObject(char* pszName, JnObjType* pType, JnObj* pScope, Window* pParent);
// The unscoped variable of the name, created (after asking, where the option says so)
// when there is none.
JnObj* pobjHasOrCreateVariable(Window* pParent, char* pszName);
// Creates the triple when its source may be edited; non-zero on success.
int fCreateTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget);
// Empties the container, then fills it with the stored labels the object scopes.
void GetObjLabels(JnObj* pObj, JnContainer<JnObj>& labels);
// Empties the container, then fills it with the objects the object inherits from, directly
// and transitively, made real where they are virtual, the object itself left out. 1.
int fGetBaseObjects(JnObj* pObj, JnContainer<JnObj>& out);
// Empties the container, then fills it with the fields of the view, or without a view with
// every stored field of the model.
void fGetFields(JnObj* pView, JnContainer<JnObj>& out);
// The first target of the object's effective triples of the verb, made real (a virtual one is
// created in the local model); null when there is none.
JnObj* GetTargetObject(JnQrySto* pStore, JnObj* pObj, JnVerb* pVerb);
