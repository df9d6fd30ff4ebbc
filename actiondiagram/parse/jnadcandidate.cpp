// Choosing among the readings of a statement line, and the dialog that lets the user choose.
#include "actiondiagram/parse/jnadcandidate.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/project/adreport.h"

#include "resources/ids/adstream.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/winbase-dialogs.h"
#include "winbase/error/errreport.h"
#include "winbase/utils/winutils.h"

#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <cctype>
#include <string>
#include <vector>

namespace {
// The longest line of a candidate's text.
constexpr int kCandidateLine = 2048;
// The element colour of a statement in error.
constexpr int kElementInError = 6;
// The operation code of the instructions that CheckReadings passes over.
constexpr int kOperationWithoutCheck = 1506;

// FAILED is the exact opposite of CLEAN, while SYNTAX and SEMANTIC can overlap, since a reading
// may carry both flags. The result is 0 or 1, which iCountCandidates relies on when it adds the
// results up.
int fIsSelected(JnADParseCandidate* p, JnADCandidateSelection eSelection)
{
    switch (eSelection) {
    case AD_CANDIDATES_CLEAN: return p->fIsClean();
    case AD_CANDIDATES_FAILED: return !p->fIsClean();
    case AD_CANDIDATES_ALL: return 1;
    case AD_CANDIDATES_SYNTAX: return p->fHasSyntaxError();
    case AD_CANDIDATES_SEMANTIC: return p->fHasSemanticError();
    }
    return 0;
}

// The text cut of trailing white space, as the line and the readings are compared.
std::string Cut(const char* psz)
{
    std::string str(psz ? psz : "");
    // The cut is made in the string's own buffer, which leaves its size as it was; the resize
    // brings the size back to the new end. "Abc" with two blanks behind it has size 5 before and 3
    // after.
    trancate(str.data());
    str.resize(std::char_traits<char>::length(str.c_str()));
    return str;
}

// The text comes from GetCandidateText, so the marks of a comment or a failed reading are part of
// what is compared.
std::string CutText(JnADParseCandidate* p)
{
    RyString str;
    GetCandidateText(p, str);
    return Cut(str);
}

// Without an editor or a root block the list stays empty, and the check then runs with no
// subroutines.
void Subroutines(JnADCandidateEditor* pEditor, JnContainer<JnADBlock>& out)
{
    if (JnADBlock* pRoot = pEditor ? pEditor->pkGetRootBlock() : nullptr)
        pRoot->FindAllComponents(out, BLK_SUBROUTINE, 0);
}

// Case and Otherwise statements and the one operation code are left out, so such a reading stays
// clean here whatever its check would find.
int fIsCheckedAsReading(JnADBlock* pStatement)
{
    const BlockType eKind = pStatement->eGetKind();
    return eKind != BLK_CASE && eKind != BLK_OTHERWISE &&
           !(eKind == BLK_INSTRUCTION && pStatement->iGetOpCode() == kOperationWithoutCheck);
}

// The reading stays in the list; the caller only gets a pointer to it.
JnADParseCandidate* pkFirst(JnContainer<JnADParseCandidate>* pCandidates) { return pCandidates->PeekHead(); }

// Each remaining reading is checked quietly; one that is not valid then counts as failed.
void CheckReadings(JnContainer<JnADParseCandidate>* pCandidates, JnADCandidateEditor* pEditor)
{
    JnContainer<JnADBlock> collected;
    // The list the editor keeps is preferred; otherwise the subroutines are collected once here
    // and serve every reading, instead of walking the diagram for each.
    JnContainer<JnADBlock>* pSubroutines = pEditor ? pEditor->pkGetSubroutines() : nullptr;
    if (!pSubroutines) {
        Subroutines(pEditor, collected);
        pSubroutines = &collected;
    }
    // Messages stay suspended until the function returns, since several readings may fail that the
    // user never sees. pkFirstOfFailed checks the kept reading again with no such guard, and its
    // errors are reported there.
    JnMessagesSuspended quiet;
    for (JnADParseCandidate* p : *pCandidates) {
        JnADBlock* pStatement = p->pkGetStatement();
        // A reading without a statement, or of a kind that is not checked, keeps the flags it has.
        if (!pStatement || !fIsCheckedAsReading(pStatement)) continue;
        pStatement->Check(pSubroutines);
        if (!pStatement->rfValid()) p->SetSemanticError();
    }
}

// A reading whose text is that of an earlier one counts as failed and goes.
void DropLookAlikes(JnContainer<JnADParseCandidate>* pCandidates)
{
    std::vector<RyString> seen;
    std::vector<JnADParseCandidate*> same;
    for (JnADParseCandidate* p : *pCandidates) {
        RyString str;
        GetCandidateText(p, str);
        int fSeen = 0;
        // Case is ignored and the earlier reading stays: of "Go Sub A", "go sub a" and "Go Sub B"
        // the first and the third remain.
        for (const RyString& strEarlier : seen) fSeen = fSeen || strEarlier.CompareNoCase(str) == 0;
        if (fSeen)
            same.push_back(p);
        else
            seen.push_back(str);
    }
    // The readings are removed after the walk, so the list does not change while it is being
    // iterated.
    for (JnADParseCandidate* p : same) {
        p->SetSemanticError();
        pCandidates->Remove(p);
        delete p;
    }
}

// The one reading whose text is the line as typed; null when none or several are.
JnADParseCandidate* pkAsTyped(JnContainer<JnADParseCandidate>* pCandidates, JnADCandidateEditor* pEditor)
{
    if (!pEditor) return nullptr;
    const RyString strLine(Cut(pEditor->GetEntryText()));
    JnADParseCandidate* pFound = nullptr;
    for (JnADParseCandidate* p : *pCandidates) {
        // Both sides are cut of trailing white space and case is ignored, so only a real
        // difference in the wording rules a reading out.
        if (strLine.CompareNoCase(CutText(p).c_str()) != 0) continue;
        // A second match means that the typed text does not decide; null sends the caller on to
        // its next rule.
        if (pFound) return nullptr;
        pFound = p;
    }
    return pFound;
}

// The first Sequence reading goes first: the text roads take it, and the dialog shows it first
// and selected, so that every road reads the line alike.
void PutSequenceFirst(JnContainer<JnADParseCandidate>* pCandidates)
{
    for (JnADParseCandidate* p : *pCandidates)
        if (p->pkGetStatement() && p->pkGetStatement()->eGetKind() == BLK_SEQUENCE) {
            // A Sequence that already leads must stay put. Otherwise some other reading leads the
            // list, so there is still one to insert before once this one is removed. The list
            // changes inside the walk, which is why the function returns right after.
            if (p != pkFirst(pCandidates)) {
                pCandidates->Remove(p);
                pCandidates->InsertBefore(pkFirst(pCandidates), p);
            }
            return;
        }
}

// The first reading; the warning names the line and the reading.
JnADParseCandidate* pkAcceptAmbiguous(JnContainer<JnADParseCandidate>* pCandidates, JnADCandidateEditor* pEditor)
{
    // The caller has run PutSequenceFirst by now, so this is the first Sequence reading when there
    // is one.
    JnADParseCandidate* pAccepted = pkFirst(pCandidates);
    // Messages are switched on for this one warning, even when the caller had them off, and the
    // former state is put back after it is logged.
    const int fWasOn = JnGetMessagesStatus();
    JnEnableMessages();
    const std::string strLine = Cut(pEditor ? static_cast<const char*>(pEditor->GetEntryText()) : "");
    fADErrorLog(pEditor ? pEditor->pobjGetFunction() : nullptr, pAccepted->pkGetStatement(), kMsgAcceptedAmbiguous,
                strLine.c_str(), CutText(pAccepted).c_str());
    if (!fWasOn) JnDisableMessages();
    return pAccepted;
}

// Null stands for a cancelled dialog. The candidates stay in the list either way, as the dialog
// holds only pointers to them.
JnADParseCandidate* pkChoose(JnContainer<JnADParseCandidate>* pCandidates, JnADCandidateEditor* pEditor)
{
    RyWinResolveBlock dialog(pCandidates, pEditor ? pEditor->pkGetWindow() : nullptr);
    return dialog.DoModal() == IDOK ? dialog.pkGetChosen() : nullptr;
}

// No reading is clean: the first is kept; when readings failed their checks, the first's
// errors are reported and the entry line marked.
JnADParseCandidate* pkFirstOfFailed(JnContainer<JnADParseCandidate>* pCandidates, JnADCandidateEditor* pEditor)
{
    // Syntax failures go only while something else remains, so the list never becomes empty here:
    // with 2 of 3 readings failed on syntax those 2 are dropped, with 3 of 3 all are kept.
    if (iCountCandidates(pCandidates, AD_CANDIDATES_SYNTAX) < pCandidates->iGetLength())
        DropCandidates(pCandidates, AD_CANDIDATES_SYNTAX);
    JnADParseCandidate* pFirst = pkFirst(pCandidates);
    // When only syntax failures are left, the first is returned without a new check and without
    // marking the entry line.
    if (!pFirst || !iCountCandidates(pCandidates, AD_CANDIDATES_SEMANTIC)) return pFirst;
    if (JnADBlock* pStatement = pFirst->pkGetStatement()) {
        JnContainer<JnADBlock> subroutines;
        Subroutines(pEditor, subroutines);
        // CheckReadings may have checked this statement already, but quietly; this run has no
        // suspension of its own, so the errors can reach the user.
        pStatement->Check(&subroutines);
    }
    if (pEditor) pEditor->MarkEntryLine(kElementInError);
    return pFirst;
}
} // namespace

