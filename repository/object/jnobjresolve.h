// Resolution of names that a user typed: a possibly qualified name of a type, an unscoped
// name of any type, a text prefixed with a type, and the user's choice among candidates.
#pragma once

class JnObj;
class JnObjType;
class JnTripleScope;
template <class T> class JnContainer;

// Adds every stored object of the type that the text denotes relative to the scope;
// non-zero when the container is not empty.
int ResolveName(JnTripleScope* pScope, const char* pszName, JnObjType* pType, JnContainer<JnObj>& result);
// The one object of the type that the text denotes (the first of several constants, the
// first during an import, else the user's choice), as its local equivalent; null for none.
JnObj* ResolveName(JnTripleScope* pScope, const char* pszName, JnObjType* pType);
// The stored objects of any type whose name is the text, cleaned of tabs, form feeds,
// returns and extra blanks in place; of constants only the first.
void ResolveUnscopedName(JnContainer<JnObj>& result, char* pszName, JnContainer<JnObjType>& types);
// Gathers the candidates for a text that may start with a type prefix ("Type: name"), for the
// given types or all types; trims the text in place. With fOne, of each run of constants only
// the first stays. The int is not used.
void pobjJNResolveObjName(JnContainer<JnObj>& result, char* pszText, JnContainer<JnObjType>& types,
                          JnTripleScope* pScope, int, int fAllTypes, int fOne);
// The one object such a text denotes, asking the user among several outside an import.
JnObj* pobjJNResolveObjName(char* pszText, JnContainer<JnObjType>& types, JnTripleScope* pScope, int, int fAllTypes);
JnObj* pobjJNResolveObjName(JnTripleScope* pScope, char* pszText, JnObjType* pType, int fAllTypes);
// The user's choice among the candidates through the application; null when none.
JnObj* pobjJNSelectObj(JnContainer<JnObj>& candidates);
