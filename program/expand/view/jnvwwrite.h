// What the view window and its dialogs share: a value object by name made real, a view's own
// triple of a verb replaced, removed or made with its qualifier, the names their messages
// give, and the run of a dialog by its opener.
#pragma once

#include "platform/ryutil/ryassert.h"

#include <string>

class JnEntVw;
class JnObj;
class JnObjType;
class JnQryObj;
class JnQrySto;
class JnQryTrp;
class JnTriple;
class JnVerb;
class Window;

// The stored object of the type and name, looked up unscoped in the store and made real
// (created when it does not exist); null when it cannot be.
JnObj* pobjJnRealValue(JnQrySto* pStore, JnObjType* pType, const char* pszName);
// Whether the query triple stands for a stored triple of its own source (not inherited).
int fJnIsOwnTriple(JnQryTrp* pTriple);
// Removes the own triple with what depends on it; 1 when it went, 0 for an inherited one.
int fJnRemoveOwnTriple(JnQryTrp* pTriple);
// The triple (source, verb, target) in place of the old one, which goes first when it is the
// source's own (a source holds one triple of such a verb); when the new one cannot be made
// the old one comes back. The new triple, or null.
JnTriple* pkJnReplaceTriple(JnObj* pSource, JnVerb* pVerb, JnQryTrp* pOld, JnObj* pTarget);
// The triple (source, verb, target) with, for a qualifier, its qualifier triple: both or none.
JnTriple* pkJnCreateQualified(JnObj* pSource, JnVerb* pVerb, JnQryObj* pTarget, JnQryObj* pQualifier);

// The object's name and its unique name as the messages give them; empty for null.
std::string JnQryName(JnQryObj* pObj);
std::string JnQryUniqueName(JnQryObj* pObj);

// The opener of a view dialog: asserts both arguments at the source's fixed lines (0 when one
// is null), runs the dialog, which is modal inside its constructor, and answers whether the
// model changed.
template <class Dialog>
int fJnRunViewDialog(JnEntVw* pView, Window* pParent, const char* pszSource, int iViewLine, int iParentLine)
{
    const char* kSource = pszSource;
    RY_ASSERT_AT(pView, iViewLine, return 0);
    RY_ASSERT_AT(pParent, iParentLine, return 0);
    Dialog dialog(pParent, pView);
    return dialog.NeedUpdate();
}
