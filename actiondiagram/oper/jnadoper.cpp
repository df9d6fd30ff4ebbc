// Instruction operations: texts, equality, the signature match, the check and the record.
#include "actiondiagram/oper/jnadoper.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/store/adstoreformat.h"
#include "actiondiagram/table/jnadtable.h"

#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "resources/ids/adcheck.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"

#include <string>

namespace {
// Implements an instruction operation: a code that selects lines of the operation table, with the
// parameters and bindings it owns. Copy, Load and the Take methods fill the two lists, and
// SetOwner hands the function, statement and property on to the parts. fCheck looks up the code,
// lets fMatchSignature pick a signature, then tests each parameter strictly against it. Matching
// reports as it goes, so fCheck runs it with messages suspended and repeats it aloud only on
// failure. Store writes the sequence that Load reads: code, parameter count, parameters, binding
// count, bindings.
constexpr const char* kSource = "Src\\Oper\\Adoper";
// The buffer of a statement text, as the editor's text buffer.
constexpr int kStatementTextLen = 32753;

// A statement that is not a JnADBlock, or one that gives no text, yields an empty string, so
// messages can use the result unchecked.
RyString StatementText(JnADBaseBlock* pStatement)
{
    JnADBlock* pBlock = dynamic_cast<JnADBlock*>(pStatement);
    if (!pBlock) return RyString();
    std::vector<char> buffer(kStatementTextLen);
    const char* psz = pBlock->pszGetStatementText(buffer.data(), kStatementTextLen);
    return RyString(psz ? psz : "");
}

// The value must fit a signed 16-bit number: a count of 40000 would be read back as -25536, which
// Load refuses.
int fWrite16(JnFileDesc* pFile, int iValue)
{
    uint8_t ab[2];
    RyPutLE16(ab, static_cast<int16_t>(iValue));
    return pFile->fWrite(ab, 2);
}

// How one signature's walk over the parameters ended.
struct SignatureWalk {
    // Index of the first parameter that a required description refused; -1 when the walk did not
    // get stuck.
    int iBad = -1;
    int fTooFew = 0;
    int fTooMany = 0;
    // Parameters that passed the loose test (last argument 0) but not the strict one (1). They do
    // not stop the walk, they only rank the signature.
    int iFailures = 0;
    int fConsumedAll() const { return iBad < 0 && !fTooFew && !fTooMany; }
};
} // namespace

std::vector<const JnADSignature*> ADSignaturesOf(int iCode)
{
    std::vector<const JnADSignature*> out;
    if (!myTABLE) return out;
    JnContainer<JnADTabOperation> lines;
    myTABLE->pkFindTabOperation(iCode, &lines);
    for (JnADTabOperation* p : lines) out.push_back(&p->parameters);
    if (JnADTabOperation* pFirst = lines.PeekHead())
        for (JnADTabOperation* p : pFirst->alternatives) out.push_back(&p->parameters);
    return out;
}

JnADOperation::~JnADOperation() { DeleteParts(); }

// FlushData deletes the parts themselves, while FlushElems, used by the Take methods, only empties
// the list and leaves the parts alive.
void JnADOperation::DeleteParts()
{
    m_bindings.SetTestUnique(0);
    m_parameters.SetTestUnique(0);
    m_bindings.FlushData();
    m_parameters.FlushData();
}

void JnADOperation::Reset()
{
    m_iCode = 0;
    // Function, statement and property are borrowed, so they are just forgotten; only the parts
    // are deleted.
    m_pFunction = nullptr;
    m_pStatement = nullptr;
    m_pProperty = nullptr;
    DeleteParts();
    m_strName.Empty();
    m_strParameters.Empty();
    m_strParameterObjects.Empty();
}

