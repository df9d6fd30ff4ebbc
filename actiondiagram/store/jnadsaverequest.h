// Saving a function's action diagram into its diagram property in the stored format: the
// whole diagram (kind 1), or for a function that inherits its diagram only the trees it adds
// and its overrides (kind 3).
#pragma once

class JnObj;
class JnADBlock;
struct JnADOverride;
template <class T> class JnContainer;

class JnADSaveRequest {
public:
    // Fails unless the function may be edited and the root, when given, is live. The editor
    // passes its added trees and its overrides; either may be absent.
    int fInit(JnObj* pFunction, JnADBlock* pRoot, JnContainer<JnADBlock>* pTrees,
              JnContainer<JnADOverride>* pOverrides);
    // 1 when every byte of the diagram was written; else the property is as it was. A diagram
    // nested deeper than a block record's level holds is reported and not saved; so is one
    // the file system refused (a full temporary folder), with the file system's message.
    int Store();
    // Whether the nearest ancestor with a full diagram is another function (asked once).
    int fInherits();

private:
    // Whether a tree was too deep to be written whole.
    int fStoreInheriting(class JnADStoreStream& stream);
    // Reports the diagram not saved with the text of the system's error number, when there is
    // one; 0.
    int fReportNotWritten(int iErrno);

    int m_fInherits = -1;
    JnObj* m_pFunction = nullptr;
    JnADBlock* m_pRoot = nullptr;
    JnContainer<JnADBlock>* m_pTrees = nullptr;
    JnContainer<JnADOverride>* m_pOverrides = nullptr;
};
