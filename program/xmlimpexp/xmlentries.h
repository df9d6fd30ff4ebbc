// The lists an XML operation runs through: an intrusive doubly linked list of nodes that
// owns them, and its entries, one per object met, one per triple, one per library.
#pragma once

#include "platform/ryxml/ryxml.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class JnObj;
class JnTriple;
class JnObjType;
class JnVerb;

// A node of a JnNodeList: unlinked while next and previous point at the node itself.
template <class T> class JnNode {
public:
    JnNode() : m_pNext(static_cast<T*>(this)), m_pPrev(static_cast<T*>(this)) {}
    JnNode(const JnNode&) = delete;
    JnNode& operator=(const JnNode&) = delete;
    int fIsLinked() const { return m_pNext != static_cast<const T*>(this); }
    T* m_pNext;
    T* m_pPrev;
};

// The list owns its nodes and frees them with itself.
template <class T> class JnNodeList {
public:
    JnNodeList() = default;
    JnNodeList(const JnNodeList&) = delete;
    JnNodeList& operator=(const JnNodeList&) = delete;
    ~JnNodeList() { Clear(); }

    // Links an unlinked node after the tail; a linked node stays where it is.
    T* AddTail(T* pNode)
    {
        if (pNode->fIsLinked() || pNode == m_pHead) return pNode;
        pNode->m_pNext = nullptr;
        pNode->m_pPrev = m_pTail;
        if (m_pTail)
            m_pTail->m_pNext = pNode;
        else
            m_pHead = pNode;
        m_pTail = pNode;
        ++m_iCount;
        return pNode;
    }
    T* pkHead() const { return m_pHead; }
    T* pkTail() const { return m_pTail; }
    static T* pkNext(const T* pNode) { return pNode->m_pNext; }
    int iCount() const { return m_iCount; }
    int fIsEmpty() const { return m_pHead == nullptr; }
    void Clear()
    {
        for (T* p = m_pHead; p;) {
            T* pNext = p->m_pNext;
            delete p;
            p = pNext;
        }
        m_pHead = m_pTail = nullptr;
        m_iCount = 0;
    }

    // A walk from the head; each step moves to the next node and says whether there is
    // one. Nodes added at the tail during the walk are met.
    class Walker {
    public:
        explicit Walker(const JnNodeList& list) : m_list(list) {}
        bool fNext()
        {
            m_pCurrent = m_fStarted ? (m_pCurrent ? m_pCurrent->m_pNext : nullptr) : m_list.m_pHead;
            m_fStarted = true;
            return m_pCurrent != nullptr;
        }
        T* pkCurrent() const { return m_pCurrent; }

    private:
        const JnNodeList& m_list;
        bool m_fStarted = false;
        T* m_pCurrent = nullptr;
    };

private:
    T* m_pHead = nullptr;
    T* m_pTail = nullptr;
    int m_iCount = 0;
};

// States of an entry.
enum : int {
    XML_ENTRY_EXCLUDED = 0,
    XML_ENTRY_PENDING = 1,
    XML_ENTRY_IN_PROGRESS = 2,
    XML_ENTRY_FAILED = 3,
    XML_ENTRY_DONE = 4,
};

class XMLObjectEntry;

// A Triple element of an imported fragment as the one parse of the fragment read it: the
// attributes the triple import reads, as the file gives them (escaped), and the Triple
// elements nested in it. Kept from the object's preparation until its triples are prepared.
struct XMLRawTriple {
    std::vector<std::pair<const char*, std::string>> attributes;
    // The element's text, for the message on a missing attribute: kept only when one of
    // those read with reporting is missing.
    std::string strXml;
    std::vector<XMLRawTriple> nested;

    // The escaped value of the attribute; false when the element has none.
    bool fGet(const char* pszName, std::string& strValue) const;
};

class XMLTripleEntry : public JnNode<XMLTripleEntry> {
public:
    int iState = XML_ENTRY_PENDING;
    // The object entry or the triple entry the triple hangs from (one of the two).
    XMLObjectEntry* pOwnerObject = nullptr;
    XMLTripleEntry* pOwnerTriple = nullptr;
    JnNodeList<XMLTripleEntry> nested;
    RyXmlElement element;
    // The import's pooled texts.
    const char* pszSourcePart = nullptr;
    const char* pszVerbPart = nullptr;
    const char* pszTargetPart = nullptr;
    const char* pszVerb = nullptr;
    const char* pszVerbId = nullptr;
    const char* pszId = nullptr;
    const char* pszTargetType = nullptr;
    const char* pszTargetName = nullptr;
    const char* pszTargetId = nullptr;
    JnObjType* pTargetType = nullptr;
    JnVerb* pVerb = nullptr;
    // TargetName as the file writes it: the pool keeps the first spelling met of texts
    // equal but for case, and two model objects may differ in case only.
    std::string strTargetName;
    int fLibrarySource = 0;
    JnTriple* pTriple = nullptr;
    // The Triples element of this triple's nested triples, made on first use.
    RyXmlElement triplesElement;

    // The source, verb and target parts joined back into the triple's full name.
    std::string GetName() const;
    // This entry and its nested entries, all levels.
    int iCountWithNested() const;
};

class XMLObjectEntry : public JnNode<XMLObjectEntry> {
public:
    int iState = XML_ENTRY_PENDING;
    int iDuplicateMode = 4;
    // The entry's place in the list, from 1.
    int iOrdinal = 0;
    int fTraversed = 0;
    JnNodeList<XMLTripleEntry> triples;
    // The large property entries come with the large properties; the import counts the
    // fragment's LargeProperty elements here, and notes whether it has LargeProperties.
    int iLargeProperties = 0;
    int fLargeProperties = 0;
    // The import's Triple elements of the fragment, until its triples are prepared.
    std::vector<XMLRawTriple> rawTriples;
    // The object's element as a document of its own, its bytes: kept in memory, so that an
    // operation makes no file per object; empty until it is made.
    std::string strFragment;
    RyXmlElement element;
    const char* pszType = nullptr;
    const char* pszName = nullptr;
    const char* pszId = nullptr;
    JnObjType* pType = nullptr;
    const char* pszScopeType = nullptr;
    const char* pszScopeName = nullptr;
    const char* pszScopeId = nullptr;
    JnObjType* pScopeType = nullptr;
    const char* pszNamedByType = nullptr;
    const char* pszNamedByName = nullptr;
    const char* pszNamedById = nullptr;
    JnObjType* pNamedByType = nullptr;
    // The names as the file writes them (the pooled ones may be spelled otherwise).
    std::string strName;
    std::string strScopeName;
    std::string strNamedByName;
    int fLibrary = 0;
    int fScope = 0;
    int fNaming = 0;
    JnObj* pObj = nullptr;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    RyXmlElement triplesElement;

    void AddPair(int32_t i1, int32_t i2) { pairs.emplace_back(i1, i2); }
    // The triple entries, nested ones included.
    int iCountTriples() const;
};

class XMLLibraryEntry : public JnNode<XMLLibraryEntry> {
public:
    RyXmlElement element;
    int iAlias = 0;
    std::string strName;
};
