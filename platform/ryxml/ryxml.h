// The XML document object model of the XML model files, on libxml2: documents, elements
// with their attributes in order, element-only walks, a node's XML text, loading from a
// file or a text, and saving as UTF-8 without a declaration. Texts cross here: callers
// give and take Windows-1252, the documents hold UTF-8. Every failure is one exception,
// RyXmlError, that the caller catches.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

class RyXmlError : public std::runtime_error {
public:
    explicit RyXmlError(const std::string& strWhat) : std::runtime_error(strWhat) {}
};

// An element of a document, or none. It does not own the node: the document does.
class RyXmlElement {
public:
    RyXmlElement() = default;
    explicit RyXmlElement(_xmlNode* pNode) : m_pNode(pNode) {}
    explicit operator bool() const { return m_pNode != nullptr; }
    bool operator==(const RyXmlElement& other) const { return m_pNode == other.m_pNode; }
    _xmlNode* Node() const { return m_pNode; }

    // The element's name (ASCII in these files).
    std::string Name() const;
    // Sets the attribute, appended after the others when new. A value holding a control
    // byte other than tab, line feed and carriage return is refused: the file could not be
    // read back.
    void SetAttribute(const char* pszName, const char* pszValue);
    // The attribute's value; false when the element has no such attribute.
    bool GetAttribute(const char* pszName, std::string& strValue) const;
    // The element children, skipping text, comments and the like.
    RyXmlElement FirstChild() const;
    RyXmlElement NextSibling() const;
    RyXmlElement PreviousSibling() const;
    void AppendChild(RyXmlElement child);
    // A new element of the same document appended as the last child.
    RyXmlElement AppendNewChild(const char* pszName);
    // Takes the child out of the tree; the document frees it with itself.
    void RemoveChild(RyXmlElement child);
    // The XML text of the element and its subtree, as Windows-1252.
    std::string Xml() const;

private:
    void Need() const;
    _xmlNode* m_pNode = nullptr;
};

class RyXmlDocument {
public:
    // An empty document; throws when libxml2 cannot make one.
    RyXmlDocument();
    RyXmlDocument(const RyXmlDocument&) = delete;
    RyXmlDocument& operator=(const RyXmlDocument&) = delete;
    ~RyXmlDocument();

    // A new element of this document, not yet in its tree.
    RyXmlElement CreateElement(const char* pszName);
    // Makes the element the document element (replacing one there).
    void AppendChild(RyXmlElement element);
    RyXmlElement DocumentElement() const;

    // Replaces the document by the one in the text (UTF-8). The network is never used,
    // entities are never expanded, no DTD is loaded, and a document type declaration is
    // refused. Throws on any failure; the document is then empty.
    void LoadXml(const std::string& strText);
    // The same from a file's bytes.
    void Load(const char* pszPath);
    // The document as UTF-8 without an XML declaration.
    std::string SaveToString() const;
    // Saves to the file; throws when it cannot be written whole.
    void Save(const char* pszPath) const;

    // An element out of the tree: freed with the document.
    void Orphan(_xmlNode* pNode) { m_orphans.push_back(pNode); }

private:
    // Frees the elements made or taken out that stand in no tree.
    void FreeOrphans();

    _xmlDoc* m_pDoc = nullptr;
    std::vector<_xmlNode*> m_orphans;
};
