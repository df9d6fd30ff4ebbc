// The deletion questions: the ripple question, the model's checks over the chosen objects and
// the confirmation tree of everything they gathered.
#include "program/main/browser/jnconfirmdelete.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytimelog.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/stock.h"
#include "resources/ids/depbrowser.h"
#include "resources/ids/localmodel.h"
#include "resources/ids/objects.h"
#include "resources/ids/ui/depbrowser.h"
#include "resources/ids/ui/images.h"

#include <cstring>
#include <string>
#include <unordered_set>

namespace {
// The component name that this file's assertions and log lines carry.
const char* const kSource = "Src\\Main\\Browser\\Confirm";
constexpr int kStripPlain = 4;

// Takes an unsigned char so that bytes from 0x80 up compare as positive numbers. A signed 0xE9
// would be negative and fail the first test. '_' and '(' count as punctuation. The space, control
// characters, DEL and the no-break space 0xA0 do not.
bool IsPunct(unsigned char c) { return c > ' ' && c != 0x7F && !RyIsCharAlphaNumeric(c) && c != 0xA0; }

std::string NameOf(JnObj* pObj, DWORD dwFlags)
{
    // The name may lie in this local buffer, so it goes back as a std::string copy and not as the
    // pointer. A null name becomes an empty string.
    char buf[JnObj::kNameBufLen];
    const char* psz = pObj->pszName(buf, dwFlags, nullptr);
    return psz ? psz : "";
}
} // namespace

// ---- the whole check ----

int JnCanDeleteObjects(JnContainer<JnObj>* pObjects, Window* pWindow)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pObjects || !pMdl) return 0;
    // Without a window nothing is asked: the ripple choice stays 0 and the model's checks alone
    // decide.
    int fRipple = pWindow ? 1 : 0;
    if (pWindow) {
        if (!AskRippleDelete(pWindow, pObjects, fRipple)) return 0;
        Progressf("%s", "");
    }
    RyTimeLogger timer("bCanDeleteObjects - %s", pMdl->Title());
    JnContainer<JnObj> inUse;
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->GetOpenObjs(inUse);
    // The checks below fill the model's junk list, which the last question then shows. It has to
    // be empty first, or entries from an earlier check would be listed again.
    pMdl->ClearJunk();
    for (JnObj* pObj : *pObjects)
        if (!pObj->bCanDelete(fRipple, inUse, 1)) return 0;
    if (!pWindow) return 1;
    return fConfirmDeleteList(pWindow, pMdl->Junk());
}

int AskRippleDelete(Window* pWindow, JnContainer<JnObj>* pObjects, int& rfRipple)
{
    const std::string strText = Stringf(RyResText(kTxtRippleDeleteQuestion), pObjects ? pObjects->iGetLength() : 0);
    JnRippleDelete dialog(pWindow, strText.c_str());
    // The dialog runs modally inside its constructor, so both answers are final here. After a
    // cancel the ripple choice reads 0, because OKed is the one place that sets it.
    rfRipple = dialog.fGetRipple();
    return dialog.fGetOK();
}

int fConfirmDeleteList(Window* pWindow, JnContainer<JnObj>& gathered)
{
    // An empty list counts as a refusal, not as a silent yes.
    if (!gathered.iGetLength()) return 0;
    JnWinObjDialog dialog(pWindow, gathered);
    return dialog.iGetResult();
}

// ---- the ripple question ----

JnRippleDelete::JnRippleDelete(Window* pParent, const char* pszText)
    : JnWinDialogLstBox(pParent, ResID(kDlgRippleDelete)), m_ripple(this, ResID(kCtlRippleDelete)),
      m_text(this, ResID(kCtlDeleteText))
{
    // Text and check box are set before Show, which returns only when the user has closed the
    // dialog.
    m_text.SetText(pszText);
    m_ripple.SetChecked(0);
    Show();
}

void JnRippleDelete::OKed()
{
    // A cancel does not come through here, so both flags then keep their 0. The check box is read
    // while the dialog is still open.
    m_fOK = 1;
    m_fRipple = m_ripple.isChecked() ? 1 : 0;
    EndDlg(IDOK);
}

// ---- the confirmation tree ----

JnWinObjTreeBox::JnWinObjTreeBox(Window* pOwner, ListBox* pList)
    : JnWinTreeBox(kJnTreeLoadByDialogToo, pOwner, pList, kBmpBrowserIcons, 0, 1)
{
}

JnObjEntry::JnObjEntry(JnWinObjDialog* pDialog, JnObj* pObj, int fTopLevel)
    : m_pDialog(pDialog), m_pObj(pObj), m_fTopLevel(fTopLevel)
{
    // The name and the expand mark come from the dialog's listed objects and branches, so
    // SplitTopLevel must have run before any entry is made.
    MakeName();
}

