// Merging what the functions between an inherited diagram's top and the function add to it:
// the trees of inherited edit, pre and post points, and the overrides of inherited calls and
// instructions. What matches nothing of the function's own is kept, commented out, at the
// end of the diagram.
#pragma once

class JnObj;
class JnADBlock;
struct JnADOverride;
template <class T> class JnContainer;

// Hands the added trees' statements to the points of the structure; the container keeps the
// trees that were not placed.
void ADMergeAddedTrees(JnObj* pFunction, JnContainer<JnADBlock>* pAdded, JnADBlock* pRoot);
// Attaches the overrides to the blocks they override; the container keeps the ones attached
// nowhere.
void ADMergeOverrides(JnObj* pFunction, JnContainer<JnADOverride>* pOverrides, JnADBlock* pRoot);
// The foundation library's statements that were numbered anew: an override of an old number
// also serves the new one.
void ADRenumberLibraryOverrides(JnObj* pFunction, JnContainer<JnADOverride>* pOverrides, JnADBlock* pRoot);
