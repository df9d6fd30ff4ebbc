// The relationship qualifier dialog.
#include "program/diagram/datadiag/jnwinrelqualdialog.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rytext.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "resources/ids/ui/diagramdlgs.h"

#include <algorithm>
#include <string>
#include <strings.h>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Diagram\\Datadiag\\Relqual";
constexpr int kMaxText = 256;

// The text blanks-compressed, without trailing blanks.
std::string Compressed(std::string str)
{
    // Cuts the text to 256 characters before compressing. "a  b  " comes out as "a b", and a text
    // of blanks alone comes out empty, which OKed takes as no entry.
    str = str.substr(0, kMaxText);
    std::vector<char> buf(str.begin(), str.end());
    // comprs works in place on a C string, hence the writable copy with its own terminator.
    buf.push_back('\0');
    comprs(buf.data(), ' ');
    std::string out(buf.data());
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}
} // namespace

int JnWinRelQualDialog::iResourceFor(JnTriple* pTriple)
{
    // Runs in the constructor's base initializer, before any member exists, so it has to work from
    // the triple alone. It also copes with a null triple, since the assertion on it comes only
    // later.
    JnVerb* pVerb = pTriple ? pTriple->pkGetVerb() : nullptr;
    if (!pVerb || !pTriple->fIsVisible(0, nullptr) || !pVerb->ParentContGroup()) return kDlgRelQualifier;
    if (pk_VERB_TrpMeaningNme && pk_VERB_TrpMeaningNme->SrcContGroup() == pVerb->ParentContGroup())
        return kDlgRelQualifier;
    JnVerb* pQual = pVerb->Qualifier();
    // A qualifier that targets the system type has a fixed set of values, so it gets the form with
    // the list instead of the name field.
    if (pQual && pQual->pkGetTargetType() == pk_TYPE_System) return kDlgRelQualifierValues;
    return kDlgRelQualifierName;
}

JnWinRelQualDialog::JnWinRelQualDialog(JnTriple* pTriple, Window* pParent)
    : JnWinDialog(pParent, static_cast<unsigned>(iResourceFor(pTriple))), m_pTriple(pTriple),
      m_label(this, kCtlRelQualLabel), m_source(this, kCtlRelQualSource), m_target(this, kCtlRelQualTarget),
      m_verb(this, kCtlRelQualVerb), m_qualifier(this, kCtlRelQualName), m_meaning(this, kCtlRelQualMeaning),
      m_values(this, kCtlRelQualValuesList)
{
    RY_ASSERT(pTriple, return);
    RY_ASSERT(pParent, return);
    const int iRes = iResourceFor(pTriple);
    m_pVerb = pTriple->pkGetVerb();
    m_pQualVerb = m_pVerb ? m_pVerb->Qualifier() : nullptr;
    // Set only for the form that has a meaning field. Null tells the rest of the class that there
    // is no meaning to edit or store.
    m_pMeaningVerb = iRes == kDlgRelQualifier ? pk_VERB_TrpMeaningNme : nullptr;
    m_fListMode = iRes == kDlgRelQualifierValues;
    SetNeedUpdate(0);
    JnObjType* pCaptionType =
        m_pQualVerb ? m_pQualVerb->pkGetTargetType() : (m_pVerb ? m_pVerb->pkGetTargetType() : nullptr);
    if (pCaptionType) SetCaption(pCaptionType->pszGetName());
    m_source.SetText(pTriple->pobjGetSource() ? pTriple->pobjGetSource()->pszGetName() : "");
    m_target.SetText(pTriple->pobjGetTarget() ? pTriple->pobjGetTarget()->pszGetName() : "");
    JnVerbAlias* pAlias = pTriple->pkGetVerbAlias();
    m_verb.SetText(pAlias ? pAlias->SandWichName() : "");
    const int fVisible = pTriple->fIsVisible(0, nullptr);
    // Without a qualifier verb, or with a triple that is not visible, the field is disabled, and
    // OKed then reads nothing from it.
    if (m_pQualVerb && fVisible) {
        m_label.SetText(m_pQualVerb->Alias() ? m_pQualVerb->Alias()->pszQualName() : m_pQualVerb->pszGetName());
    } else {
        m_label.Disable();
        m_qualifier.Disable();
    }
    JnObj* pQualifier = pTriple->pobjFindQualifier();
    if (m_fListMode) {
        std::vector<std::string> values;
        for (JnSystemValue* p = m_pQualVerb ? m_pQualVerb->Values() : nullptr; p; p = p->Next())
            values.emplace_back(p->Value());
        std::stable_sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        });
        for (const std::string& str : values) m_values.AddString(str.c_str());
        // Selects the value the triple already has, compared without regard to case.
        if (pQualifier)
            for (int i = 0; i < m_values.GetCount(); ++i)
                if (strcasecmp(m_values.GetString(i).str().c_str(), pQualifier->pszGetName()) == 0) {
                    m_values.ChangeCurrentIndex(i);
                    break;
                }
        // Remembered after the preselection, so that OKed sees a change only when the user picks
        // another value.
        m_iOpenIndex = m_values.GetCurrentIndex();
    } else {
        m_qualifier.SetTextLimit(32);
        m_qualifier.SetText(pQualifier ? pQualifier->pszGetName() : "");
    }
    if (m_pMeaningVerb && fVisible) {
        JnObj* pMeaning = pTriple->pobjFindMeaning();
        m_meaning.SetTextLimit(32);
        m_meaning.SetText(pMeaning ? pMeaning->pszGetName() : "");
    } else {
        m_meaning.Disable();
    }
    Show();
}