// Moves ownership: the old bindings are deleted, the new ones linked here, and the source emptied
// without deleting them, so each binding keeps one owner. The source must not be this operation's
// own list, which is flushed first.
void JnADOperation::TakeBindings(JnContainer<JnADBind>& bindings)
{
    m_bindings.FlushData();
    for (JnADBind* p : bindings) m_bindings.AddToTail(p);
    bindings.FlushElems();
}

// Moves both lists in the same way; the code, owner and texts of the two operations stay as they
// are. The other operation must be a different one.
void JnADOperation::TakeParts(JnADOperation& other)
{
    DeleteParts();
    for (JnADParameter* p : other.m_parameters) m_parameters.AddToTail(p);
    for (JnADBind* p : other.m_bindings) m_bindings.AddToTail(p);
    other.m_parameters.FlushElems();
    other.m_bindings.FlushElems();
}

void JnADOperation::Copy(JnADOperation* pFrom)
{
    // Runs before the source is tested, so a null source leaves an empty operation. Copying an
    // operation onto itself would lose its parts. This operation's owner stays null until
    // SetOwner.
    Reset();
    RY_ASSERT_AT(pFrom, 678, return);
    m_iCode = pFrom->m_iCode;
    for (JnADParameter* pSource : pFrom->m_parameters) {
        auto* p = new JnADParameter;
        p->Copy(pSource);
        m_parameters.AddToTail(p);
    }
    for (JnADBind* pSource : pFrom->m_bindings) {
        auto* p = new JnADBind;
        p->Copy(pSource);
        m_bindings.AddToTail(p);
    }
}

void JnADOperation::SetOwner(JnObj* pFunction, JnADBaseBlock* pStatement, JnLargeProperty* pProperty)
{
    m_pFunction = pFunction;
    m_pStatement = pStatement;
    m_pProperty = pProperty;
    // The operation's own pointers are already set here; without a function or statement the parts
    // keep their former owner.
    RY_ASSERT_AT(pFunction && pStatement, 656, return);
    for (JnADParameter* p : m_parameters) p->SetOwner(pFunction, pStatement, pProperty);
    // Bindings also get the function the statement belongs to, which can differ from the one
    // passed; that one stands in when the statement has none.
    JnObj* pContext = pStatement->rkParentFunc();
    for (JnADBind* p : m_bindings)
        p->SetOwner(pFunction, pContext ? pContext : pFunction, pProperty, pFunction, pStatement, pProperty);
}

void JnADOperation::BuildTexts(int fBrackets)
{
    m_strName.Empty();
    m_strParameters.Empty();
    m_strParameterObjects.Empty();
    m_strFull.Empty();
    JnADTabOperation* pTab = myTABLE ? myTABLE->pkFindTabOperation(m_iCode) : nullptr;
    // An unknown code, or no table, leaves all four texts empty.
    if (!pTab) return;
    m_strName = pTab->strDisplay;
    for (JnADParameter* p : m_parameters) {
        if (!m_strParameters.IsEmpty()) {
            m_strParameters += ", ";
            m_strParameterObjects += ", ";
        }
        const RyString strName = p->pszGetName(fBrackets);
        m_strParameters += strName;
        m_strParameterObjects += strName;
        JnObj* pWritten = p->rpobjWritten();
        // Only the object text shows the difference between the object in use and the one written:
        // a parameter named B that uses B but was written as C gives "B" in one text and "B [C]"
        // in the other.
        if (p->iGetKind() == AD_OBJECT && p->pobjGetObject() && pWritten && pWritten != p->pobjGetObject()) {
            const char* pszWritten = pWritten->pszName(nullptr, 0, nullptr);
            m_strParameterObjects += " [";
            m_strParameterObjects += pszWritten ? pszWritten : "";
            m_strParameterObjects += "]";
        }
    }
    m_strFull = m_strName + " " + m_strParameters;
}

// Rebuilds all the texts but returns only the name. The pointer leads into m_strName, so it holds
// only until the texts are rebuilt or reset.
const char* JnADOperation::pszGetText(int fBrackets)
{
    BuildTexts(fBrackets);
    return m_strName;
}

