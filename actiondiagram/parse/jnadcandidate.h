// The readings of a statement line: the statement parser makes one candidate statement for
// each way it reads the line, and one of them is chosen. Readings that fail are dropped,
// readings that look alike count as one, the reading whose text is the line as typed is
// preferred, one is accepted with a warning when asked to, and otherwise the user chooses
// in the dialog "Resolve Ambiguous Instruction".
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <memory>

class JnADBlock;
class JnObj;
class Window;

// A record the parser keeps with a reading; the candidate deletes it.
class JnADParseRecord {
public:
    virtual ~JnADParseRecord() = default;
};

class JnADParseCandidate : public JnClassCount {
public:
    // Takes over the statement.
    explicit JnADParseCandidate(JnADBlock* pStatement);
    JnADParseCandidate(const JnADParseCandidate&) = delete;
    JnADParseCandidate& operator=(const JnADParseCandidate&) = delete;
    // Deletes the statement and the two records.
    ~JnADParseCandidate();

    JnADBlock* pkGetStatement() const { return m_pStatement; }
    int fIsClean() const { return !m_fSyntaxError && !m_fSemanticError; }
    int fHasSyntaxError() const { return m_fSyntaxError; }
    int fHasSemanticError() const { return m_fSemanticError; }
    int iGetErrorCount() const { return m_iErrorCount; }
    // Each sets its flag and counts one more error.
    void SetSyntaxError();
    void SetSemanticError();
    // The building met a name it could not tie to a variable: one problem more, unresolved.
    void AddProblem()
    {
        ++m_iProblems;
        m_fUnresolved = 1;
    }
    int iGetProblemCount() const { return m_iProblems; }
    int fIsUnresolved() const { return m_fUnresolved; }

    // The parser's record of the reading, not owned.
    void*& rpParseState() { return m_pParseState; }
    std::unique_ptr<JnADParseRecord>& rpFirstRecord() { return m_pFirstRecord; }
    std::unique_ptr<JnADParseRecord>& rpSecondRecord() { return m_pSecondRecord; }

private:
    JnADBlock* m_pStatement;
    void* m_pParseState = nullptr;
    int32_t m_fSyntaxError = 0;
    int32_t m_fSemanticError = 0;
    int32_t m_iErrorCount = 0;
    int32_t m_iProblems = 0;
    int32_t m_fUnresolved = 0;
    std::unique_ptr<JnADParseRecord> m_pFirstRecord;
    std::unique_ptr<JnADParseRecord> m_pSecondRecord;
};

// The selections that candidates are counted and dropped by.
enum JnADCandidateSelection : int {
    AD_CANDIDATES_CLEAN,
    AD_CANDIDATES_FAILED,
    AD_CANDIDATES_ALL,
    AD_CANDIDATES_SYNTAX,
    AD_CANDIDATES_SEMANTIC,
};

int iCountCandidates(JnContainer<JnADParseCandidate>* pCandidates, JnADCandidateSelection eSelection);
// Takes the selected candidates out of the list and deletes them.
void DropCandidates(JnContainer<JnADParseCandidate>* pCandidates, JnADCandidateSelection eSelection);

// What choosing a reading asks of the editor the line was typed in.
class JnADCandidateEditor {
public:
    virtual ~JnADCandidateEditor() = default;
    // The text of the entry line as typed.
    virtual RyString GetEntryText() = 0;
    // Selects the whole entry line and gives it the element colour.
    virtual void MarkEntryLine(int iElement) = 0;
    virtual JnObj* pobjGetFunction() = 0;
    // The root of the diagram, whose subroutines the readings are checked with.
    virtual JnADBlock* pkGetRootBlock() = 0;
    // The diagram's subroutines when the editor keeps them; null to collect them from the root.
    virtual JnContainer<JnADBlock>* pkGetSubroutines() { return nullptr; }
    // The window the dialog is shown over.
    virtual Window* pkGetWindow() = 0;
};

// The display text of a candidate: its statement's lines, each cut at 2048 characters
// with its runs of blanks made one, behind the marks of a failed reading and of a comment.
void GetCandidateText(JnADParseCandidate* pCandidate, RyString& strOut);

// The chosen candidate, or null (none, or the user cancelled); it stays in the list.
JnADParseCandidate* pkResolveParseCandidates(JnContainer<JnADParseCandidate>* pCandidates, int fAcceptAmbiguous,
                                             JnADCandidateEditor* pEditor = nullptr);

// The dialog in which the user chooses a reading: each candidate's text in the list, the
// first selected; OK or a double click takes the selected one.
class RyWinResolveBlock : public JnWinDialog {
public:
    RyWinResolveBlock(JnContainer<JnADParseCandidate>* pCandidates, Window* pParent);
    // IDOK with a chosen candidate, else IDCANCEL.
    int DoModal();
    JnADParseCandidate* pkGetChosen() const { return m_pChosen; }

    void OKed() override;
    void ListBoxClk(ControlEvt& evt) override;

private:
    JnContainer<JnADParseCandidate>* m_pCandidates;
    ListBox m_list;
    JnADParseCandidate* m_pChosen = nullptr;
};