JnADParseCandidate::JnADParseCandidate(JnADBlock* pStatement) : m_pStatement(pStatement) {}

// The two records are members and are destroyed after this body, so the statement goes before
// them.
JnADParseCandidate::~JnADParseCandidate() { delete m_pStatement; }

void JnADParseCandidate::SetSyntaxError()
{
    m_fSyntaxError = 1;
    ++m_iErrorCount;
}

void JnADParseCandidate::SetSemanticError()
{
    m_fSemanticError = 1;
    ++m_iErrorCount;
}

// A null list counts as 0.
int iCountCandidates(JnContainer<JnADParseCandidate>* pCandidates, JnADCandidateSelection eSelection)
{
    int iCount = 0;
    if (pCandidates)
        for (JnADParseCandidate* p : *pCandidates) iCount += fIsSelected(p, eSelection);
    return iCount;
}

void DropCandidates(JnContainer<JnADParseCandidate>* pCandidates, JnADCandidateSelection eSelection)
{
    if (!pCandidates) return;
    // The selected candidates are gathered first, because removing them during the walk would
    // change the list under the iterator. Pointers to a dropped candidate are dead afterwards.
    std::vector<JnADParseCandidate*> dropped;
    for (JnADParseCandidate* p : *pCandidates)
        if (fIsSelected(p, eSelection)) dropped.push_back(p);
    for (JnADParseCandidate* p : dropped) {
        pCandidates->Remove(p);
        delete p;
    }
}