int JnADOperation::fReferences(JnObj* pObj)
{
    for (JnADParameter* p : m_parameters)
        if (p->fReferences(pObj)) return 1;
    for (JnADBind* p : m_bindings)
        if (p->fReferences(pObj)) return 1;
    return 0;
}

// Order counts: the parts are compared pairwise. The lengths are compared first so that the second
// iterator cannot run past its end. Owners and texts play no part.
int JnADOperation::operator==(JnADOperation& other)
{
    if (m_iCode != other.m_iCode || m_parameters.iGetLength() != other.m_parameters.iGetLength() ||
        m_bindings.iGetLength() != other.m_bindings.iGetLength())
        return 0;
    auto itParameter = other.m_parameters.begin();
    for (JnADParameter* p : m_parameters)
        if (!(*p == **itParameter++)) return 0;
    auto itBind = other.m_bindings.begin();
    for (JnADBind* p : m_bindings)
        if (!(*p == **itBind++)) return 0;
    return 1;
}

// Walks the parameters through each candidate signature, or only through pGiven. The first
// signature that takes them all without a strict failure wins at once; otherwise rpChosen keeps
// the best candidate, even when the answer is 0.
int JnADOperation::fMatchSignature(JnObj* pFunction, JnADBaseBlock* pStatement, JnContainer<JnADBlock>* pSubroutines,
                                   const JnADSignature* pGiven, const JnADSignature*& rpChosen)
{
    rpChosen = nullptr;
    std::vector<const JnADSignature*> signatures;
    if (pGiven)
        signatures.push_back(pGiven);
    else
        signatures = ADSignaturesOf(m_iCode);
    const std::vector<JnADParameter*> parameters(m_parameters.begin(), m_parameters.end());
    const int n = static_cast<int>(parameters.size());
    auto fnReportParameter = [&](int i) {
        const RyString strName = parameters[i]->pszGetName(1);
        fADErrorLog(pFunction, pStatement, kMsgParameterNotValid, strName.c_str());
    };
    auto fnReportCount = [&](const SignatureWalk& walk) {
        fADErrorLog(pFunction, pStatement, walk.fTooMany ? kMsgTooManyParameters : kMsgTooFewParameters,
                    StatementText(pStatement).c_str());
    };
    if (signatures.empty()) {
        // An operation without signatures accepts only an empty parameter list.
        if (!n) return 1;
        fADErrorLog(pFunction, pStatement, kMsgTooManyParameters, StatementText(pStatement).c_str());
        return 0;
    }
    SignatureWalk choice, last;
    // Whether the last signature's outcome was reported as it was walked.
    int fLastReported = 0;
    for (const JnADSignature* pSignature : signatures) {
        SignatureWalk walk;
        int iNext = 0, fOptional = 0;
        for (const JnADTabParameter& description : *pSignature) {
            // Once a starred description is reached, missing parameters are accepted to the end of
            // the signature, also for later unstarred ones. With A, B*, C and a single parameter
            // taken by A, the walk is complete; with A, C it is too few.
            if (description.fStar) fOptional = 1;
            if (iNext >= n) {
                if (!fOptional) {
                    walk.fTooFew = 1;
                    break;
                }
                continue;
            }
            JnADParameter* p = parameters[iNext];
            if (p->fMatchDescription(pFunction, pStatement, &description, pSubroutines, 0)) {
                ++iNext;
                if (!p->fMatchDescription(pFunction, pStatement, &description, pSubroutines, 1)) ++walk.iFailures;
            } else if (!description.fStar) {
                walk.iBad = iNext;
                break;
            }
        }
        // Each description takes at most one parameter here, so three parameters against two
        // descriptions leave iNext at 2 of 3.
        if (walk.iBad < 0 && !walk.fTooFew && iNext < n) walk.fTooMany = 1;
        last = walk;
        fLastReported = walk.fTooFew || walk.fTooMany;
        if (walk.iBad >= 0) {
            // Among stuck signatures the one that got furthest is kept, and on a tie the one with
            // fewer strict failures: stuck at parameter 2 replaces stuck at 0. A complete
            // candidate is never replaced by a stuck one.
            if (!rpChosen || (choice.iBad >= 0 && (choice.iBad < walk.iBad ||
                                                   (choice.iBad == walk.iBad && choice.iFailures > walk.iFailures)))) {
                rpChosen = pSignature;
                choice = walk;
                fnReportParameter(walk.iBad);
                fLastReported = 1;
            }
        } else if (walk.fTooFew || walk.fTooMany) {
            // A wrong count is reported but never makes the signature a candidate, so rpChosen can
            // still be null at the end.
            fnReportCount(walk);
        } else if (!walk.iFailures) {
            rpChosen = pSignature;
            return 1;
        } else if (!rpChosen || choice.iBad >= 0 || choice.iFailures > walk.iFailures) {
            rpChosen = pSignature;
            choice = walk;
        }
    }
    // The last signature decides; what it found is reported once.
    if (last.iBad >= 0 || last.fTooFew || last.fTooMany) {
        if (!fLastReported) fnReportParameter(last.iBad);
        return 0;
    }
    // Reached with strict failures still open in the last signature; fCheck goes on to test the
    // parameters strictly against the chosen one.
    return 1;
}

