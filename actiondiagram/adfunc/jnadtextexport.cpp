// The writer of action diagram text and the export entry points.
#include "actiondiagram/adfunc/jnadtextio.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/adtextio.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylog.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr const char* kSource = "Src\\Adfunc\\Adexport";

// The reference's name as records carry it, "<none>" when missing.
std::string NameOf(JnObj* pObj)
{
    char sz[JnObj::kNameBufLen] = "";
    const char* psz = pObj ? pObj->pszName(sz, JN_NAME_TYPE, nullptr, sizeof sz) : nullptr;
    return psz && *psz ? std::string(psz) : std::string("<none>");
}

std::string VariableName(RyVariable* pVar, int fFull)
{
    if (!pVar) return "<none>";
    const char* psz = fFull ? pVar->pszFullName(0, 0, 0, 0) : pVar->pszName();
    return psz && *psz ? std::string(psz) : std::string("<none>");
}

std::string Hex(LONG l)
{
    // The cast to 32 bits limits the text to eight digits: 255 gives "ff" and -1 gives "ffffffff".
    char sz[16];
    std::snprintf(sz, sizeof sz, "%x", static_cast<uint32_t>(l));
    return sz;
}

// The statement text of the block, at most the longest line.
std::string StatementText(JnADBlock* pBlock)
{
    std::vector<char> buffer(kADTextMaxLine + 1, '\0');
    const char* psz = pBlock->pszGetStatementText(buffer.data(), kADTextMaxLine + 1);
    return psz ? std::string(psz) : std::string();
}

// The lines of a text split at its line breaks (CR LF, or a lone LF or CR).
std::vector<std::string> SplitBreaks(const char* psz)
{
    // Starts with one empty line, so the result has a front even for null. "a\r\nb" gives two
    // lines, and "a\n" gives "a" and an empty one.
    std::vector<std::string> lines(1);
    for (; psz && *psz; ++psz) {
        if (*psz == '\r' || *psz == '\n') {
            // Steps over the LF of a CR LF pair, which would otherwise count as a second break.
            if (*psz == '\r' && psz[1] == '\n') ++psz;
            lines.emplace_back();
        } else {
            lines.back() += *psz;
        }
    }
    return lines;
}

// A call names its function without the scope the display shows, as the statement entry
// reads it back.
std::string CallText(JnADFunctionCall* pCall, const std::string& strText)
{
    JnObj* pCalled = pCall->pobjGetBaseCalled();
    // A call with a qualifier keeps its text, as does one without a base function.
    if (!pCalled || pCall->pGetQualifierToken()) return strText;
    char szPlain[JnObj::kNameBufLen] = "";
    const char* pszPlain = pCalled->pszName(szPlain, JN_NAME_NO_SCOPE, nullptr, sizeof szPlain);
    const size_t nPlain = pszPlain ? std::strlen(pszPlain) : 0;
    const size_t iBlank = strText.find(' ');
    // A call whose called function is not yet worked out (an override marker read from the
    // store) renders its keyword alone: it names its base called function.
    const int fKeywordOnly = iBlank != std::string::npos && iBlank + 1 == strText.size();
    if (!nPlain || iBlank == std::string::npos ||
        (!fKeywordOnly && (strText.size() < nPlain || strText.compare(strText.size() - nPlain, nPlain, pszPlain) != 0)))
        return strText;
    // Keeps the keyword with its blank and replaces the rest: "Call Server.Fn" with the plain name
    // "Fn" becomes "Call Fn", and so does "Call " alone. A text that does not end in the plain
    // name was returned unchanged above.
    return strText.substr(0, iBlank + 1) + pszPlain;
}

int fIsPointKind(int eKind) { return eKind == BLK_EXITPOINT || eKind == BLK_PREPOINT || eKind == BLK_POSTPOINT; }
} // namespace

JnADTextExporter::JnADTextExporter(JnObj* pFunction, int fListing, JnContainer<JnObj>* pReferences)
    : m_pFunction(pFunction), m_fListing(fListing), m_pReferences(pReferences)
{
}

JnADTextExporter::~JnADTextExporter() = default;

void JnADTextExporter::WriteObject(const char* pszTag, JnObj* pObj, int fListing)
{
    const int iType = pObj ? pObj->iGetTypeId() : 0;
    const LONG sur = pObj ? pObj->surGetSurrogate() : 0;
    m_strText += pszTag;
    m_strText += " " + std::to_string(iType) + " ";
    m_strText += fListing ? std::string(pszTag[1] == '0' ? " " : "") : Hex(sur) + " ";
    m_strText += NameOf(pObj) + "\r\n";
}

