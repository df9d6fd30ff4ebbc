// Action diagrams as text: the writer of a function's diagram in the interchange and the
// listing form, the importer that reads such a document back statement by statement through
// the statement entry of a hidden editor window, with the bindings of its calls, and the
// library's export and import entry points. The lines and records are described in
// docs/diagram-text.md.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class JnObj;
class JnFileDesc;
class JnADBlock;
class JnADBind;
class JnWinActionDiagram;
class JnADTextItem;
class JnADToken;
class RyVariableStore;
struct JnADOverride;

// The longest line the reader takes; a longer one is read as several lines.
inline constexpr int kADTextMaxLine = 32752;
// The byte that begins a block line and the one of an override header.
inline constexpr char kADTextBlockMark = static_cast<char>(0xAA);
inline constexpr char kADTextOverrideMark = static_cast<char>(0xA6);
// What follows the last line of a comment of several lines.
inline constexpr const char* kADTextStamp = "31.03.95 11:54:32";

// Writes one function's diagram as text, line by line into its buffer.
class JnADTextExporter : public JnClassCount {
public:
    // fListing: the listing form (no surrogates, every child); fClipboard: inherited children
    // are written too.
    JnADTextExporter(JnObj* pFunction, int fListing, JnContainer<JnObj>* pReferences = nullptr);
    JnADTextExporter(const JnADTextExporter&) = delete;
    JnADTextExporter& operator=(const JnADTextExporter&) = delete;
    ~JnADTextExporter();

    // The function's diagram, loaded with messages suspended; 0 without a root (nothing is
    // written then, not even the end line).
    int fWriteFunction();
    // One block and what it holds at the depth (1 for the top level).
    void WriteBlock(JnADBlock* pBlock, int iDepth);
    void WriteEndLine() { m_strText += "@@\r\n"; }
    // The first block that is not a comment writes the name in place of its text.
    void SetRootName(const char* pszName) { m_strRootName = pszName ? pszName : ""; }
    void SetClipboard(int fClipboard) { m_fClipboard = fClipboard; }
    const std::string& rkText() const { return m_strText; }
    // The text into the file; 0 when a write failed.
    int fWriteTo(JnFileDesc& file) const;

private:
    void WriteCallGroups(JnADBlock* pBlock, int iDepth);
    void WriteGroup(JnObj* pCalled, JnContainer<JnADBind>* pBindings, JnADBlock* pCall, int iDepth);
    void WriteObject(const char* pszTag, JnObj* pObj, int fListing);
    void WriteContinuation(const char* pszText);

    JnObj* m_pFunction;
    int m_fListing;
    int m_fClipboard = 0;
    JnContainer<JnObj>* m_pReferences;
    std::string m_strText;
    std::string m_strRootName;
    int m_nWritten = 0;
};

// One binding read from a call group, waiting for the call it belongs to.
struct JnADImportBinding {
    std::string strTo;
    std::string strFrom;
    JnObj* pToObject = nullptr;
    JnObj* pFromObject = nullptr;
    // "|5"/"|6" pairs and "|8"/"|9" pairs: the variable's name and the object.
    std::vector<std::pair<std::string, JnObj*>> fromQualifiers;
    std::vector<std::pair<std::string, JnObj*>> callQualifiers;
    JnObj* pCalled = nullptr;
    int fGroupStart = 0;
    JnADBlock* pBound = nullptr;
};

// Reads a document into a function's diagram through a hidden editor window opened for
// import.
class JnADTextImporter : public JnClassCount {
public:
    explicit JnADTextImporter(JnObj* pFunction);
    JnADTextImporter(const JnADTextImporter&) = delete;
    JnADTextImporter& operator=(const JnADTextImporter&) = delete;
    ~JnADTextImporter();

    // Imports the document from the file's position; with fReplace the function's own
    // blocks are deleted first. fAsk: an open editor with unsaved changes asks first (Cancel
    // ends the import with 0); otherwise its changes are discarded.
    int ImportFile(JnFileDesc& file, int fReplace, int fAsk = 0);
    // The same from the bytes of a document.
    int ImportText(const std::string& strText, int fReplace, int fAsk = 0);
    // Whether the text holds a statement line and, after it, the end line "@@" before any NUL.
    static int fIsWholeDiagram(const std::string& strText);
    // While an old diagram is upgraded its unresolved bindings are reported and marked as
    // upgrade errors, not as import errors.
    void SetUpgrade(int f) { m_fUpgrade = f; }
    // Pastes the blocks of a document into an open editor at its current block and insert
    // mode, each after the one before; the blocks made go into pPasted. Unless fNoResolve the
    // calls are bound and the placeholders tried again. The paste is one undo step.
    int PasteText(const std::string& strText, JnWinActionDiagram* pWindow, JnContainer<JnADBlock>* pPasted,
                  int fNoResolve);

    // ---- the reader's parts, on the lines of the document ----
    // Reads the records of one call group from the current line; 1 with the block line
    // current, 0 on failure.
    int ReadBindingGroup();
    // Reads a block whose first line is current, under the parent (null at the top level);
    // the block, the parent on failure, or null.
    JnADBlock* ReadBlock(JnADBlock* pParent);