int JnADOperation::fCheck(JnObj* pFunction, JnADBaseBlock* pStatement, JnContainer<JnADBlock>* pSubroutines)
{
    RY_ASSERT_AT(pFunction && pStatement, 1389, return 0);
    SetOwner(pFunction, pStatement, nullptr);
    JnADTabOperation* pTab = myTABLE ? myTABLE->pkFindTabOperation(m_iCode) : nullptr;
    if (!pTab) {
        const std::string strCode = std::to_string(m_iCode);
        return fADErrorLog(pFunction, pStatement, kMsgOperationInvalid, strCode.c_str());
    }
    // Such an operation answers 0 without any message.
    if (!pTab->fKeywordSearch) return 0;
    JnMessagesSuspended quiet;
    const JnADSignature* pChosen = nullptr;
    if (!fMatchSignature(pFunction, pStatement, pSubroutines, nullptr, pChosen)) {
        // The second run exists only for its messages, so it is left out if they were already off.
        // Passing the chosen signature keeps the other candidates' messages out; if none was
        // chosen, all are walked again.
        if (quiet.fWasOn()) {
            quiet.Resume();
            const JnADSignature* pAgain = nullptr;
            fMatchSignature(pFunction, pStatement, pSubroutines, pChosen, pAgain);
        }
        return 0;
    }
    // After a successful match nothing is chosen only when there are neither signatures nor
    // parameters, and then the branches below do not run.
    const JnADSignature& descriptions = pChosen ? *pChosen : pTab->parameters;
    JnADBlock* pBlock = dynamic_cast<JnADBlock*>(pStatement);
    if (m_parameters.iGetLength() && !descriptions.empty()) {
        // Starting at the last index makes the first try index 0: with three descriptions, (2 + 1)
        // % 3 = 0. After a match at 1 the order is 2, 0, 1, so the search wraps round and one
        // description may serve several parameters.
        size_t iAfter = descriptions.size() - 1;
        for (JnADParameter* p : m_parameters) {
            int fMatched = 0;
            for (size_t i = 1; i <= descriptions.size() && !fMatched; ++i) {
                const size_t iAt = (iAfter + i) % descriptions.size();
                if (p->fMatchDescription(pFunction, pStatement, &descriptions[iAt], pSubroutines, 1)) {
                    fMatched = 1;
                    iAfter = iAt;
                }
            }
            if (!fMatched) {
                // Messages must be back on before the report, or it would be lost.
                quiet.Resume();
                const RyString strName = p->pszGetName(1);
                return fADErrorLog(pFunction, pStatement, kMsgParameterNotValid, strName.c_str());
            }
        }
    } else if (m_parameters.iGetLength()) {
        quiet.Resume();
        const RyString strName = m_parameters.PeekHead()->pszGetName(1);
        return fADErrorLog(pFunction, pStatement, kMsgParameterNotValid, strName.c_str());
    }
    // The statement's error mark is cleared only here, after every parameter has passed.
    if (pBlock) pBlock->rfInError() = 0;
    return 1;
}

