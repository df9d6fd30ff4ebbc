// One pass of writing or reading block trees of a stored action diagram: the file, the
// function being written or built, the large property being read, the editor window, and
// the state of the block last read. Records are described in docs/stored-diagram.md.
#pragma once

#include "actiondiagram/store/adstoreformat.h"

#include "platform/ryutil/rytypes.h"

#include <cstdint>

class JnObj;
class JnFileDesc;
class JnLargeProperty;
class JnWinMDIChild;
class JnADBlock;
class JnObjType;
struct JnADOverride;
template <class T> class JnContainer;

// The object type a stored reference names; null for an unknown id and for ids above 255,
// which name no type.
JnObjType* pkADKnownType(int iTypeId);

class JnADStoreContext {
public:
    // With fInherited the blocks read are marked inherited (the property belongs to another
    // function than the one being built).
    JnADStoreContext(JnFileDesc* pFile, JnObj* pFunction, JnLargeProperty* pProperty, JnWinMDIChild* pWindow,
                     int fInherited);
    JnADStoreContext(const JnADStoreContext&) = delete;
    JnADStoreContext& operator=(const JnADStoreContext&) = delete;

    // Writes a block, the children that are written with it and, at depth 0, the end marker.
    // Blocks deeper than the level field holds are left out and the tree noted as too deep.
    void WriteTree(JnADBlock* pBlock);
    // Whether a tree written had blocks deeper than kADMaxLevel.
    int fIsTooDeep() const { return m_fTooDeep; }
    // The depth of the next record without reading it; -1 when nothing can be read.
    int PeekLevel();
    // Reads one block record under the parent. A record that cannot be read, an unknown
    // kind or a payload that is cut short or refused gives an empty Sequence (an empty
    // function block at the top) and a report; the rest of the input is then not read.
    JnADBlock* ReadBlock(JnADBlock* pParent);
    // A block and, while the next records are deeper, its children.
    JnADBlock* ReadTree(JnADBlock* pParent);
    // A tree from level 0, without parent; the end marker after it is left unread.
    JnADBlock* ReadRoot();

    // The sections of the property, read through a stream of its own. The full diagram: a
    // new empty function block when there is none to read (kind 2 reported).
    JnADBlock* ReadFullDiagram();
    // Of an inheriting diagram: its edit, pre and post point trees; its overrides, each kept
    // only when the function it overrides is found.
    void ReadAddedTrees(JnContainer<JnADBlock>& trees);
    void ReadOverrides(JnContainer<JnADOverride>& overrides);
    // Whether the last full read made a new, empty diagram.
    int fIsNewDiagram() const { return m_fNewDiagram; }

    // Whether reading found the input corrupted.
    int fIsCorrupted() const { return m_fCorrupted; }
    // The bytes between the file's position and its end.
    static LONG lBytesLeft(JnFileDesc* pFile);
    // The report of corrupted input.
    static void ReportCorrupted();

private:
    JnADBlock* pkReadPayload(JnADBlock* pParent, int16_t iKind, LONG surLocal);
    JnADBlock* pkCorrupted(JnADBlock* pParent);
    // Notes and reports corrupted input.
    void MarkCorrupted();
    // A root when the next record is one at level 0; else a report and none.
    JnADBlock* pkReadRootChecked();
    // The count of a list of trees, refused when the bytes left cannot hold that many.
    int fReadTreeCount(int32_t& iCount);
    // Reads an inheriting diagram's header and reads on in its stream; kind 2 reported.
    int fBeginInheritingRead(class JnADStoreStream& stream);
    // Skips an end marker between trees.
    int fSkipEndMarker();
    // Puts an inherited edit point between a pre and a post point of its name and home.
    void AddCollectionPoints(JnADBlock* pParent, JnADBlock* pEditPoint);

    JnFileDesc* m_pFile;
    JnObj* m_pFunction;
    JnLargeProperty* m_pProperty;
    JnWinMDIChild* m_pWindow;
    int m_fInherited;
    uint8_t m_abRecord[kADBlockHeaderLen] = {};
    int m_iDepth = 0;
    int m_fCorrupted = 0;
    int m_fNewDiagram = 0;
    int m_fTooDeep = 0;
};

// Counts how deep token records are nested while they are read (qualifiers, calls in
// calls); beyond kADMaxNesting the read is refused.
class JnADReadNesting {
public:
    JnADReadNesting() { ++s_iDepth; }
    JnADReadNesting(const JnADReadNesting&) = delete;
    JnADReadNesting& operator=(const JnADReadNesting&) = delete;
    ~JnADReadNesting() { --s_iDepth; }
    int fTooDeep() const { return s_iDepth > kADMaxNesting; }
    static int iGetDepth() { return s_iDepth; }

private:
    static int s_iDepth;
};