void JnADTextExporter::WriteContinuation(const char* pszText)
{
    // After one tab, which the reader takes off, so that no line of the text is read as a
    // comment, end or record line.
    for (const std::string& str : SplitBreaks(pszText)) m_strText += "\t" + str + "\r\n";
}

void JnADTextExporter::WriteGroup(JnObj* pCalled, JnContainer<JnADBind>* pBindings, JnADBlock* pCall, int iDepth)
{
    // The group is indented by iDepth tabs, one more than the line of the block it belongs to.
    const std::string strTabs(static_cast<size_t>(iDepth), '\t');
    // "|0" is held back until the first stored binding, so it appears once at the head of the
    // group; a count still at 0 after the loop means it has to be written there.
    int nWritten = 0;
    auto* pCallBlock = dynamic_cast<JnADFunctionCall*>(pCall);
    JnADToken* pCallQualifier = pCallBlock ? pCallBlock->pGetQualifierToken() : nullptr;
    const int fFunction = pCalled && pCalled->pkGetObjType() == pk_TYPE_Function;
    if (pBindings)
        for (JnADBind* pBind : *pBindings) {
            if (!pBind || !pBind->fIsStored()) continue;
            if (!nWritten) {
                m_strText += strTabs;
                WriteObject("|0", pCalled, m_fListing);
            }
            ++nWritten;
            JnADToken& to = pBind->rParameter();
            JnADToken& from = pBind->rArgument();
            RyVariable* pTo = fFunction ? to.pkGetVar() : nullptr;
            m_strText += strTabs + "|1 " + VariableName(pTo, 0) + "\r\n";
            m_strText += strTabs;
            WriteObject("|2", to.pobjGetObject(), m_fListing);
            m_strText += strTabs + "|3 " + VariableName(from.pkGetVar(), 1) + "\r\n";
            m_strText += strTabs;
            WriteObject("|4", from.pobjGetObject(), m_fListing);
            // The qualifiers form a chain, and each link adds a pair of "|5" and "|6" records,
            // from the argument outwards.
            for (JnADToken* q = from.pkGetQualifier(); q; q = q->pkGetQualifier()) {
                m_strText += strTabs + "|5 " + VariableName(q->pkGetVar(), 1) + "\r\n";
                m_strText += strTabs;
                WriteObject("|6", q->pobjGetObject(), m_fListing);
            }
            // The called object and the call's own qualifiers are repeated for every binding, so
            // each binding's records are complete in themselves.
            m_strText += strTabs;
            WriteObject("|7", pCalled, m_fListing);
            for (JnADToken* q = pCallQualifier; q; q = q->pkGetQualifier()) {
                m_strText += strTabs + "|8 " + VariableName(q->pkGetVar(), 1) + "\r\n";
                m_strText += strTabs;
                WriteObject("|9", q->pobjGetObject(), m_fListing);
            }
            std::string strText = pBind->pszGetText() ? pBind->pszGetText() : "";
            if (pTo && to.pobjGetObject() && !fFunction) {
                const size_t at = strText.find('<');
                if (at != std::string::npos && at > 1) strText = strText.substr(at);
            }
            m_strText += strTabs + "// " + strText + "\r\n";
        }
    if (nWritten) return;
    // Without stored bindings the group still names what is called, so that the reader cannot
    // hand a later call's group of the same function to this one.
    m_strText += strTabs;
    if (pCalled)
        WriteObject("|0", pCalled, m_fListing);
    else
        m_strText += "|0\r\n";
}