int JnADOperation::Store(JnFileDesc* const pFile)
{
    RY_ASSERT_AT(pFile, 713, return 0);
    int fOk = fWrite16(pFile, m_iCode) && fWrite16(pFile, m_parameters.iGetLength());
    RY_ASSERT_AT(fOk, 715);
    // Store stands before fOk in the condition, so the remaining parameters are still written
    // after a failure, and the failure is kept.
    for (JnADParameter* p : m_parameters) fOk = p->Store(pFile) && fOk;
    int iStored = 0;
    // Only stored bindings are counted, because Load reads exactly as many records as the count
    // says. The sum needs fIsStored to answer 0 or 1.
    for (JnADBind* p : m_bindings) iStored += p->fIsStored();
    const int fCount = fWrite16(pFile, iStored);
    RY_ASSERT_AT(fCount, 720);
    fOk = fOk && fCount;
    for (JnADBind* p : m_bindings)
        if (p->fIsStored()) fOk = p->StoreWithoutParameterKey(pFile) && fOk;
    return fOk;
}

// Appends to the lists, so the operation should be empty, with SetOwner already called: the parts
// receive its owner before they read. On failure the parts read so far stay in the operation,
// which deletes them later.
int JnADOperation::Load(JnFileDesc* const pFile)
{
    RY_ASSERT_AT(pFile, 762, return 0);
    uint8_t ab[4];
    const int fHeader = pFile->fRead(ab, 4);
    RY_ASSERT_AT(fHeader, 764, return 0);
    m_iCode = RyGetLE16s(ab);
    const int iParameters = RyGetLE16s(ab + 2);
    // Each parameter record is at least a token's.
    const int64_t lLeft = static_cast<int64_t>(pFile->iGetLength()) - pFile->Where();
    // Refuses a count that the rest of the file cannot hold before anything is allocated. The
    // product is taken in 64 bits so that it cannot overflow.
    if (iParameters < 0 || static_cast<int64_t>(iParameters) * kADMinTokenLen > lLeft) return 0;
    for (int i = 0; i < iParameters; ++i) {
        auto* p = new JnADParameter;
        p->SetOwner(m_pFunction, m_pStatement, m_pProperty);
        if (!p->Load(pFile)) {
            // The part is not in the list yet, so nothing else would delete it.
            delete p;
            return 0;
        }
        m_parameters.AddToTail(p);
    }
    uint8_t abCount[2];
    const int fCount = pFile->fRead(abCount, 2);
    RY_ASSERT_AT(fCount, 768, return 0);
    const int iBindings = RyGetLE16s(abCount);
    // Each binding record is at least two tokens and its flag.
    const int64_t lRest = static_cast<int64_t>(pFile->iGetLength()) - pFile->Where();
    if (iBindings < 0 || static_cast<int64_t>(iBindings) * kADMinBindLen > lRest) return 0;
    // The same fallback as in SetOwner, but the statement may be null here.
    JnObj* pContext = m_pStatement ? m_pStatement->rkParentFunc() : nullptr;
    for (int i = 0; i < iBindings; ++i) {
        auto* p = new JnADBind;
        p->SetOwner(m_pFunction, pContext ? pContext : m_pFunction, m_pProperty, m_pFunction, m_pStatement,
                    m_pProperty);
        if (!p->Load(pFile)) {
            delete p;
            return 0;
        }
        m_bindings.AddToTail(p);
    }
    return 1;
}
