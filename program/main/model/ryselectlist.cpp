// The list entry, the "Select List" dialog and the "Add List" dialog.
#include "program/main/model/ryselectlist.h"

#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/jnvalidate.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/lists.h"
#include "resources/ids/objects.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/ui/lists.h"
#include "resources/ids/winbase-dialogs.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Shows the model's lists as a tree to pick from and makes new lists from a typed name. The tree
// gets its entries through LoadTopLevel and fLoadBranch of the select dialog, which pass on to the
// static loaders of the entry class. An entry works out its text and whether it can expand once,
// when it is built, so it does not follow later changes to its list. Both dialogs run inside their
// constructors and keep the result in a member, null when there is none; the add dialog's list
// becomes the select dialog's choice.
const char* const kSource = "SRC\\MAIN\\MODEL\\RySelectList";
constexpr int kRowList = 14;
constexpr int kRowDependencyList = 50;
constexpr int kColumnExtracted = 4;
constexpr int kColumnPlain = 1;

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The month must be 1 to 12, since it indexes the table; both callers test it earlier in the same
// condition. 1900 divides by 100 but not by 400, so its February has 28 days; 2000 divides by 400
// and has 29.
int iDaysIn(int iYear, int iMonth)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool fLeap = (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0;
    return iMonth == 2 && fLeap ? 29 : kDays[iMonth - 1];
}

// 0 for Sunday.
int iDayOfWeek(int iYear, int iMonth, int iDay)
{
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as the end of the year before, so that a leap day falls after
    // every month it must not shift. 5 January 2024 is reckoned with 2023: 2023 + 505 - 20 + 5 + 0
    // + 5 = 2518, and 2518 % 7 = 5, a Friday.
    if (iMonth < 3) --iYear;
    return (iYear + iYear / 4 - iYear / 100 + iYear / 400 + kOffsets[iMonth - 1] + iDay) % 7;
}

// The date in the format's fields; the month names do not follow the locale.
std::string FormatDate(const char* pszFormat, int iYear, int iMonth, int iDay)
{
    std::string s;
    for (const char* p = pszFormat; *p; ++p) {
        // A lone '%' at the end of the format is copied as it stands; stepping past it would read
        // beyond the terminator.
        if (*p != '%' || !p[1]) {
            s += *p;
            continue;
        }
        char buf[16];
        switch (*++p) {
        case 'd': std::snprintf(buf, sizeof buf, "%02d", iDay); break;
        case 'm': std::snprintf(buf, sizeof buf, "%02d", iMonth); break;
        case 'b': std::snprintf(buf, sizeof buf, "%s", kMonths[iMonth - 1]); break;
        case 'B': std::snprintf(buf, sizeof buf, "%s", kLongMonths[iMonth - 1]); break;
        case 'Y': std::snprintf(buf, sizeof buf, "%d", iYear); break;
        case 'y': std::snprintf(buf, sizeof buf, "%02d", iYear % 100); break;
        // An unknown letter stands for itself, so "%%" gives "%".
        default: std::snprintf(buf, sizeof buf, "%c", *p); break;
        }
        s += buf;
    }
    return s;
}

std::string DisplayName(JnObj* pObj, DWORD dwFlags)
{
    char buf[JnObj::kNameBufLen];
    const char* psz = pObj ? pObj->pszName(buf, dwFlags, nullptr) : nullptr;
    // The name may lie in buf, so it is copied into the returned string before buf goes. A null
    // object or a null name gives an empty text that callers can append to.
    return psz ? psz : "";
}
} // namespace

// ---- the entry ----

RyWinSelectListEntry::RyWinSelectListEntry(JnObj* pList, JnBoxEntry* pParent) : m_pList(pList)
{
    // Without a list the entry gets no name and m_fExtracted stays 0; fLoadSubLists answers 0 for
    // such an entry.
    RY_ASSERT_AT(pList, 32, return);
    m_fExtracted = pList->fIsObjectExtracted();
    // The sub-lists are gathered here only to learn whether there are any. Their entries are made
    // later, by fLoadSubLists.
    JnContainer<JnObj> subLists;
    GetSubLists(pList, subLists);
    SetCanExpand(subLists.iGetLength() > 0);
    // A child stands below its parent in the tree, so its own name is enough; a top-level entry
    // takes the display name.
    std::string strText = pParent ? std::string(pList->pszGetName()) : DisplayName(pList, 0);
    // A list Sales from the library model Base reads "Sales/Base". When the model's name cannot be
    // had, the "/" still marks the list as a library's.
    if (pList->fIsFromLibrary()) {
        JnLocalMdl* pMdl = JnAppLocalMdl();
        const char* pszModel = pMdl ? pMdl->GetModelName(pList->iGetGrpMdlId()) : nullptr;
        strText += "/";
        strText += pszModel ? pszModel : "";
    }
    strText += static_cast<const char*>(ExpiryText(pList));
    // The entry's name is the whole text with model and expiry, not the list's name. Code that
    // needs the list goes through pkGetList.
    fSetName(strText.c_str());
}