void JnADTextExporter::WriteCallGroups(JnADBlock* pBlock, int iDepth)
{
    switch (pBlock->eGetKind()) {
    case BLK_FUNCTIONCALL: {
        auto* pCall = static_cast<JnADFunctionCall*>(pBlock);
        // The object actually called wins when it is set and differs from the base; in all other
        // cases the base function names the group.
        JnObj* pCalled = pCall->pobjGetCalled() && pCall->pobjGetCalled() != pCall->pobjGetBaseCalled()
                             ? pCall->pobjGetCalled()
                             : pCall->pobjGetBaseCalled();
        if (pCalled) WriteGroup(pCalled, pCall->pkGetBinding(0, 0), pBlock, iDepth);
        break;
    }
    case BLK_ASSIGNMENT:
    case BLK_WHILE:
    case BLK_CONDITION: {
        // Conditions, loops and assignments can contain calls in their expressions. Each gets its
        // own group, in the order in which GetCalls returns them.
        std::vector<RyCallReference> calls;
        pBlock->GetCalls(calls, 0);
        for (const RyCallReference& call : calls) {
            auto* pCall = dynamic_cast<JnADFunctionCall*>(call.pCall);
            // The block itself may be among the results and must not get a group here.
            if (!pCall || pCall == pBlock) continue;
            JnObj* pCalled = pCall->pobjGetCalled() && pCall->pobjGetCalled() != pCall->pobjGetBaseCalled()
                                 ? pCall->pobjGetCalled()
                                 : pCall->pobjGetBaseCalled();
            if (pCalled) WriteGroup(pCalled, pCall->pkGetBinding(0, 0), pCall, iDepth);
        }
        break;
    }
    case BLK_INSTRUCTION: {
        auto* pInstruction = static_cast<JnADInstruction*>(pBlock);
        JnObj* pCalled = pInstruction->pobjGetBoundObject();
        // An instruction bound to nothing has no group at all.
        if (!pCalled) break;
        JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0);
        RY_ASSERT_AT(pOperation, 130, break);
        if (!pInstruction->pobjGetOperationObject()) {
            // A message or source code instruction: its group names what it calls even without
            // bindings, so that the reader hands every group to its own instruction.
            int fBound = 0;
            for (JnADBind* pBind : pOperation->rkGetBindings())
                if (pBind && pBind->fIsStored()) fBound = 1;
            if (!fBound) {
                m_strText += std::string(static_cast<size_t>(iDepth), '\t');
                WriteObject("|0", pCalled, m_fListing);
                break;
            }
        }
        WriteGroup(pCalled, &pOperation->rkGetBindings(), pBlock, iDepth);
        break;
    }
    default: break;
    }
}

void JnADTextExporter::WriteBlock(JnADBlock* pBlock, int iDepth)
{
    // Deleted and invalid blocks are dropped together with everything below them, since the
    // recursion starts further down.
    if (!pBlock || !pBlock->fIsOk() || pBlock->fIsDeleted()) return;
    if (pBlock->rpkAnchor() && !pBlock->rpkAnchor()->fIsOk()) return;
    const BlockType eKind = pBlock->eGetKind();
    // A comment below a call instruction gets no line of its own.
    if (eKind == BLK_COMMENT && pBlock->rpkParent() && pBlock->rpkParent()->fIsCallInstruction()) return;
    if (m_pReferences) pBlock->GetReferencedObjects(*m_pReferences);

    int fChildren = 1;
    if (!m_fListing) {
        // A text meant to be read back gives a call without the blocks under it. A point shows its
        // children only when it is the top of the written tree, which is why fWriteFunction passes
        // points in with depth 1.
        if (eKind == BLK_FUNCTIONCALL) fChildren = 0;
        if (fIsPointKind(eKind) && iDepth != 1) fChildren = 0;
    }
    // The groups must stand before the block's own line, so a reader has the bindings at hand when
    // it meets the statement.
    WriteCallGroups(pBlock, iDepth);

    // The depth must be at least 1: a smaller one would turn into a huge unsigned count. A block
    // at depth 3 gets two tabs, the mark, the sign and "3 ".
    m_strText += std::string(static_cast<size_t>(iDepth - 1), '\t');
    m_strText += kADTextBlockMark;
    // The sign tells a block that is commented out, '-', from an active one, '+'.
    m_strText += pBlock->fIsRem() ? '-' : '+';
    m_strText += std::to_string(iDepth) + " ";
    std::string strText;
    if (eKind == BLK_COMMENT) {
        RyString str;
        static_cast<JnADComment*>(pBlock)->GetDisplayText(str);
        std::vector<std::string> lines = SplitBreaks(str.c_str());
        m_strText += lines.front();
        // The first line follows the block header; the others stand on lines of their own after
        // one tab. The stamp marks the end of such a text, so a comment of one line goes without
        // it.
        if (lines.size() > 1) {
            m_strText += "\r\n";
            for (size_t i = 1; i < lines.size(); ++i) {
                m_strText += "\t" + lines[i];
                if (i + 1 < lines.size()) m_strText += "\r\n";
            }
            m_strText += kADTextStamp;
        }
    } else {
        // The root name replaces the text of the first block that is not a comment, since comments
        // do not raise m_nWritten.
        if (!m_strRootName.empty() && m_nWritten == 0)
            strText = m_strRootName;
        else if (eKind == BLK_FUNCTION)
            strText = RyResText(kTxtADTextFunction);
        else
            strText = StatementText(pBlock);
        // A listing keeps the scope in the call's text; only the form to be read back drops it.
        if (eKind == BLK_FUNCTIONCALL && !m_fListing)
            strText = CallText(static_cast<JnADFunctionCall*>(pBlock), strText);
        m_strText += strText;
        const char* pszNarrative = pBlock->pszGetNarrative();
        if (pszNarrative && *pszNarrative) {
            m_strText += "\r\n";
            WriteContinuation(pszNarrative);
            // Takes off the CR LF that WriteContinuation puts after its last line, because the end
            // of the block line is added below for all cases.
            m_strText.resize(m_strText.size() - 2);
        }
        ++m_nWritten;
    }
    m_strText += "\r\n";

    if (!fChildren) return;
    // An export leaves inherited children out, while the clipboard and a listing show them. The
    // test is on the children only, so an inherited block passed in directly is still written.
    for (JnADBlock* pChild : pBlock->rkGetChildren())
        if (m_fClipboard || m_fListing || !pChild->fIsInherited()) WriteBlock(pChild, iDepth + 1);
}

