// The engine of one XML export or import of an XML model file: the header document, the
// object, triple and library entries with the indexes beside them, the options, the counts,
// the pool of names, the attribute operations with their escaping, progress and status, the
// count confirmation and the choice of file. The export's passes are in xmlexport.cpp.
// The file's form is laid out in docs/xml-model-file.md.
#pragma once

#include "program/xmlimpexp/xmlentries.h"
#include "program/xmlimpexp/xmlprogress.h"

#include "platform/ryxml/ryxml.h"
#include "platform/ryutil/rystring.h"
#include "repository/lclmdl/jnmdlstats.h"

#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class JnDiagramElem;
class JnDiagramLink;
class JnDiagramNode;
class JnDiagramType;
class JnObj;
class JnPanel;
class JnQryObj;
class JnPnlElem;
class JnTriple;
class JnVerb;
class RyFileSystem;
class JnWinDiagram;
class Window;
template <class T> class JnContainer;

// Decodes Base64 text (standard alphabet, "=" padding, no line breaks) into a new buffer
// (delete[] it) and its byte count; null and 0 for empty text or a foreign character
// before the last one.
unsigned char* pJnBase64Decode(const char* pszText, int32_t& iCount);

// The known object type of that name, without regard to case; null for a type the
// import does not take.
JnObjType* pkJnTypeByName(const char* pszName);
// The known verb of that name, without regard to case; null for a verb the lookup does not
// know (such a verb imports by its id only).
JnVerb* pkJnVerbByName(const char* pszName);

// The Type name of a large property type ("Unknown" for one the file does not carry), and
// the type of a name without regard to case ("SourceCode" as a message; -1 when unknown).
const char* LargePropertyTypeName(int iType);
int LargePropertyTypeFromName(const char* pszName);
// Base64 text of the bytes: standard alphabet, "=" padding, no line breaks.
std::string JnBase64Encode(const unsigned char* pBytes, size_t iCount);