void JnObjEntry::MakeName()
{
    if (!m_fNamePending || !m_pObj) return;
    m_fNamePending = 0;
    std::string strName;
    // A library object gets its model's name in front, as in "Model/Name". The cut to 255
    // characters applies to this prefix, not to the object's own name added after it.
    if (m_pObj->fIsFromLibrary() && pk_APP && pk_APP->pkLocalMdl) {
        const char* pszModel = pk_APP->pkLocalMdl->GetModelName(m_pObj->iGetGrpMdlId());
        strName = std::string(pszModel ? pszModel : "") + "/";
        if (strName.size() > 255) strName.resize(255);
    }
    if (m_fTopLevel) {
        strName += NameOf(m_pObj, m_pObj->pobjGetScope() ? DWORD{0} : DWORD{JN_NAME_NO_SCOPE});
    } else {
        // Below its nearest listed ancestor, named from there.
        JnObj* pAncestor = m_pDialog ? m_pDialog->pkListedAncestor(m_pObj) : nullptr;
        std::string strOwn = NameOf(m_pObj, JN_NAME_NO_SCOPE);
        // Scopes between the listed ancestor and the object are not in the tree, so the name has
        // to show them. With A owning B and B owning C, and only A and C listed, C's full name
        // loses "A" and one separator character and leaves B and C. If the full name does not
        // begin with the ancestor's, the unscoped name stays.
        if (pAncestor && pAncestor != m_pObj->pobjGetScope()) {
            const std::string strFull = NameOf(m_pObj, 0);
            const std::string strAncestor = NameOf(pAncestor, 0);
            if (strFull.size() > strAncestor.size() + 1 && strFull.compare(0, strAncestor.size(), strAncestor) == 0)
                strOwn = strFull.substr(strAncestor.size() + 1);
        }
        strName += strOwn;
    }
    fSetName(strName.c_str());
    SetCanExpand(m_pDialog && m_pDialog->fHasScopedObjects(m_pObj));
}

void JnObjEntry::SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor)
{
    // The order matters: the object's colour replaces the base colour, and the highlight colour
    // replaces both on a selected row.
    JnBoxEntry::SetAttr(iVariant, fSelected, pBackground, lTextColor);
    if (m_pObj) JNSetObjColor(m_pObj, lTextColor, false);
    if (fSelected) lTextColor = static_cast<LONG>(GetSysColor(COLOR_HIGHLIGHTTEXT));
}

void JnObjEntry::LocateBitmap(int, int, int& iColumn, int& iRow)
{
    iColumn = kStripPlain;
    iRow = m_pObj ? iGetIconPosi(m_pObj) : 1;
}

int CompareObjEntries(void* pA, void* pB)
{
    // The void pointers were JnBoxEntry pointers when they were stored, so the cast goes through
    // that type first. Entries are grouped by type name, then sorted by name. Within a type, a
    // name that starts with punctuation goes last, so "_Temp" follows "Zone". Objects without a
    // type compare as "ZZZ".
    auto* a = static_cast<JnObjEntry*>(static_cast<JnBoxEntry*>(pA));
    auto* b = static_cast<JnObjEntry*>(static_cast<JnBoxEntry*>(pB));
    JnObjType* pTypeA = a->pkGetObject() ? a->pkGetObject()->pkGetObjType() : nullptr;
    JnObjType* pTypeB = b->pkGetObject() ? b->pkGetObject()->pkGetObjType() : nullptr;
    if (pTypeA == pTypeB) {
        const char* pszA = a->pszGetName();
        const char* pszB = b->pszGetName();
        if (*pszA && *pszB) {
            const bool fPunctA = IsPunct(static_cast<unsigned char>(*pszA));
            const bool fPunctB = IsPunct(static_cast<unsigned char>(*pszB));
            if (fPunctA != fPunctB) return fPunctA ? 1 : -1;
        }
        return RyStrCmpI(pszA, pszB);
    }
    return RyStrCmpI(pTypeA ? pTypeA->IDName() : "ZZZ", pTypeB ? pTypeB->IDName() : "ZZZ");
}

// ---- the confirmation dialog ----

