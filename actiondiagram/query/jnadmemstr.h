// A function's action diagram in memory, as generators, the text export, the editor and the
// expansion of meta functions see it: an open editor's blocks, a root the caller hands in,
// or the diagram built from storage, the top ancestor's full diagram with what every
// inheriting function down to this one adds merged in.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <memory>

class JnObj;
class JnADBlock;
class JnLargeProperty;
class JnWinMDIChild;
class RyVariableStoreView;
struct JnADOverride;

class JnADMemStr {
public:
    JnADMemStr();
    JnADMemStr(const JnADMemStr&) = delete;
    JnADMemStr& operator=(const JnADMemStr&) = delete;
    ~JnADMemStr();

    // Prepares for the function: with a root given, that root is the diagram; else the
    // properties to read are found. The blocks are trees added by the caller.
    void Init(JnObj* pFunction, JnADBlock* pRoot, JnContainer<JnADBlock>* pBlocks, JnWinMDIChild* pWindow);
    // Builds the diagram from storage when Init found something to read. A full open
    // (fMode non-zero) says when the checking level is reduced.
    void BuildStructure(int fMode);

    JnADBlock* pkGetRootBlock() const { return m_pRoot; }
    JnObj* pobjGetFunction() const { return m_pFunction; }
    JnContainer<JnADBlock>& rkGetAddedTrees() { return m_added; }
    JnContainer<JnADOverride>& rkGetOverrides() { return m_overrides; }
    JnLargeProperty* pkGetStructureProperty() const { return m_pStructure; }
    JnLargeProperty* pkGetOwnProperty() const { return m_pOwn; }
    // Whether some stored bytes could not be read whole: saving would lose them.
    int fIsUnreadable() const { return m_fUnreadable; }

private:
    std::unique_ptr<RyVariableStoreView> m_pView;
    JnADBlock* m_pRoot = nullptr;
    JnContainer<JnADBlock> m_added;
    JnContainer<JnADOverride> m_overrides;
    JnObj* m_pFunction = nullptr;
    int m_fOwnsRoot = 0;
    JnWinMDIChild* m_pWindow = nullptr;
    JnLargeProperty* m_pStructure = nullptr;
    JnLargeProperty* m_pOwn = nullptr;
    int m_fLoad = 0;
    int m_fRegistered = 0;
    int m_fUnreadable = 0;
};

// Brings the function's record of calls up to date from the calls under the block: the
// model gets the function's calls triple of each called function, and the store the called
// functions (with fOneBlock only those it did not know). A run over the whole diagram warns
// of each calls triple without a call.
void UpdateCallVariables(JnADBlock* pBlock, JnObj* pFunction, int fOneBlock);

// Whether a diagram is open with reduced checking (generating is refused then).
int fADOpenWithReduced();
// Reads the checking level from the profile (0 full, 1 and 2 reduced, 3 minimal), writes it
// back, and keeps it as the library's checking level.
int iADReadCheckingLevel();
// The checking level the last build used.
int iADGetCheckingLevel();

// The generation count: a running generation counts itself here, and diagrams built
// meanwhile are checked fully.
struct RyGenCount {
    static int sm_iGenerating;
};