namespace {
// An instruction's line leaves out the names of its parameters' slots; two readings that
// differ only in the slots their words fill are told apart by naming each slot before its
// text ("Go Sub Subroutine: Totals"). Empty for any other block.
std::string SlotNamedText(JnADBlock* pStatement)
{
    if (pStatement->eGetKind() != BLK_INSTRUCTION) return {};
    JnADOperation* pOperation = pStatement->pkGetOperation(1, 0);
    if (!pOperation) return {};
    int fNamed = 0;
    std::string strParameters;
    for (JnADParameter* pParameter : pOperation->rkGetParameters()) {
        const char* pszName = pParameter->pszGetName(1);
        const JnADTabParameter* pDescription = pParameter->pkGetDescription();
        const std::string strLabel = pDescription ? pDescription->strName.c_str() : "";
        if (!strParameters.empty()) strParameters += ", ";
        // A label is used only when it ends in a letter or digit; with an empty name or one that
        // ends in a sign the parameter's text stands alone. The cast keeps characters above 127
        // from reaching isalnum as negative values.
        if (!strLabel.empty() && std::isalnum(static_cast<unsigned char>(strLabel.back()))) {
            strParameters += strLabel + ": ";
            fNamed = 1;
        }
        strParameters += pszName ? pszName : "";
    }
    // When no slot was named, the empty result tells GetCandidateText to use the statement's own
    // text.
    if (!fNamed) return {};
    // The cast holds because any block that is not an instruction has returned at the top. Without
    // an operation name the block's keyword is used.
    const char* pszKeyword = static_cast<JnADInstruction*>(pStatement)->pszGetOperationName(1);
    return std::string(pszKeyword && *pszKeyword ? pszKeyword : pStatement->pszGetKeyword(0)) + " " + strParameters;
}
} // namespace

