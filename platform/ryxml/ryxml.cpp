// The XML document object model on libxml2.
#include "platform/ryxml/ryxml.h"

#include "platform/ryutil/rycp1252.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

std::string FromXml(const xmlChar* p) { return p ? RyUtf8ToCp1252(reinterpret_cast<const char*>(p)) : std::string(); }

// A control byte that XML 1.0 cannot carry, in a Windows-1252 text.
bool fHasForbiddenControl(const char* psz)
{
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(psz); *p; ++p)
        if (*p < 0x20 && *p != '\t' && *p != '\n' && *p != '\r') return true;
    return false;
}

bool fElement(xmlNode* p) { return p && p->type == XML_ELEMENT_NODE; }

xmlNode* SkipToElement(xmlNode* p, bool fForward)
{
    while (p && !fElement(p)) p = fForward ? p->next : p->prev;
    return p;
}

// Set by the refusal of a document type declaration during the parse in progress.
thread_local bool t_fDoctypeRefused = false;

void RefuseDoctype(void* pCtx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    t_fDoctypeRefused = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(pCtx));
}

struct CtxtFree {
    void operator()(xmlParserCtxtPtr p) const { xmlFreeParserCtxt(p); }
};
struct BufferFree {
    void operator()(xmlBufferPtr p) const { xmlBufferFree(p); }
};
} // namespace

// ---- elements ----

void RyXmlElement::Need() const
{
    if (!m_pNode) throw RyXmlError("no element");
}

std::string RyXmlElement::Name() const
{
    Need();
    return FromXml(m_pNode->name);
}

void RyXmlElement::SetAttribute(const char* pszName, const char* pszValue)
{
    Need();
    if (!pszName || !*pszName || !pszValue) throw RyXmlError("attribute without a name or value");
    if (xmlValidateName(reinterpret_cast<const xmlChar*>(pszName), 0) != 0)
        throw RyXmlError(std::string("not an attribute name: ") + pszName);
    if (fHasForbiddenControl(pszValue))
        throw RyXmlError(std::string("attribute ") + pszName + " holds a control character XML cannot carry");
    const std::string strValue = RyCp1252ToUtf8(pszValue);
    if (!xmlSetProp(m_pNode, reinterpret_cast<const xmlChar*>(pszName), X(strValue)))
        throw RyXmlError(std::string("attribute not set: ") + pszName);
}

bool RyXmlElement::GetAttribute(const char* pszName, std::string& strValue) const
{
    Need();
    strValue.clear();
    if (!pszName || !*pszName) return false;
    xmlAttr* pAttr = xmlHasProp(m_pNode, reinterpret_cast<const xmlChar*>(pszName));
    if (!pAttr) return false;
    xmlChar* pValue = xmlNodeGetContent(reinterpret_cast<xmlNode*>(pAttr));
    strValue = FromXml(pValue);
    xmlFree(pValue);
    return true;
}

RyXmlElement RyXmlElement::FirstChild() const
{
    Need();
    return RyXmlElement(SkipToElement(m_pNode->children, true));
}

RyXmlElement RyXmlElement::NextSibling() const
{
    Need();
    return RyXmlElement(SkipToElement(m_pNode->next, true));
}

RyXmlElement RyXmlElement::PreviousSibling() const
{
    Need();
    return RyXmlElement(SkipToElement(m_pNode->prev, false));
}

void RyXmlElement::AppendChild(RyXmlElement child)
{
    Need();
    child.Need();
    if (child.m_pNode->doc != m_pNode->doc) throw RyXmlError("element of another document");
    xmlUnlinkNode(child.m_pNode);
    if (!xmlAddChild(m_pNode, child.m_pNode)) throw RyXmlError("element not appended");
}

RyXmlElement RyXmlElement::AppendNewChild(const char* pszName)
{
    Need();
    if (!pszName || xmlValidateName(reinterpret_cast<const xmlChar*>(pszName), 0) != 0)
        throw RyXmlError(std::string("not an element name: ") + (pszName ? pszName : ""));
    xmlNode* pNode = xmlNewDocNode(m_pNode->doc, nullptr, reinterpret_cast<const xmlChar*>(pszName), nullptr);
    if (!pNode) throw RyXmlError(std::string("element not made: ") + pszName);
    if (!xmlAddChild(m_pNode, pNode)) {
        xmlFreeNode(pNode);
        throw RyXmlError("element not appended");
    }
    return RyXmlElement(pNode);
}

void RyXmlElement::RemoveChild(RyXmlElement child)
{
    Need();
    child.Need();
    if (child.m_pNode->parent != m_pNode) throw RyXmlError("not a child of the element");
    xmlUnlinkNode(child.m_pNode);
    if (auto* pDoc = m_pNode->doc ? static_cast<RyXmlDocument*>(m_pNode->doc->_private) : nullptr)
        pDoc->Orphan(child.m_pNode);
    else
        xmlFreeNode(child.m_pNode);
}

std::string RyXmlElement::Xml() const
{
    Need();
    std::unique_ptr<xmlBuffer, BufferFree> pBuf(xmlBufferCreate());
    if (!pBuf) throw RyXmlError("no buffer for the XML text");
    if (xmlNodeDump(pBuf.get(), m_pNode->doc, m_pNode, 0, 0) < 0) throw RyXmlError("XML text not made");
    return FromXml(xmlBufferContent(pBuf.get()));
}

// ---- documents ----

RyXmlDocument::RyXmlDocument() : m_pDoc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")))
{
    if (!m_pDoc) throw RyXmlError("no XML document could be made");
    m_pDoc->_private = this;
}