int JnADTextExporter::fWriteFunction()
{
    JnADMemStr diagram;
    JnContainer<JnADBlock> handed;
    {
        // Messages are held back just while the diagram is built; the scope ends before anything
        // is written.
        JnMessagesSuspended quiet;
        diagram.Init(m_pFunction, nullptr, &handed, nullptr);
        diagram.BuildStructure(0);
    }
    JnADBlock* pRoot = diagram.pkGetRootBlock();
    if (!pRoot) return 0;
    // With an inherited root an export carries only what the function adds itself. A listing takes
    // the other branch and writes the whole tree.
    if (!m_fListing && pRoot->fIsInherited()) {
        // The function's own trees in the inherited points, then its overrides.
        JnContainer<JnADBlock> points;
        pRoot->FindAllComponents(points, BLK_ANYPOINT, 1);
        for (JnADBlock* pPoint : points) {
            // One valid child of the function's own is enough to write the point; WriteBlock then
            // filters out the inherited ones beside it.
            int fOwn = 0;
            for (JnADBlock* pChild : pPoint->rkGetChildren())
                if (pChild->fIsOk() && !pChild->fIsInherited()) fOwn = 1;
            if (fOwn) WriteBlock(pPoint, 1);
        }
        for (JnADBlock* pTree : diagram.rkGetAddedTrees()) WriteBlock(pTree, 1);
        std::vector<JnADOverride*> overrides;
        JnContainer<JnADBlock> all;
        pRoot->FindAllComponents(all, BLK_ANYKIND, 0);
        for (JnADBlock* pBlock : all)
            for (JnADOverride* pEntry : pBlock->rkGetOverrides()) {
                // Ends at the first entry that does not belong to the function of its block;
                // entries behind it in the same list are not looked at.
                if (!pEntry->pBlock || pEntry->pFunction != pEntry->pBlock->rpobjFunction()) break;
                overrides.push_back(pEntry);
            }
        // The overrides held by the diagram itself follow those found on the blocks, and both go
        // through the same loop below.
        for (JnADOverride* pEntry : diagram.rkGetOverrides()) overrides.push_back(pEntry);
        for (JnADOverride* pEntry : overrides) {
            JnObj* pOrigin = reinterpret_cast<JnObj*>(pEntry->pOrigin);
            // The override line identifies its origin by type and surrogate, so an entry without a
            // stored origin cannot be written.
            if (!pEntry->pBlock || !pEntry->pBlock->fIsOk() || !pOrigin || !pOrigin->fIsStored()) continue;
            char sz[JnObj::kNameBufLen + 64];
            // For an override of type 12, surrogate 255 and local number 7 the line is the mark
            // followed by "1 12 ff 7 NAME". The 64 extra bytes leave room for the numbers and
            // blanks beside the name.
            std::snprintf(sz, sizeof sz, "%c %d %d %x %d %s\r\n", kADTextOverrideMark, pEntry->fOverride ? 1 : 0,
                          pOrigin->iGetTypeId(), static_cast<uint32_t>(pOrigin->surGetSurrogate()),
                          static_cast<int>(pEntry->pBlock->rsurLocalSur()), NameOf(pOrigin).c_str());
            m_strText += sz;
            // The overriding block follows its line directly, as a tree of its own at depth 1.
            WriteBlock(pEntry->pBlock, 1);
        }
    } else {
        WriteBlock(pRoot, 1);
    }
    WriteEndLine();
    return 1;
}

