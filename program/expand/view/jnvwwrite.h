// The writes of the view window and its dialogs: a value object by name made real, and a
// view's own triple of a verb replaced by one to another target.
#pragma once

class JnObj;
class JnObjType;
class JnQrySto;
class JnQryTrp;
class JnTriple;
class JnVerb;

// The stored object of the type and name, looked up unscoped in the store and made real
// (created when it does not exist); null when it cannot be.
JnObj* pobjJnRealValue(JnQrySto* pStore, JnObjType* pType, const char* pszName);
// Whether the query triple stands for a stored triple of its own source (not inherited).
int fJnIsOwnTriple(JnQryTrp* pTriple);
// The triple (source, verb, target) in place of the old one, which goes first when it is the
// source's own (a source holds one triple of such a verb); when the new one cannot be made
// the old one comes back. The new triple, or null.
JnTriple* pkJnReplaceTriple(JnObj* pSource, JnVerb* pVerb, JnQryTrp* pOld, JnObj* pTarget);