// Appends to out without emptying it; both callers pass a new container. A null list leaves out as
// it was.
void RyWinSelectListEntry::GetSubLists(JnObj* pList, JnContainer<JnObj>& out)
{
    if (!pList) return;
    for (JnObjectChain* p = pList->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* pObj = p->pkGetObj();
        // The chain is filtered by type, by direct scope and by being stored, so a list deeper
        // down appears under its own parent and not here.
        if (pObj && pObj->pkGetObjType() == pk_TYPE_List && pObj->pobjGetScope() == pList && pObj->fIsStored())
            out.AddToTail(pObj);
    }
}

RyString RyWinSelectListEntry::ExpiryText(JnObj* pList)
{
    JnLargeProperty* pProp = pList ? pList->pkFindLargeProperty(LP_EXPIRYDATE, 1) : nullptr;
    if (!pProp) return RyString();
    // The block is taken over as an array and freed on every way out.
    std::unique_ptr<unsigned char[]> pBlock(static_cast<unsigned char*>(pProp->pGetDataBlock()));
    if (!pBlock) return RyString();
    // Year, month, day of the week, day: 16 bits each.
    const int iYear = RyGetLE16(pBlock.get());
    // The year comes low byte first: E8 07 is 2024. The word at offset 4, the day of the week, is
    // skipped, as the other three settle the date.
    const int iMonth = RyGetLE16(pBlock.get() + 2);
    const int iDay = RyGetLE16(pBlock.get() + 6);
    std::string strDate = kInvalidDateTime;
    // The month is tested before iDaysIn uses it as an index. 30 February 2024 fails here, because
    // iDaysIn gives 29.
    if (iYear >= 1601 && iYear <= 9999 && iMonth >= 1 && iMonth <= 12 && iDay >= 1 && iDay <= iDaysIn(iYear, iMonth))
        strDate = FormatDate(RyResText(kTxtExpiresFormat), iYear, iMonth, iDay);
    return RyString((" /* " + strDate + " */").c_str());
}

int RyWinSelectListEntry::fIsDependencyList(JnObj* pList)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pList || !pMdl || !pk_VERB_LstTypeSys) return 0;
    JnContainer<JnTriple> kinds;
    if (!pMdl->QueryTriple(pList, pk_VERB_LstTypeSys, nullptr, nullptr, &kinds)) return 0;
    // The first kind triple decides. A list without one, or whose triple has no target, counts as
    // an ordinary list.
    JnObj* pKind = kinds.PeekHead() ? kinds.PeekHead()->pobjGetTarget() : nullptr;
    // The kind is known by its name, ignoring case, and not by the identity of the object.
    return pKind && RyStrCmpI(pKind->pszGetName(), RyResText(kTxtDependency)) == 0;
}

void RyWinSelectListEntry::SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor)
{
    JnBoxEntry::SetAttr(iVariant, fSelected, pBackground, lTextColor);
}

void RyWinSelectListEntry::LocateBitmap(int, int, int& iColumn, int& iRow)
{
    // The kind is queried at each call, while the extracted flag is the one read when the entry
    // was built.
    iRow = fIsDependencyList(m_pList) ? kRowDependencyList : kRowList;
    iColumn = m_fExtracted ? kColumnExtracted : kColumnPlain;
}

// The pointers must have been JnBoxEntry pointers before they became void, as the cast back is
// unchecked. The names compared include the model and expiry suffixes, so these take part in the
// order.
int RyWinSelectListEntry::iCompare(void* pA, void* pB)
{
    return RyStrCmpI(static_cast<JnBoxEntry*>(pA)->pszGetName(), static_cast<JnBoxEntry*>(pB)->pszGetName());
}

void RyWinSelectListEntry::LoadLists(JnContainer<JnBoxEntry>& entries)
{
    // Emptied even when there is no list type, so old entries never outlast a reload.
    entries.FlushData();
    if (!pk_TYPE_List) return;
    // A scoped list is left out here, since it is reached through the entry of its parent.
    for (JnObj* pList : pk_TYPE_List->Objects().Elements())
        if (pList->fIsStored() && !pList->pobjGetScope()) entries.AddToTail(new RyWinSelectListEntry(pList, nullptr));
    SortContainer(entries, iCompare);
}