    void RegisterCall(JnADBlock* pCall);
    void RegisterInstruction(JnADBlock* pInstruction);
    void RegisterEmbeddedCalls(JnADBlock* pBlock);
    void ApplyBindings(JnADBlock* pCall);
    // Reads the override header that is current and the block after it; the pending override,
    // or null when it was dropped.
    JnADOverride* ReadOverride();
    // Gives each pending override an inherited statement of the diagram, or drops it.
    void MatchOverrides();

private:
    // The lines of the document up to its end line, comment lines left out.
    void SplitLines(const std::string& strText);
    const char* pszLine() const { return m_iLine < m_lines.size() ? m_lines[m_iLine].c_str() : nullptr; }
    // The line after its leading tabs.
    static const char* pszAfterTabs(const char* psz);
    static int iDepthOf(const char* pszLine);
    // Whether a block line of the document is nested deeper than the reader goes
    // (kADMaxNesting levels below the function block).
    int fIsTooDeep() const;
    JnADBlock* ParseStatement(const char* pszText, JnADBlock* pParent);
    // The sequence that stands for a statement that did not read: its narrative the mark and
    // the whole text, made as it is (never parsed, so that no part of the text is lost); the
    // last child of the parent, else after the block, else at the window's insertion point.
    JnADBlock* pkNewPlaceholder(const std::string& strText, JnADBlock* pParent, JnADBlock* pAfter);
    void ApplyContinuationLines(JnADBlock* pBlock, std::vector<std::string>& lines);
    void ReplaceBlock(JnADBlock* pOld, JnADBlock* pNew);
    // Over the whole diagram, or over the blocks of the scope.
    void ResolvePending(const std::vector<JnADBlock*>* pScope = nullptr);
    void CheckImportedTree(JnADBlock* pBlock);
    int fDiscardOwnBlocks();
    // An open editor of the function lets its diagram go (asked first with fAsk when it holds
    // changes); 0 when the user kept it. The editor, or null, is answered for its reload.
    int fOpenEditorAllows(int fAsk, JnWinActionDiagram*& rpOpen);
    JnObj* pobjReadObject(const char* pszFields);
    void AddPending(JnADImportBinding* pBinding);
    // The qualifier chain of a binding's records: qualifier tokens with their objects, the last a
    // token of the variable its name finds in the store; null when that variable is missing.
    JnADToken* BuildChain(const std::vector<std::pair<std::string, JnObj*>>& entries, RyVariableStore* pStore,
                          JnADBlock* pBlock);
    void ForgetBound(JnADBlock* pCall, std::vector<JnADImportBinding*>& out);

    JnObj* m_pFunction;
    // The hidden window of an import, or the editor pasted into.
    std::unique_ptr<JnWinActionDiagram> m_pOwnedWindow;
    JnWinActionDiagram* m_pWindow = nullptr;
    int m_fPaste = 0;
    int m_fUpgrade = 0;
    JnADBlock* m_pOwnRoot = nullptr;
    std::vector<std::string> m_lines;
    size_t m_iLine = 0;
    int m_fBindingsRead = 0;
    // The pending bindings in document order, and those not yet bound by called object.
    std::vector<std::unique_ptr<JnADImportBinding>> m_pending;
    std::unordered_map<JnObj*, std::vector<JnADImportBinding*>> m_unboundByCalled;
    std::unordered_map<JnADBlock*, std::vector<JnADImportBinding*>> m_boundByCall;
    std::vector<JnADBlock*> m_topLevel;
    // The narratives of statements that wait as placeholders, set when they parse.
    std::unordered_map<JnADBlock*, std::string> m_placeholderNarratives;
    int m_fReadingOverride = 0;
    // Overrides read, their blocks owned, until they are matched.
    std::vector<JnADOverride*> m_overrides;
    // Own overrides of the inherited statements go before a replacing import.
    void DropOwnOverrides();
};

// ---- the library's entry points ----
// Writes the function's diagram in the listing form as "<surrogate in hex>.TXT" into the
// folder, whole or not at all: 1 when written, 0 when the write failed (logged), -1 for a
// function from a library or not stored, which has none to write.
int RYCallFullADExport(JnObj* pFunction, int fWrite, char* pszFolder, bool fQuiet);
void RYExportFunction(JnObj* pFunction);
// The translation list of the sequences, edit points and subroutines in the default text file:
// written with fWrite, else read back and stored.
void RYTranslateAD(JnObj* pFunction, int fWrite);
RyString XMLExportAD(JnObj* pFunction, JnContainer<JnObj>* pReferences, bool fInherited);
JnADBlock* JNImportAD(JnObj* pFunction, char* pszFile, int, JnADBlock*);
void RYImportFunction(JnObj* pFunction);
void XMLImportAD(JnObj* pFunction, RyString strText, bool fReplace);
// The library-wide import flag.
int fADImporting();
// The default text file of a function: the open model's folder, the surrogate in hex, TXT.
std::string ADDefaultTextFile(JnObj* pFunction);

// ---- the block clipboard ----
// Copy (or cut) of the window's selected lines; a plain copy answers 0, a cut 1 when a block
// was cut.
int JnADCopySelection(JnWinActionDiagram* pWindow, int fCut);
// The blocks of the lines, each once with what it holds, onto the clipboard; a cut marks them
// deleted as one undo step and leaves *ppCurrent at the block before the first.
int JnADCopyBlocks(JnWinActionDiagram* pWindow, std::vector<JnADTextItem*> lines, JnADBlock** ppCurrent, int fCut);
// The clipboard's blocks at the window's current block and insert mode.
int JnADPasteIntoEditor(JnWinActionDiagram* pWindow, JnContainer<JnADBlock>* pPasted, int, int fNoResolve,
                        JnADBlock* pTarget);
int JnADPasteBlocks(JnWinActionDiagram* pWindow, JnObj* pFunction, JnADBlock* pRoot, JnContainer<JnADBlock>* pPasted,
                    int fNoResolve, JnADBlock* pTarget);