// A text formatted as printf does (Windows-1252 in, Windows-1252 out).
std::string XmlFormat(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

class XMLImpExp {
public:
    // Entity traversal.
    enum : int { kTraverseAll = 0, kTraverseNone = 1, kTraversePrompt = 2 };

    // The file system every file of the operation goes through (null: the machine's).
    explicit XMLImpExp(Window* pOwner, RyFileSystem* pFileSystem = nullptr);
    XMLImpExp(const XMLImpExp&) = delete;
    XMLImpExp& operator=(const XMLImpExp&) = delete;
    // Removes every temporary file the operation made.
    virtual ~XMLImpExp();

    // ---- the export's entry operations (xmlexport.cpp) ----
    void ExportModel();
    void ExportObject(JnObj* pObj);
    void ExportObjects(JnContainer<JnObj>& objects);
    // The browsers' XML Export: nothing without objects, ExportObject with one,
    // ExportObjects with more, an engine owned by the browser; an escaping failure is logged.
    static void ExportSelection(Window* pOwner, JnContainer<JnObj>& objects);

    // ---- the import's entry operation (xmlimport.cpp) ----
    void ImportModel();

    // ---- the import's steps ----
    // Cuts the chosen file into the header and one fragment per Object, making an object
    // entry for each. False, with the reason logged, for a file
    // that is not an XML model file read whole, and when cancelled: nothing is imported.
    int Fragment();
    // The next chunk of the chosen file, at most kChunk bytes from the first byte not
    // consumed: the carry is how many bytes of the last chunk were not; a negative carry
    // closes the file. A chunk that is not the file's last never ends inside a tag marker.
    std::string ReadChunk(int iCarry);
    void PrepareObject(XMLObjectEntry* pEntry);
    void ImportObject(XMLObjectEntry* pEntry);
    void ImportObjects();
    static constexpr int kChunk = 4095;
    // The triples (xmltriples.cpp): read under each object entry, or under one object or
    // triple entry, and imported for each imported object, for one object's or triple's
    // entries, or one entry on its source.
    void PrepareAllTriples();
    // The Triple elements under the object's or triple's element, nested ones included, as
    // the fragment's parse gives them, so that a fragment is parsed once in the preparation.
    void ReadRawTriples(RyXmlElement element, std::vector<XMLRawTriple>& raw);
    void PrepareTriples(XMLObjectEntry* pObjEntry, XMLTripleEntry* pTripleEntry, const std::vector<XMLRawTriple>& raw);
    void ImportAllTriples();
    void ImportTriplesOf(XMLObjectEntry* pObjEntry, XMLTripleEntry* pTripleEntry);
    // Under Retain and Merge, whether the entries are the source's own triples as they stand:
    // each triple the export writes of the source, in its order, matched by the entry at its
    // place with its verb and the target the file's entry was imported as (the nested entries
    // likewise), none of them a query of its verb could take for another. Such entries are
    // taken as the existing triples at once, as ImportTriple would take them one by one.
    bool fAsTheyStand(const JnNodeList<XMLTripleEntry>& list, JnObj* pSource);
    void TakeAsTheyStand(JnNodeList<XMLTripleEntry>& list, JnObj* pSource);
    void ImportTriple(XMLTripleEntry* pEntry, JnObj* pSource, XMLObjectEntry* pObjEntry);

    // ---- the export's steps ----
    int fPrepareExport();
    void BuildHeader();
    void AddLibrary(int iAlias);
    XMLObjectEntry* pkCollectObject(JnObj* pObj, int fTraverse);
    XMLObjectEntry* pkWriteObject(XMLObjectEntry* pEntry);
    void WriteObjects();
    void ExportTriples();
    int fObjectTriples(XMLObjectEntry* pObjEntry, XMLTripleEntry* pTripleEntry);
    XMLTripleEntry* pkCollectTriple(JnTriple* pTriple, XMLObjectEntry* pObjEntry, XMLTripleEntry* pParent);
    XMLTripleEntry* pkWriteTriple(XMLTripleEntry* pEntry, XMLObjectEntry* pObjEntry, XMLTripleEntry* pParent);
    // The large properties' step of both passes (xmllargeprops.cpp): counted in the
    // preparation pass, written into the fragments in the writing pass. The text kinds
    // travel; the other kinds are not carried yet.
    void ExportLargeProperties();
    void WriteLargeProperties(XMLObjectEntry* pEntry);
    // The object's own large properties that travel, by type, in the file's order.
    // Layouts only with fMajor ("Export major large properties").
    static std::vector<int> LargePropertiesOf(JnObj* pObj, int fMajor = 1);
    // A panel's, report's or page's layout as the LargeProperty's DeviceDesign, through a
    // loaded copy; read back into the stored layout, saved in format 6 unless cancelled.
    int fWriteLayout(RyXmlElement lp, JnObj* pObj);
    int fReadLayout(RyXmlElement lp, JnObj* pObj, int iType);
    // A topic's Topic element under the parent: its body with references as names (the objects
    // they name into pRefs), its title and keywords. The single-property form neither looks at
    // cancelling nor asks for an own topic text.
    int WriteTopic(RyXmlElement parent, JnObj* pObj, JnContainer<JnObj>* pRefs, int fSingleProperty);
    // The Topic element of the large property into the topic, saved with names turned back
    // into references; false when an element or attribute is missing or the save fails.
    int ReadTopic(RyXmlElement lp, JnObj* pObj, int fSingleProperty);
    // A picture's file name, the file's bytes and the 32 by 32 bitmap of the picture in file
    // form, each as Base64; a file of 500,000 bytes or more is left out with 59963.
    int fWritePicture(RyXmlElement lp, JnObj* pObj);
    // The picture's file into the resource folder and the bitmap as the object's picture.
    int fReadPicture(RyXmlElement lp, JnObj* pObj, const std::string& strFull);
    // The import's: each imported object's LargeProperty elements read back into it.
    void ImportAllLargeProperties();
    // The preparation's count of the large properties the file holds, the last third of the
    // import's progress before the counts are confirmed.
    void PrepareLargePropertyImport();
    void ImportLargeProperties(XMLObjectEntry* pEntry);
    // One LargeProperty element into the entry's object; false when it was not imported.
    int fImportLargeProperty(RyXmlElement lp, XMLObjectEntry* pEntry, const std::string& strFull);
    void Collate();

    // ---- device designs (xmldesign.cpp) ----
    // Appends the element's DeviceDesignElement, and those of its user-visible children, to
    // the parent. The container, when given, receives the objects the elements stand for
    // and the objects their texts name. Without fAllValues only the element's own values
    // are written. False when an attribute could not be written.
    bool WriteDeviceDesignElement(RyXmlElement parent, JnPnlElem* pElem, JnContainer<JnObj>* pRefs, int fAllValues);
    // Merges the DeviceDesign element's first child into the layout's root, with the
    // application's batch-import answer raised meanwhile. False without an element or a
    // layout.
    int fImportDeviceDesign(RyXmlElement design, JnPanel* pPanel, int fNewLayout, int fSingleProperty);
    // Merges one DeviceDesignElement into the element: its states' values, then its children,
    // matched, made, ordered; base elements left in the consumed list are deleted.
    void ReadDeviceDesignElement(RyXmlElement node, JnPnlElem* pElem, std::vector<JnPnlElem*>& consumed, int fNewLayout,
                                 int fSingleProperty, int iDepth = 0);
    void ReadDesignState(RyXmlElement node, JnPnlElem* pElem, const char* pszMarker);
    // DeviceDesignElement levels below this are not read.
    static constexpr int kMaxDesignDepth = 256;

    // ---- one large property as a text of the model API (xmllptext.cpp) ----
    // The object's main large property: a plain text kind as its text, a layout as its
    // DeviceDesign element, a diagram as its Diagram element; 0 for another kind or a
    // failure.
    int fLargePropertyToText(JnQryObj* pQry, RyString& strText, int fFull);
    // The text read back into the object's main large property, an open editor of it closed
    // first; 0 for an empty text, another kind, a text that does not parse, an object that
    // may not be edited (59835) or a failed save.
    int fLargePropertyFromText(JnQryObj* pQry, RyString& strText);

    // ---- diagrams (xmldiagram.cpp) ----
    // The diagram object's stored diagram as a Diagram element under the parent, read through
    // the hidden data diagram window; the container, when given, receives the objects of its
    // nodes and the triples of its links. The single-property flag skips the cancel checks and
    // the question whether the object has a diagram of its own.
    int fExportDiagram(RyXmlElement parent, JnObj* pObj, JnContainer<JnObj>* pRefs, int fSingleProperty);
    int fExportDiagramLayer(RyXmlElement layers, int iLayer, JnWinDiagram* pWindow, JnContainer<JnObj>* pRefs);
    int fExportDiagramNode(RyXmlElement nodes, JnDiagramNode* pNode, JnContainer<JnObj>* pRefs);
    int fExportDiagramLink(RyXmlElement links, JnDiagramLink* pLink, JnContainer<JnObj>* pRefs);
    // In a whole-model export, a link's triple of a library model is written into the fragment
    // of the exported object at the root of its sources, which the model's own pass passed over.
    void WriteLibraryLinkTriple(JnTriple* pTriple);
    // The parent's first child, a Diagram, merged into the stored diagram: every node of
    // every layer first, then the links; saved only when nothing was reported.
    int fImportDiagram(RyXmlElement parent, JnObj* pObj, int fSingleProperty);
    int fImportDiagramLayer(RyXmlElement layer, int fFirstPass, JnWinDiagram* pWindow);
    int fImportDiagramNode(RyXmlElement element, int iLayer, JnDiagramNode* pParent, JnWinDiagram* pWindow,
                           int iDepth = 0);
    int fImportDiagramLink(RyXmlElement element, int iLayer, JnWinDiagram* pWindow);
    // The triple a link names, among the import's triples or the model's; null reported.
    JnTriple* pkDiagramTriple(const std::string& strName, const std::string& strId);
    // Node levels below this are not read.
    static constexpr int kMaxDiagramDepth = 256;

    // ---- attributes: escaping and line ends ----
    int fSetAttribute(RyXmlElement element, const char* pszName, std::string strValue, int fReport);
    // With fKeepLineEnds the value's line ends stay as they are; else line feeds read as CR LF.
    int fGetAttribute(RyXmlElement element, const char* pszName, std::string& strValue, int fReport,
                      int fKeepLineEnds = 0);
    int fIsElement(RyXmlElement node, const char* pszExpected, int fReport);
    static std::string EscapeValue(const std::string& strValue);
    static std::string UnescapeValue(const std::string& strValue, int fKeepLineEnds = 0);

    // ---- lookups ----
    XMLObjectEntry* pkFindEntry(JnObj* pObj) const;
    XMLTripleEntry* pkFindTripleEntry(JnTriple* pTriple, XMLObjectEntry* pObjEntry, XMLTripleEntry* pParent) const;
    // The pool's copy of the text; texts equal but for case share one copy, the first met.
    const char* pszPooledName(const char* pszText);
    // The pool's copy when the text is pooled, else null; nothing is added.
    const char* pszFindPooled(const char* pszText) const;
    // The object entries of the pooled name, of the named type (an unknown type name: of
    // no resolved type and that type text) and, given an ID, of that pooled ID, in list
    // order; how many.
    int iFindEntries(const char* pszName, const char* pszType, const char* pszId, std::vector<XMLObjectEntry*>& found);
    // The same of a type already resolved (the type text only for a type unknown, null).
    int iFindEntries(const char* pszName, JnObjType* pType, const char* pszType, const char* pszId,
                     std::vector<XMLObjectEntry*>& found);
    // The first object entry of that ID, without regard to case.
    XMLObjectEntry* pkFindEntryById(const char* pszId);
    // A triple of the file by its full name (and ID when one is given): 1 with its object
    // entry and the chain of entries from that object's triple down to it; 2 when two
    // match; 0 with the nearest object entry whose name and "/" begin the name.
    int iFindTriplePath(const char* pszName, const char* pszId, XMLObjectEntry*& pEntry,
                        std::vector<XMLTripleEntry*>& chain);
    // The object a reference names: the file's entry of it (imported now when pending),
    // else the model's; null with the failure logged.
    JnObj* pkResolveReference(const char* pszName, const char* pszType, const char* pszId);
    // Whether 59844 is silenced for the rest of the run; read once from the settings.
    static int fReferenceWarningFiltered();

    // ---- progress and status ----
    int fIsCancelled();
    int fPushStatus(const char* pszText);
    void ShowStatusBar(const char* pszText);
    void PushObjectStatus(XMLObjectEntry* pEntry);
    void ObjectDone(XMLObjectEntry* pEntry);
    int fConfirmCounts();
    CCancelXMLProgress* pkGetProgress() const { return m_pProgress.get(); }

    // ---- the file ----
    RyString pszChooseFile(int fExport, int fWholeModel);
    // The file the operation reads or writes, as the dialog gives it.
    void UseFile(const char* pszPath) { m_strFileName = pszPath ? pszPath : ""; }

    // ---- state a caller reads ----
    const JnNodeList<XMLObjectEntry>& rkGetObjects() const { return m_objects; }
    const JnNodeList<XMLLibraryEntry>& rkGetLibraries() const { return m_libraries; }
    const RyString& rkGetFileName() const { return m_strFileName; }
    int iGetObjectsCollected() const { return m_iObjectsCollected; }
    int iGetTriplesCollected() const { return m_iTriplesCollected; }
    int iGetObjectsProcessed() const { return m_iObjectsProcessed; }
    int iGetTriplesProcessed() const { return m_iTriplesProcessed; }
    int iGetEntityTraversal() const { return m_iEntityTraversal; }
    int iGetDuplicateMode() const { return m_iDuplicateMode; }
    // The fragment documents made so far (one is in memory at a time).
    int iGetFragmentsMade() const { return m_iFragmentsMade; }
    // The import's objects whose triples were taken as they stand.
    int iGetObjectsAsTheyStood() const { return m_iObjectsAsTheyStood; }

private:
    // Whether this is a partial export with "Export referenced objects" on.
    int fReferenced() const { return !m_fWholeModel && m_fExportReferenced; }
    // Runs the passes of an export over the objects the callback collects in the
    // preparation pass; false from the callback ends the export.
    template <class F> void RunExport(F fnCollect);
    // A triple target's chain of sources back to its root object: each link must be
    // exported; in the preparation pass the outermost triple is collected. The link
    // that fails, or null.
    JnObj* pkCheckTripleChain(JnTriple* pTarget);
    XMLObjectEntry* pkNewObjectEntry(JnObj* pObj, int iState, int fTraverse);
    XMLTripleEntry* pkNewTripleEntry(JnTriple* pTriple, XMLObjectEntry* pObjEntry, XMLTripleEntry* pParent);
    void CountProcessed(XMLTripleEntry* pEntry);
    void SetProgressFromCounts();
    // The export's one temporary file, beside the chosen one and named after it; empty when
    // none could be made.
    std::string MakeTemporary();
    // The document's bytes; false when it could not be saved.
    int fSaveDocument(RyXmlDocument& doc, std::string& strBytes);
    // Loads the bytes into the document; false with the parser's message.
    int fLoadDocument(RyXmlDocument& doc, const std::string& strBytes, std::string& strWhy);
    // The object of the entry's type and name in the model, in the scope (any scope
    // without one): of several, the one of the entry's ID, else the first.
    JnObj* pkFindInModel(const char* pszName, JnObjType* pType, JnObj* pScope, int fAnyScope, const char* pszId,
                         int fLibrary);
    // The entry's triple entries (and nested ones) that match the name and ID.
    void MatchTriplePath(XMLTripleEntry* pTriple, const char* pszName, const char* pszId,
                         std::vector<XMLTripleEntry*>& path, std::vector<XMLTripleEntry*>& match, int& iMatches);
    void IndexEntry(XMLObjectEntry* pEntry);
    // The header, its libraries and comments, and the details dialog; false ends the import.
    int fReadHeader();
    // The closing line: what was imported, and apart what failed (then a warning).
    void LogImportCounts();
    const char* pszTitle() const;

    // The fields, in their order.
    std::unique_ptr<RyXmlDocument> m_pHeader;
    RyXmlElement m_model;
    RyXmlElement m_librariesElement;
    RyXmlElement m_commentsElement;
    // The import's header: the file's bytes outside Objects.
    std::string m_strHeader;
    JnNodeList<XMLObjectEntry> m_objects;
    JnNodeList<XMLLibraryEntry> m_libraries;
    int m_iDuplicateMode = 3;
    int m_iEntityTraversal = kTraverseAll;
    int m_fExportMajorLps = 1;
    int m_fExportReferenced = 1;
    int m_fBypassConfirmation = 1;
    int m_fWholeModel = 0;
    RyString m_strFileName;
    RyString m_strComments;
    int m_iObjectsCollected = 0;
    int m_iTriplesCollected = 0;
    int m_iLpsCollected = 0;
    int m_iObjectsProcessed = 0;
    int m_iTriplesProcessed = 0;
    int m_iLpsProcessed = 0;
    std::unique_ptr<CCancelXMLProgress> m_pProgress;
    int m_fPreparationPass = 1;
    int m_fExport = 1;
    Window* m_pOwner;
    LocalMdlStats m_stats;
    // The pool of names: one copy of each text, equal texts but for case sharing it; a
    // set whose table grows with it, so that a lookup stays one probe at any size.
    struct PoolHash {
        size_t operator()(const std::string& s) const;
    };
    struct PoolEqual {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::unordered_set<std::string, PoolHash, PoolEqual> m_pool;

    // Beside the lists: the entries by object, by triple and by alias, so that every
    // lookup is one probe.
    std::unordered_map<JnObj*, XMLObjectEntry*> m_byObject;
    std::unordered_map<JnTriple*, XMLTripleEntry*> m_byTriple;
    std::unordered_map<int, XMLLibraryEntry*> m_byAlias;
    // The import's: the entries by pooled name and by pooled ID.
    std::unordered_map<const char*, std::vector<XMLObjectEntry*>> m_byName;
    std::unordered_map<const char*, XMLObjectEntry*> m_byId;
    // The chosen file while the fragmenter reads it.
    std::FILE* m_pInput = nullptr;
    int64_t m_lInputLength = 0;
    int64_t m_lInputPos = 0;
    RyFileSystem* m_pFs;
    // The file the export is written into, renamed over the chosen file at the end.
    std::string m_strOutTemp;
    std::vector<std::string> m_temporaries;
    int m_iFragmentsMade = 0;
    int m_iObjectsAsTheyStood = 0;
    // The import's large properties imported and refused, for its closing line.
    int m_iLpsImported = 0;
    int m_iLpsFailed = 0;
    // While a diagram is read: its type and its shown nodes by their ID.
    JnDiagramType* m_pDiagramType = nullptr;
    std::unordered_map<int, JnDiagramNode*> m_diagramNodes;
    // The entries whose large properties the import has read (or is reading).
    std::unordered_set<XMLObjectEntry*> m_lpsImported;
    std::unordered_map<JnObj*, XMLObjectEntry*> m_lpEntries;
};

// Closes an editor open on the object's large property of that type: the data diagram
// editor of a diagram, the designer (the panel object's menu id) of a layout.
void CloseLargePropertyEditor(JnObj* pObj, int iType);

// A file's bytes; false when it cannot be opened.
bool fXmlReadFileBytes(const std::string& strPath, std::string& strBytes);
// Where a file that the model file carries is written: its bare name (the last part of the
// value, after either slash) in the model's first resource folder; empty for no name.
std::string XmlResourceFilePath(const std::string& strValue);
// Writes the bytes as a new file, whole or not at all; an existing file is kept, and the
// answer is whether it holds the same bytes.
int fXmlWriteNewFile(const std::string& strPath, const std::string& strBytes);

// The link attachment names: codes 0 to 7; false for another code or an unknown name.
bool fGetAttachmentName(int iCode, std::string& strName);
bool fGetAttachmentCode(int16_t& iCode, const char* pszName);