RyXmlDocument::~RyXmlDocument()
{
    FreeOrphans();
    xmlFreeDoc(m_pDoc);
}

void RyXmlDocument::FreeOrphans()
{
    // Each once: an element may have been made, put in and taken out again.
    std::sort(m_orphans.begin(), m_orphans.end());
    m_orphans.erase(std::unique(m_orphans.begin(), m_orphans.end()), m_orphans.end());
    // Only elements in no tree are freed, with their subtrees; each is looked at before any
    // is freed, as one may stand inside another's subtree.
    std::vector<xmlNode*> roots;
    for (xmlNode* p : m_orphans)
        if (!p->parent) roots.push_back(p);
    for (xmlNode* p : roots) xmlFreeNode(p);
    m_orphans.clear();
}

RyXmlElement RyXmlDocument::CreateElement(const char* pszName)
{
    if (!pszName || xmlValidateName(reinterpret_cast<const xmlChar*>(pszName), 0) != 0)
        throw RyXmlError(std::string("not an element name: ") + (pszName ? pszName : ""));
    xmlNode* pNode = xmlNewDocNode(m_pDoc, nullptr, reinterpret_cast<const xmlChar*>(pszName), nullptr);
    if (!pNode) throw RyXmlError(std::string("element not made: ") + pszName);
    m_orphans.push_back(pNode);
    return RyXmlElement(pNode);
}

void RyXmlDocument::AppendChild(RyXmlElement element)
{
    if (!element || element.Node()->doc != m_pDoc) throw RyXmlError("element of another document");
    xmlUnlinkNode(element.Node());
    if (xmlNode* pOld = xmlDocSetRootElement(m_pDoc, element.Node())) m_orphans.push_back(pOld);
}

RyXmlElement RyXmlDocument::DocumentElement() const { return RyXmlElement(xmlDocGetRootElement(m_pDoc)); }

void RyXmlDocument::LoadXml(const std::string& strText)
{
    std::unique_ptr<xmlParserCtxt, CtxtFree> pCtxt(xmlNewParserCtxt());
    if (!pCtxt || !pCtxt->sax) throw RyXmlError("no XML parser could be made");
    pCtxt->sax->internalSubset = RefuseDoctype;
    pCtxt->sax->externalSubset = RefuseDoctype;
    t_fDoctypeRefused = false;
    // The network is never reached, entities stay references, no DTD is loaded and no
    // limit of the parser is lifted.
    xmlDocPtr pDoc = xmlCtxtReadMemory(pCtxt.get(), strText.data(), static_cast<int>(strText.size()), nullptr, nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const bool fRefused = t_fDoctypeRefused;
    t_fDoctypeRefused = false;
    if (!pDoc || fRefused || !pCtxt->wellFormed || !xmlDocGetRootElement(pDoc)) {
        std::string strWhy = fRefused ? "a document type declaration is not accepted" : "the XML is not well-formed";
        if (!fRefused) {
            if (const xmlError* pError = xmlCtxtGetLastError(pCtxt.get()); pError && pError->message)
                strWhy += std::string(": ") + pError->message;
        }
        if (pDoc) xmlFreeDoc(pDoc);
        FreeOrphans();
        xmlFreeDoc(m_pDoc);
        m_pDoc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
        if (!m_pDoc) throw RyXmlError("no XML document could be made");
        m_pDoc->_private = this;
        throw RyXmlError(strWhy);
    }
    FreeOrphans();
    xmlFreeDoc(m_pDoc);
    m_pDoc = pDoc;
    m_pDoc->_private = this;
}

void RyXmlDocument::Load(const char* pszPath)
{
    std::FILE* pFile = pszPath ? std::fopen(pszPath, "rb") : nullptr;
    if (!pFile) throw RyXmlError(std::string("file not opened: ") + (pszPath ? pszPath : ""));
    std::string strText;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pFile)) > 0;) strText.append(buf, n);
    const bool fFailed = std::ferror(pFile) != 0;
    std::fclose(pFile);
    if (fFailed) throw RyXmlError(std::string("file not read: ") + pszPath);
    LoadXml(strText);
}

std::string RyXmlDocument::SaveToString() const
{
    std::unique_ptr<xmlBuffer, BufferFree> pBuf(xmlBufferCreate());
    if (!pBuf) throw RyXmlError("no buffer for the document");
    xmlSaveCtxtPtr pSave = xmlSaveToBuffer(pBuf.get(), "UTF-8", XML_SAVE_NO_DECL);
    if (!pSave) throw RyXmlError("the document cannot be saved");
    const long lResult = xmlSaveDoc(pSave, m_pDoc);
    if (xmlSaveClose(pSave) < 0 || lResult < 0) throw RyXmlError("the document was not saved");
    const xmlChar* pContent = xmlBufferContent(pBuf.get());
    return std::string(reinterpret_cast<const char*>(pContent), static_cast<size_t>(xmlBufferLength(pBuf.get())));
}

void RyXmlDocument::Save(const char* pszPath) const
{
    const std::string strText = SaveToString();
    std::FILE* pFile = pszPath ? std::fopen(pszPath, "wb") : nullptr;
    if (!pFile) throw RyXmlError(std::string("file not opened: ") + (pszPath ? pszPath : ""));
    const bool fWritten = std::fwrite(strText.data(), 1, strText.size(), pFile) == strText.size();
    if (std::fclose(pFile) != 0 || !fWritten) throw RyXmlError(std::string("file not written: ") + pszPath);
}