JnWinObjDialog::JnWinObjDialog(Window* pParent, JnContainer<JnObj>& objects)
    : JnWinDialogLstBox(pParent, ResID(kDlgConfirmDelete)), m_pParent(pParent), m_text(this, ResID(1042))
{
    // The limit counts everything gathered, library objects included; exactly 2500 still gets the
    // tree. Above it the constructor returns before any list or tree exists, which is why the
    // destructor and the drawing methods test the pointers for null.
    const int n = objects.iGetLength();
    if (n > kMaxShown) {
        const std::string strText = Stringf(RyResText(kTxtDeleteManyQuestion), n);
        JnWinYesNoDialog ask(pParent, 0, RyResText(kTxtDeleteCaption), strText.c_str(), RyResText(kTxtProceed), 0);
        m_iResult = ask.SaidYes() ? 1 : 0;
        return;
    }
    long nObjects = 0, nTriples = 0;
    for (JnObj* p : objects) {
        // Library objects are neither listed nor counted, so the numbers in the text match the
        // tree.
        if (p->fIsFromLibrary()) continue;
        m_shown.AddToTail(p);
        if (p->fIsTriple())
            ++nTriples;
        else
            ++nObjects;
    }
    m_strText = Stringf(RyResText(kTxtDeletingCount), nObjects, nTriples);
    m_text.SetText(m_strText.c_str());
    m_pList = std::make_unique<ListBox>(this, ResID(kCtlConfirmDeleteTree));
    m_pTree = std::make_unique<JnWinObjTreeBox>(this, m_pList.get());
    m_pTree->SetNoAutoBoxDelete();
    // Draw asks LoadTopLevel for the entries, so the split must be done by then. Show comes last
    // because it is modal.
    SplitTopLevel();
    m_pTree->Draw(nullptr);
    Show();
}

JnWinObjDialog::~JnWinObjDialog()
{
    // The tree box was built on the list, so the list is emptied first and outlives the box.
    if (m_pList) m_pList->Clear();
    m_pTree.reset();
    m_pList.reset();
}

void JnWinObjDialog::SplitTopLevel()
{
    std::vector<JnObj*> keep;
    for (JnObj* p : m_shown) {
        if (!p->pobjGetScope())
            m_top.AddToTail(p);
        else
            keep.push_back(p);
    }
    std::unordered_set<JnObj*> top(m_top.begin(), m_top.end());
    m_shown.FlushElems();
    for (JnObj* p : keep) {
        bool fUnder = false;
        // The walk passes over scopes that are not listed until it meets a top entry. An object
        // that meets none becomes a top entry itself, and objects handled after it can then go
        // below it.
        for (JnObj* pScope = p->pobjGetScope(); pScope && !fUnder; pScope = pScope->pobjGetScope())
            fUnder = top.count(pScope) != 0;
        if (fUnder) {
            m_shown.AddToTail(p);
        } else {
            top.insert(p);
            m_top.AddToTail(p);
        }
    }
    // pkListedAncestor searches this set, so it must hold top and lower objects before the
    // branches are built. Each lower object then hangs under its nearest listed ancestor, which
    // may itself be a lower one.
    m_listed.insert(m_top.begin(), m_top.end());
    m_listed.insert(m_shown.begin(), m_shown.end());
    for (JnObj* p : m_shown)
        if (JnObj* pAncestor = pkListedAncestor(p)) m_below[pAncestor].push_back(p);
}

JnObj* JnWinObjDialog::pkListedAncestor(JnObj* pObj)
{
    // Starts at the scope, so an object is not its own ancestor.
    for (JnObj* pScope = pObj ? pObj->pobjGetScope() : nullptr; pScope; pScope = pScope->pobjGetScope())
        if (m_listed.count(pScope)) return pScope;
    return nullptr;
}

int JnWinObjDialog::fHasScopedObjects(JnObj* pObj)
{
    RY_ASSERT_AT(pObj, 250, return 0);
    auto it = m_below.find(pObj);
    return it != m_below.end() && !it->second.empty();
}

void JnWinObjDialog::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    if (!pEntries) return;
    // FlushData deletes the old entries together with the list; the container then owns the new
    // ones.
    pEntries->FlushData();
    for (JnObj* p : m_top) pEntries->AddToTail(new JnObjEntry(this, p, 1));
    Progressf("%s", "");
    SortContainer(*pEntries, CompareObjEntries);
}

int JnWinObjDialog::fLoadBranch(JnBoxEntry* pBoxEntry, int, RyCancelDialogCtrl*)
{
    auto* pEntry = static_cast<JnObjEntry*>(pBoxEntry);
    if (!pEntry || !pEntry->pkGetObject()) return 0;
    if (auto it = m_below.find(pEntry->pkGetObject()); it != m_below.end())
        for (JnObj* p : it->second) pEntry->AddChild(new JnObjEntry(this, p, 0));
    SortContainer(pEntry->rkGetNextLevel(), CompareObjEntries);
    // The answer is whether the entry now has children to collapse.
    return pEntry->fCanCollapse();
}

void JnWinObjDialog::OKed()
{
    // The result starts at 0, so closing the dialog in another way refuses the deletion.
    m_iResult = 1;
    EndDlg(IDOK);
}

void JnWinObjDialog::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    if (m_pTree && pDraw) m_pTree->OwnerDraw(pDraw);
}

void JnWinObjDialog::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (m_pTree && pMeasure && (pMeasure->CtlType == ODT_LISTBOX || pMeasure->CtlType == ODT_COMBOBOX))
        m_pTree->MeasureItem(pMeasure);
}