int JnADTextExporter::fWriteTo(JnFileDesc& file) const
{
    if (!file.fIsOpen()) return 0;
    // An empty text counts as written, without a call to the file.
    if (m_strText.empty()) return 1;
    return file.fWrite(m_strText.data(), static_cast<int>(m_strText.size()));
}

// ---- the entry points ----

std::string ADDefaultTextFile(JnObj* pFunction)
{
    std::string strFolder;
    if (JnLocalMdl* pModel = JnAppLocalMdl()) {
        strFolder = pModel->ModelPath();
        const size_t at = strFolder.find_last_of("/\\");
        // Keeps the folder with its separator: "/models/app.mdl" and surrogate 255 give
        // "/models/ff.TXT". A path without a separator gives a bare file name.
        strFolder = at == std::string::npos ? std::string() : strFolder.substr(0, at + 1);
    }
    return strFolder + (pFunction ? Hex(pFunction->surGetSurrogate()) : std::string("0")) + ".TXT";
}

namespace {
// Writes the exporter's text into the file at the path; a file that does not open or a
// write that fails is reported with the file's name.
// Whole or not at all: a failed write leaves the file as it was. 0 when it failed (logged).
int fWriteFile(JnObj* pFunction, const JnADTextExporter& exporter, const std::string& strPath)
{
    RyReplacingWriter writer(strPath.c_str());
    const std::string& strText = exporter.rkText();
    // The commit is reached only after a complete write, since the tests stop at the first
    // failure.
    if (writer.fOpened() && writer.fWrite(strText.data(), strText.size()) && writer.fCommit()) return 1;
    fADErrorLog(pFunction, nullptr, kMsgADTextExportFailed, strPath.c_str());
    return 0;
}

// The chosen file of the text file dialog, or "" when none was chosen.
std::string AskFile(JnObj* pFunction, int fSave)
{
    std::string strInitial = ADDefaultTextFile(pFunction);
    std::string strTitle = RyResText(fSave ? kTxtADTextExportTitle : kTxtADTextImportTitle);
    // The two globals point into the local strings, so the strings must outlive the dialog and the
    // pointers are cleared before the function returns.
    pszJNDialogIniFile = strInitial.data();
    pszJNDialogTitle = strTitle.data();
    std::string strChosen;
    {
        JnFileDialog dialog(static_cast<Window*>(JnAppMainFrame()), RyResText(kTxtADTextFilter), fSave, !fSave,
                            strTitle.c_str(), nullptr);
        // The name is copied out while the dialog still exists; it is destroyed at the end of this
        // scope.
        if (dialog.Result() == 1) strChosen = dialog.GetFileName();
    }
    pszJNDialogIniFile = nullptr;
    pszJNDialogTitle = nullptr;
    return strChosen;
}
} // namespace

int RYCallFullADExport(JnObj* pFunction, int fWrite, char* pszFolder, bool fQuiet)
{
    RY_ASSERT_AT(pFunction, 140, return 0);
    // Returns -1 for a function that is not exported at all, as opposed to 0 for a write that
    // failed.
    if (pFunction->fIsFromLibrary() || !pFunction->fIsStored()) return -1;
    if (!fQuiet) Progressf("%s", "");
    std::string strPath = pszFolder ? pszFolder : "";
    // Adds a separator only to a folder that lacks one; an empty folder gives a name relative to
    // the current directory.
    if (!strPath.empty() && strPath.back() != '/' && strPath.back() != '\\') strPath += '/';
    strPath += Hex(pFunction->surGetSurrogate()) + ".TXT";
    // Read mode opens the file without writing into it.
    if (!fWrite) {
        JnFileDesc file;
        if (file.fOpen(strPath.c_str(), "rb")) file.Close();
        return 1;
    }
    // Listing mode: inherited parts are included and the records carry no surrogates.
    JnADTextExporter exporter(pFunction, 1);
    char sz[JnObj::kNameBufLen] = "";
    const char* pszFull = pFunction->pszGetFullName(sz, sizeof sz);
    // Must be set before fWriteFunction, which uses it for the first block.
    exporter.SetRootName(pszFull ? pszFull : "");
    exporter.fWriteFunction();
    return fWriteFile(pFunction, exporter, strPath);
}