JnObj* JnWinRelQualDialog::pobjFindOrCreate(const std::string& strName, JnObjType* pType)
{
    if (!pType) return nullptr;
    // An existing object of that name and type is preferred; only when there is none does the
    // creation query run. Callers treat a null result as a failure.
    if (JnObj* pObj = ResolveName(nullptr, strName.c_str(), pType)) return pObj;
    std::vector<char> buf(strName.begin(), strName.end());
    buf.push_back('\0');
    return pkJNQueryCreateObject(buf.data(), pType, nullptr, this);
}

int JnWinRelQualDialog::fReplace(JnVerb* pVerb, JnObj* pOld, JnObj* pObj)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) return 0;
    JnTrpRmvBucket bucket;
    // The old triple is taken out only if it leads to another object; choosing the same one again
    // leaves it in place. Qualifiers and meanings are triples whose source is m_pTriple itself.
    if (pOld && pOld != pObj)
        if (JnTriple* pOldTriple = pMdl->fHasTriple(m_pTriple, pVerb, pOld)) bucket.fRemoveTriple(pOldTriple);
    if (pMdl->HasOrCreateTriple(m_pTriple, pVerb, pObj)) return 1;
    // Puts the old triple back when the new one could not be made, so a failed replacement does
    // not lose the previous value.
    if (!bucket.fIsEmpty()) bucket.fUnRemoveTriple();
    return 0;
}

void JnWinRelQualDialog::OKed()
{
    // Only a stored qualifier or meaning counts as a change.
    SetNeedUpdate(0);
    // The list is judged by its index, the edit fields by their modified marks, and a field whose
    // verb is null does not count.
    const int fChanged = m_fListMode
                             ? m_values.GetCurrentIndex() != m_iOpenIndex
                             : (m_pQualVerb && m_qualifier.isModified()) || (m_pMeaningVerb && m_meaning.isModified());
    if (!fChanged) {
        EndDlg(1);
        return;
    }
    JnMDLTransaction trans;
    int fStored = 0;
    std::string strQualifier;
    if (m_fListMode) {
        if (m_values.GetCurrentIndex() >= 0) strQualifier = m_values.GetString(m_values.GetCurrentIndex()).str();
    } else if (m_pQualVerb && m_qualifier.isEnabled()) {
        strQualifier = m_qualifier.GetText().str();
    }
    strQualifier = Compressed(strQualifier);
    // An empty text skips this step, leaving the stored qualifier as it is.
    if (m_pQualVerb && !strQualifier.empty()) {
        JnObj* pObj = pobjFindOrCreate(strQualifier, m_pQualVerb->pkGetTargetType());
        // Returning without EndDlg keeps the dialog open after a failure or a refused creation, so
        // the user can correct the entry.
        if (!pObj || !fReplace(m_pQualVerb, m_pTriple->pobjFindQualifier(), pObj)) return;
        // Marks the transaction as good only once the replacement has succeeded.
        trans.SetOk();
        fStored = 1;
    }
    std::string strMeaning = m_pMeaningVerb && m_meaning.isEnabled() ? Compressed(m_meaning.GetText().str()) : "";
    if (!m_pMeaningVerb || strMeaning.empty()) {
        // With no meaning to store, the dialog ends here, and an update is requested only if the
        // qualifier was stored.
        if (fStored) SetNeedUpdate(1);
        EndDlg(1);
        return;
    }
    JnObj* pObj = pobjFindOrCreate(strMeaning, m_pMeaningVerb->pkGetTargetType());
    // The meaning goes the same way as the qualifier: find or create the object, then swap the
    // triple, and stay open on failure.
    if (!pObj || !fReplace(m_pMeaningVerb, m_pTriple->pobjFindMeaning(), pObj)) return;
    trans.SetOk();
    SetNeedUpdate(1);
    EndDlg(1);
}