int RyWinSelectListEntry::fLoadSubLists(JnBoxEntry* pBoxEntry)
{
    // A null entry, or one of another class, has no list to ask and is answered with 0.
    auto* pEntry = dynamic_cast<RyWinSelectListEntry*>(pBoxEntry);
    if (!pEntry || !pEntry->pkGetList()) return 0;
    JnContainer<JnObj> subLists;
    GetSubLists(pEntry->pkGetList(), subLists);
    for (JnObj* p : subLists) pEntry->AddChild(new RyWinSelectListEntry(p, pEntry));
    SortContainer(pEntry->rkGetNextLevel(), iCompare);
    return pEntry->fCanCollapse();
}

RyWinSelectListBox::RyWinSelectListBox(Window* pOwner, ListBox* pListBox)
    : JnWinTreeBox(kJnTreeLoadByDialogToo, pOwner, pListBox, kBmpBrowserIcons, 0, 1)
{
}

// ---- Select List ----

RyWinSelectListDialog::RyWinSelectListDialog(Window* pParent) : JnWinDialogLstBox(pParent, ResID(kDlgSelectList))
{
    m_pList = std::make_unique<ListBox>(this, ResID(kCtlListTree));
    m_pTree = std::make_unique<RyWinSelectListBox>(this, m_pList.get());
    // The list box belongs to m_pList, so the tree must not delete it as well.
    m_pTree->SetNoAutoBoxDelete();
    m_pTree->Draw(nullptr);
    // A model without lists leaves nothing selected.
    if (m_pTree->rkGetTree().PeekHead()) m_pTree->SetCurrentSelected(m_pTree->rkGetTree().PeekHead());
    // Runs the dialog until it is closed, so whatever it needs must be set up above this call.
    Show();
}

RyWinSelectListDialog::~RyWinSelectListDialog()
{
    // The rows go first, then the tree, and last the list box, to which the tree holds a plain
    // pointer.
    if (m_pList) m_pList->Clear();
    m_pTree.reset();
    m_pList.reset();
}

void RyWinSelectListDialog::Pressed(int iControlId)
{
    if (iControlId != kCtlNewList) {
        JnWinDialogLstBox::Pressed(iControlId);
        return;
    }
    // The add dialog has already run and closed when this constructor returns.
    RyAddListDialog add(this);
    // Nothing was made, so the select dialog stays open with its tree unchanged.
    if (!add.pkGetCreated()) return;
    m_pChosen = add.pkGetCreated();
    SetNeedUpdate(1);
    EndDlg(IDOK);
}

void RyWinSelectListDialog::OKed()
{
    // With nothing selected the dialog still ends with IDOK and m_pChosen stays as it was, so a
    // caller has to test pkGetChosen and not the dialog's result alone.
    auto* pEntry = dynamic_cast<RyWinSelectListEntry*>(m_pTree ? m_pTree->GetCurrentSelected() : nullptr);
    if (pEntry) {
        m_pChosen = pEntry->pkGetList();
        SetNeedUpdate(1);
    }
    EndDlg(IDOK);
}

void RyWinSelectListDialog::ClickCurrent()
{
    JnBoxEntry* pEntry = m_pTree ? m_pTree->GetCurrentSelected() : nullptr;
    if (!pEntry) return;
    // A list with sub-lists cannot be chosen by a click; it is chosen through OK, which does not
    // look at sub-lists.
    if (pEntry->fGetCanExpand())
        m_pTree->Draw(pEntry);
    else
        OKed();
}

void RyWinSelectListDialog::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlListTree) ClickCurrent();
}

void RyWinSelectListDialog::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    // The list box exists a moment before the tree does, hence the test.
    if (m_pTree && pDraw) m_pTree->OwnerDraw(pDraw);
}

void RyWinSelectListDialog::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (m_pTree && pMeasure && (pMeasure->CtlType == ODT_LISTBOX || pMeasure->CtlType == ODT_COMBOBOX))
        m_pTree->MeasureItem(pMeasure);
}

void RyWinSelectListDialog::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    if (pEntries) RyWinSelectListEntry::LoadLists(*pEntries);
}

int RyWinSelectListDialog::fLoadBranch(JnBoxEntry* pEntry, int, RyCancelDialogCtrl*)
{
    // Loads one level, whether or not the whole branch is asked for, and takes no notice of the
    // cancel control.
    return RyWinSelectListEntry::fLoadSubLists(pEntry);
}

// ---- Add List ----

JnObj* pkListKindObject(const char* pszKind)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !pk_TYPE_System || !pszKind) return nullptr;
    JnObj* pKind = pk_TYPE_System->FindObject(pszKind, nullptr, nullptr, -1, 0, 0);
    // Asking for a missing kind adds it to the model, so this is no mere lookup.
    return pKind ? pKind : pMdl->NewObject(pszKind, pk_TYPE_System, nullptr);
}