void RYExportFunction(JnObj* pFunction)
{
    RY_ASSERT_AT(pFunction, 160, return);
    // A function whose diagram is merely inherited has nothing of its own to export, so no dialog
    // appears.
    if (!pFunction->fHasRealLP(LP_ACTIONDIAGRAM)) return;
    Progressf("%s", "");
    const std::string strPath = AskFile(pFunction, 1);
    if (strPath.empty()) return;
    // Not a listing, so the text has the surrogates and the unscoped call names that reading it
    // back needs.
    JnADTextExporter exporter(pFunction, 0);
    exporter.fWriteFunction();
    fWriteFile(pFunction, exporter, strPath);
}

void RYImportFunction(JnObj* pFunction)
{
    RY_ASSERT_AT(pFunction, 170, return);
    Progressf("%s", "");
    const std::string strPath = AskFile(pFunction, 0);
    if (strPath.empty()) return;
    JnFileDesc file;
    if (!file.fOpen(strPath.c_str(), "rb")) return;
    // An open editor with unsaved changes asks first.
    JnADTextImporter importer(pFunction);
    importer.ImportFile(file, 1, 1);
    file.Close();
}

RyString XMLExportAD(JnObj* pFunction, JnContainer<JnObj>* pReferences, bool fInherited)
{
    if (!pFunction) return RyString();
    JnObj* pWritten = nullptr;
    if (pFunction->fHasRealLP(LP_ACTIONDIAGRAM)) {
        pWritten = pFunction;
    } else if (fInherited && pFunction->fHasInheritedLP(LP_ACTIONDIAGRAM)) {
        // The diagram belongs to another object, and the exporter then runs on that object, not on
        // the function asked for.
        JnLargeProperty* pProp = pFunction->pkGetInheritedLargeProperty(LP_ACTIONDIAGRAM);
        pWritten = pProp ? pProp->pobjGetObject() : nullptr;
    }
    if (!pWritten) return RyString();
    // fInherited also selects the listing form, even when the function has a diagram of its own.
    JnADTextExporter exporter(pWritten, fInherited ? 1 : 0, pReferences);
    if (!exporter.fWriteFunction()) return RyString();
    return RyString(exporter.rkText().c_str());
}

// ---- the translation list ----

namespace {
// The length of a text's leading number with the blanks after it; 0 when the text is kept
// whole (no blank, a non-digit before the first blank, or only blanks after the number).
size_t LeadingNumberLength(const std::string& str)
{
    // "10 Start" gives 3 and "10   Start" gives 5; "Start here" and "10" give 0. A text that
    // begins with a blank passes the digit test with no digits, so its leading blanks are counted.
    const size_t iBlank = str.find(' ');
    if (iBlank == std::string::npos) return 0;
    for (size_t i = 0; i < iBlank; ++i)
        if (str[i] < '0' || str[i] > '9') return 0;
    const size_t iRest = str.find_first_not_of(' ', iBlank);
    return iRest == std::string::npos ? 0 : iRest;
}

// The blocks whose texts the list carries, in diagram order.
void CollectTranslated(JnADBlock* pBlock, int iDepth, std::vector<JnADBlock*>& out)
{
    // Writing and reading must collect the same blocks in the same order, because the lines of the
    // list are matched to blocks by position alone.
    if (!pBlock || !pBlock->fIsOk() || pBlock->fIsDeleted()) return;
    const BlockType eKind = pBlock->eGetKind();
    if (eKind == BLK_SEQUENCE || eKind == BLK_EXITPOINT || eKind == BLK_SUBROUTINE) out.push_back(pBlock);
    // As in WriteBlock, a point below the top is listed itself but its children are not.
    if (fIsPointKind(eKind) && iDepth != 1) return;
    for (JnADBlock* pChild : pBlock->rkGetChildren()) CollectTranslated(pChild, iDepth + 1, out);
}

std::string TranslatedText(JnADBlock* pBlock)
{
    // Whatever is not a sequence is treated as JnADExitPoint, so only blocks picked by
    // CollectTranslated may be passed in.
    if (pBlock->eGetKind() == BLK_SEQUENCE) return pBlock->pszGetNarrative() ? pBlock->pszGetNarrative() : "";
    return static_cast<JnADExitPoint*>(pBlock)->rstrName().c_str();
}
} // namespace