void GetCandidateText(JnADParseCandidate* pCandidate, RyString& strOut)
{
    strOut.Empty();
    if (!pCandidate) return;
    JnADBlock* pStatement = pCandidate->pkGetStatement();
    if (pStatement && pStatement->eGetKind() == BLK_COMMENT) {
        strOut += RyResText(kTxtAdComment);
        strOut += " ";
    }
    // With both flags set only the semantic mark is shown.
    if (pCandidate->fHasSemanticError()) {
        strOut += RyResText(kTxtCandidateSemanticError);
        strOut += " ???";
    } else if (pCandidate->fHasSyntaxError()) {
        strOut += RyResText(kTxtCandidateSyntaxError);
        strOut += " ???";
    }
    if (!pStatement) return;
    const std::string strNamed = SlotNamedText(pStatement);
    if (!strNamed.empty()) {
        // The cut applies to the statement's text alone; the marks in front of it come on top of
        // the 2048 characters.
        strOut += strNamed.substr(0, kCandidateLine).c_str();
        return;
    }
    // One character more than the limit, for the terminating null.
    char szLine[kCandidateLine + 1];
    pStatement->pszGetStatementText(szLine, sizeof szLine);
    strOut += comprs(szLine, ' ');
}

// The cheaper decisions come first. Parse failures go, the rest are checked, look-alikes are
// merged, the typed text is compared, and only then does the Sequence rule, the warning or the
// dialog decide. Each step expects the one before: the text comparisons would meet error marks if
// failed readings were still in the list.
JnADParseCandidate* pkResolveParseCandidates(JnContainer<JnADParseCandidate>* pCandidates, int fAcceptAmbiguous,
                                             JnADCandidateEditor* pEditor)
{
    if (!pCandidates || pCandidates->iGetLength() == 0) return nullptr;
    if (iCountCandidates(pCandidates, AD_CANDIDATES_CLEAN) > 0) {
        DropCandidates(pCandidates, AD_CANDIDATES_FAILED);
        // The check can fail every reading that parsed clean. Control then falls out of both
        // blocks to pkFirstOfFailed, whose list no longer holds the earlier failures.
        CheckReadings(pCandidates, pEditor);
        if (iCountCandidates(pCandidates, AD_CANDIDATES_CLEAN) > 0) {
            DropCandidates(pCandidates, AD_CANDIDATES_FAILED);
            if (pCandidates->iGetLength() == 1) return pkFirst(pCandidates);
            DropLookAlikes(pCandidates);
            if (pCandidates->iGetLength() == 1) return pkFirst(pCandidates);
            if (JnADParseCandidate* p = pkAsTyped(pCandidates, pEditor)) return p;
            PutSequenceFirst(pCandidates);
            if (fAcceptAmbiguous) return pkAcceptAmbiguous(pCandidates, pEditor);
            return pkChoose(pCandidates, pEditor);
        }
    }
    return pkFirstOfFailed(pCandidates, pEditor);
}

RyWinResolveBlock::RyWinResolveBlock(JnContainer<JnADParseCandidate>* pCandidates, Window* pParent)
    : JnWinDialog(pParent, kDlgResolveAmbiguous), m_pCandidates(pCandidates), m_list(this, kCtlResolveReadings)
{
    ResizeDialog(this, 1);
    if (m_pCandidates)
        for (JnADParseCandidate* p : *m_pCandidates) {
            RyString str;
            GetCandidateText(p, str);
            const int i = m_list.AddString(str);
            // The pointer is stored under the index that AddString returned, so it stays with its
            // text. A row that could not be added is left out.
            if (i >= 0) m_list.SetItemData(i, reinterpret_cast<uintptr_t>(p));
        }
    m_list.SetHorizontalScroll(1);
    // With the first row selected, a plain OK takes the reading that PutSequenceFirst put in
    // front.
    if (m_list.GetCount() > 0) m_list.ChangeCurrentIndex(0);
}

int RyWinResolveBlock::DoModal()
{
    Show();
    // OK with nothing selected counts as a cancel, so IDOK guarantees that pkGetChosen is not
    // null.
    return Result() == IDOK && m_pChosen ? IDOK : IDCANCEL;
}

void RyWinResolveBlock::OKed()
{
    const int i = m_list.GetCurrentIndex();
    // The choice is stored before the dialog ends, because DoModal reads it together with the
    // result.
    m_pChosen = i >= 0 ? reinterpret_cast<JnADParseCandidate*>(m_list.GetItemData(i)) : nullptr;
    EndDlg(IDOK);
}

void RyWinResolveBlock::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlResolveReadings) OKed();
}