RyAddListDialog::RyAddListDialog(Window* pParent)
    : JnWinDialogLstBox(pParent, ResID(kDlgAddList)), m_name(this, ResID(kCtlAddListName)),
      m_noExpiry(this, ResID(kCtlAddListNoExpiry)), m_expiry(this, ResID(kCtlAddListExpiry)),
      m_object(this, ResID(kCtlAddListObject)), m_dependency(this, ResID(kCtlAddListDependency))
{
    m_noExpiry.SetChecked(1);
    m_object.SetChecked(1);
    m_dependency.SetChecked(0);
    Show();
}

// A return before EndDlg leaves the dialog open, so that the user can correct the name or cancel.
void RyAddListDialog::OKed()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !pk_TYPE_List) return;
    std::vector<char> name(static_cast<size_t>(m_name.GetTextLen()) + 1, '\0');
    m_name.GetText(name.data(), static_cast<int>(name.size()));
    comprs(name.data(), ' ');
    if (!name[0]) return;
    int iMsg = 0;
    if (!CheckName(name.data(), pk_TYPE_List, &iMsg)) return;

    // Unless both conditions hold, missing parts are made without a question.
    const int fAsk = !pk_TYPE_List->fNoQueryCreate() && JnIntOptions::GetIntOption(1) != 0;
    std::vector<std::string> parts;
    // Cuts the name at its dots: "Sales.North.Q1" gives Sales, North and Q1, and a name without a
    // dot is a single part.
    for (const char *p = name.data(), *pDot = nullptr;; p = pDot + 1) {
        pDot = std::strchr(p, '.');
        parts.emplace_back(p, pDot ? static_cast<size_t>(pDot - p) : std::strlen(p));
        if (!pDot) break;
    }
    JnObj* pScope = nullptr;
    int fCreated = 0;
    // Each part is looked up in the scope of the one before and made when missing, and then serves
    // as scope for the next. After the loop pScope is the list that the full name stands for.
    for (const std::string& strPart : parts) {
        JnObj* pFound = pk_TYPE_List->FindObject(strPart.c_str(), pScope, nullptr, -1, 0, 0);
        if (!pFound) {
            if (fAsk) {
                std::string strAsk = pScope ? DisplayName(pScope, 0) + "." + strPart : strPart;
                std::string strType = pk_TYPE_List->pszGetSimpleName();
                if (!fQueryCreate(strAsk.data(), strType.data(), this)) return;
            }
            pFound = pMdl->NewObject(strPart.c_str(), pk_TYPE_List, pScope);
            if (!pFound) return;
            fCreated = 1;
        }
        pScope = pFound;
    }
    // Every part was there already, so the list itself is a duplicate. "Sales.North" passes when
    // only Sales existed.
    if (!fCreated) {
        pkRepoCallbacks()->ErrorLog(kMsgObjectExists, pk_TYPE_List->pszGetSimpleName(), name.data());
        return;
    }
    m_pCreated = pScope;
    if (!m_noExpiry.isChecked()) {
        int iYear = 0, iMonth = 0, iDay = 0;
        m_expiry.GetDate(iYear, iMonth, iDay);
        if (iYear >= 1601 && iMonth >= 1 && iMonth <= 12 && iDay >= 1 && iDay <= iDaysIn(iYear, iMonth)) {
            // Laid out as ExpiryText reads it, with the last eight bytes left zero. 29 February
            // 2024 is stored as the words 2024, 2, 4 (Thursday) and 29.
            unsigned char abDate[16] = {};
            RyPutLE16(abDate, static_cast<uint16_t>(iYear));
            RyPutLE16(abDate + 2, static_cast<uint16_t>(iMonth));
            RyPutLE16(abDate + 4, static_cast<uint16_t>(iDayOfWeek(iYear, iMonth, iDay)));
            RyPutLE16(abDate + 6, static_cast<uint16_t>(iDay));
            if (JnLargeProperty* pProp = m_pCreated->pkGetLargeProperty(LP_EXPIRYDATE)) pProp->fSetDataBlock(abDate);
        }
    }
    // The dependency text is the same resource that fIsDependencyList compares with, so the two
    // must stay in step.
    JnObj* pKind = pkListKindObject(RyResText(m_object.isChecked() ? kTxtObjectKind : kTxtDependency));
    if (pKind && pk_VERB_LstTypeSys) pMdl->CreateTriple(m_pCreated, pk_VERB_LstTypeSys, pKind, 1);
    EndDlg(IDOK);
}