void RYTranslateAD(JnObj* pFunction, int fWrite)
{
    RY_ASSERT_AT(pFunction, 180, return);
    if (!pFunction->fHasRealLP(LP_ACTIONDIAGRAM)) return;
    Progressf("%s", "");
    const std::string strPath = ADDefaultTextFile(pFunction);
    JnFileDesc file;
    // Opening for writing empties an existing file at once, before the diagram is built.
    if (!file.fOpen(strPath.c_str(), fWrite ? "wb" : "rb")) {
        if (fWrite) fADErrorLog(pFunction, nullptr, kMsgADTextExportFailed, strPath.c_str());
        return;
    }
    JnADMemStr diagram;
    JnContainer<JnADBlock> handed;
    diagram.Init(pFunction, nullptr, &handed, nullptr);
    diagram.BuildStructure(0);
    JnADBlock* pRoot = diagram.pkGetRootBlock();
    RY_ASSERT_AT(pRoot, 190, file.Close(); return);
    std::vector<JnADBlock*> blocks;
    if (pRoot->fIsInherited()) {
        JnContainer<JnADBlock> points;
        pRoot->FindAllComponents(points, BLK_ANYPOINT, 1);
        for (JnADBlock* pPoint : points)
            for (JnADBlock* pChild : pPoint->rkGetChildren())
                if (pChild->fIsOk() && !pChild->fIsInherited()) {
                    // The point is collected whole at its first own child; the break keeps it from
                    // being collected again for the next one.
                    CollectTranslated(pPoint, 1, blocks);
                    break;
                }
    } else {
        CollectTranslated(pRoot, 1, blocks);
    }
    if (fWrite) {
        std::string strList;
        for (JnADBlock* pBlock : blocks) {
            const std::string strText = TranslatedText(pBlock);
            const char* pszPrefix = pBlock->eGetKind() == BLK_SEQUENCE    ? "SEQUENCE,   "
                                    : pBlock->eGetKind() == BLK_EXITPOINT ? "EXIT_POINT, "
                                                                          : "SUBROUTINE, ";
            // The leading number stays out of the list: a sequence "10 Start" is written as
            // SEQUENCE and "Start" in quotes.
            strList += std::string(pszPrefix) + "\"" + strText.substr(LeadingNumberLength(strText)) + "\"\r\n";
        }
        strList += "@@\r\n";
        const int fWritten = file.fWrite(strList.data(), static_cast<int>(strList.size()));
        // Close is called first in the test so that the file is closed even after a failed write,
        // and its own failure is reported too, since buffered data may reach the disk only then.
        if (!file.Close() || !fWritten) fADErrorLog(pFunction, nullptr, kMsgADTextExportFailed, strPath.c_str());
        return;
    }
    // Each line is read whole, however long its text.
    std::string strLine;
    int fChanged = 0;
    for (JnADBlock* pBlock : blocks) {
        // A list with fewer lines than blocks leaves the remaining blocks unchanged.
        if (!file.fGetLine(strLine)) break;
        // The text is what stands between the first two quotes; the word before them is not
        // compared with the kind of the block.
        const size_t iOpen = strLine.find('"');
        const size_t iClose = iOpen == std::string::npos ? std::string::npos : strLine.find('"', iOpen + 1);
        const std::string strRead =
            iClose == std::string::npos ? std::string() : strLine.substr(iOpen + 1, iClose - iOpen - 1);
        const std::string strOld = TranslatedText(pBlock);
        // Puts back the number that was left out when writing: old "10 Start" and read "Begin"
        // give "10 Begin".
        const std::string strNew = strOld.substr(0, LeadingNumberLength(strOld)) + strRead;
        if (strNew == strOld) continue;
        fChanged = 1;
        if (pBlock->eGetKind() == BLK_SEQUENCE)
            pBlock->SetNarrative(strNew.c_str());
        else
            static_cast<JnADExitPoint*>(pBlock)->rstrName() = strNew.c_str();
    }
    file.Close();
    // A list that changes no text leaves the stored diagram as it is.
    if (!fChanged) return;
    JnContainer<JnADBlock> none;
    JnADSaveRequest request;
    // The request is stored only if it could be set up for this function and root.
    if (request.fInit(pFunction, pRoot, &none, nullptr)) request.Store();
}
