// The object browser: its set-up, type boxes and filter, layout and status text, the top
// level and its caches, the refresh, the expansion of entries, the commands that lead to an
// object, and dragging.
#include "program/main/browser/jnwinobjectbrowser.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/main/jnadupgrade.h"
#include "actiondiagram/variable/ryvarpalette.h"

#include "program/main/dialogs/jnownrpermdlg.h"
#include "program/main/model/rylistdialogs.h"
#include "program/main/diff/jnwinobjectdiff.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnbrowsertools.h"
#include "program/main/browser/ryoutfiledialog.h"
#include "program/genui/jngensingle.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/xmlimpexp/xmlimpexp.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytimelog.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jncanedittrans.h"
#include "repository/object/jnchangedtrp.h"
#include "repository/object/jndeletebucket.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnobjlock.h"
#include "repository/view/jnentvw.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/main/jnwinstatusbar.h"
#include "winbase/main/ryoledroptarget.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"
#include "resources/ryresids.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {
// The component name that this file's assertions and log lines carry.
const char* const kSource = "Src\\Main\\Browser\\Objbrows";
const char* const kSection = "Object Browser";
// The editor id of the designers of panels, reports and pages.
constexpr int kDesignerEditorId = 1027;

constexpr int kCtlTreeList = 1;
constexpr int kCtlPrimeType = 2;
constexpr int kCtlSecondType = 3;
constexpr int kCtlPattern = 4;
constexpr int kCtlPatternEdit = 1001;
constexpr int kCtlToolBar = 59689;
constexpr int kAllTypeId = 999;
// The longest name pattern, library model name and status text the browser works with; longer text
// is cut.
constexpr size_t kPatternChars = 256;
constexpr int kDropDownHeight = 400;

// The primary type box and LoadObjects share this test, so a listing of all types leaves out the
// same types that the box does not offer.
bool fExcludedType(JnObjType* pType)
{
    return pType->fIsTriple() || pType == pk_TYPE_Comment || pType == pk_TYPE_HTML || pType == pk_TYPE_WML ||
           pType == pk_TYPE_XML || pType == pk_TYPE_ZEncrypted;
}

// Kind 1 is the item for all secondary types, kind 2 stands for the type it points at. The boxes
// sort by this same text, so a change here also moves the items, and with them the indexes kept in
// the settings.
const char* ItemText(const JnObjTypeEntry* p)
{
    if (!p) return RyResText(kTxtError);
    if (p->iKind == 1) return RyResText(kTxtAllTypesItem);
    if (p->iKind == 2 && p->pType) return p->pType->pszGetSimpleName();
    return RyResText(kTxtError);
}

int CompareItems(void* a, void* b)
{
    return RyStrCmpI(ItemText(static_cast<JnObjTypeEntry*>(a)), ItemText(static_cast<JnObjTypeEntry*>(b)));
}

// The shared handlers of the type boxes.
class TypeBoxHandler : public BoxHandler {
public:
    explicit TypeBoxHandler(int fPrimary) : m_fPrimary(fPrimary) {}
    const char* GetObjName(void* p) override { return ItemText(static_cast<JnObjTypeEntry*>(p)); }
    void SortBox(JnContainer<JnDummyContainer>* pList) override
    {
        if (pList) SortContainer(*pList, CompareItems);
    }
    void ObjectSelected(Window* pOwner, void*) override
    {
        // One handler serves the boxes of every open browser, so it keeps no browser of its own
        // and finds the right one through the window that owns the box.
        auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(pOwner);
        if (!pBrowser) return;
        if (m_fPrimary)
            pBrowser->PrimaryTypeChanged();
        else
            pBrowser->SecondaryTypeChanged();
    }

private:
    int m_fPrimary;
};

TypeBoxHandler& PrimeObjTypesBoxHandler()
{
    // Made on first use and kept until the program ends, since boxes of several browsers may point
    // at it.
    static TypeBoxHandler handler(1);
    return handler;
}

TypeBoxHandler& SeconObjTypesBoxHandler()
{
    static TypeBoxHandler handler(0);
    return handler;
}

// Percent of i in n rounded to a multiple of ten: a remainder above 5 rounds up.
int RoundedPercent(int i, int n)
{
    // The 64-bit product keeps large counts from overflowing. 37 of 40 gives 92, shown as 90; 19
    // of 20 gives 95, whose remainder 5 still rounds down to 90; 24 of 25 gives 96, shown as 100.
    // n must not be 0.
    const int iPercent = static_cast<int>(100LL * i / n);
    const int iRest = iPercent % 10;
    return iRest > 5 ? iPercent - iRest + 10 : iPercent - iRest;
}

// The entries of a tree in display order, each followed by its children.
void Flatten(JnContainer<JnBoxEntry>& level, std::vector<JnBrowserEntry*>& out)
{
    // ReSync relies on this order: an entry's children stand directly behind it, so the owner of a
    // large property is found by walking back.
    for (JnBoxEntry* p : level) {
        out.push_back(static_cast<JnBrowserEntry*>(p));
        Flatten(p->rkGetNextLevel(), out);
    }
}

// Whether the object lies on the entry's path (the entry and its parents).
bool OnPath(JnBrowserEntry* pEntry, JnObj* pObj)
{
    // A null object matches nothing. Without that test, an entry that has no real object would
    // count as a match for a target that has none either.
    for (JnBoxEntry* p = pEntry; p; p = p->pkGetParent()) {
        auto* pBrowserEntry = static_cast<JnBrowserEntry*>(p);
        if (pObj && pBrowserEntry->pkGetRealObject() == pObj) return true;
    }
    return false;
}
// The type a browser starts on when no browser has shown one yet: functions when the model
// has any, else its entities, else the first type in the box's order that has objects, so
// that a first start shows the model; an empty model keeps the old default, the third.
int iFirstStartType(const std::vector<JnObjTypeEntry*>& shown)
{
    auto fHasObjects = [](const JnObjTypeEntry* p) {
        return p->iKind == 2 && p->pType && p->pType->Objects().Count() > 0;
    };
    // The preferred types are the outer loop, so functions win over entities wherever the two
    // stand in the box. The result is an index into the sorted items and so also an index in the
    // box.
    for (JnObjType* pPreferred : {pk_TYPE_Function, pk_TYPE_Entity})
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i]->pType == pPreferred && fHasObjects(shown[i])) return static_cast<int>(i);
    for (size_t i = 0; i < shown.size(); ++i)
        if (fHasObjects(shown[i])) return static_cast<int>(i);
    return 2;
}

} // namespace

const char* JnObjTypeEntry::pszGetName() const { return ItemText(this); }

// ---- the tree box ----

JnWinObjectBrowserBox::JnWinObjectBrowserBox(Window* pOwner, ListBox* pList)
    : JnWinTreeBox(kJnTreeLoadByDialog, pOwner, pList, kBmpBrowserIcons, 0, 1)
{
}

void JnWinObjectBrowserBox::Draw(JnBoxEntry* pEntry)
{
    // A redraw of the whole tree replaces its entries, so the selection is noted first.
    // LoadTopLevel files it with the type's cached entries, so that coming back to the type can
    // select it again. Drawing a single branch notes nothing.
    if (!pEntry) m_pBeforeLoad = GetCurrentSelected();
    JnWinTreeBox::Draw(pEntry);
    // Cleared at once, because the entry may be deleted later.
    m_pBeforeLoad = nullptr;
}

// ---- construction ----

JnWinObjectBrowser::JnWinObjectBrowser(const char* pszCaption)
    : JnWinPalette(pszCaption, kJnBrowserPalette, nullptr, kDlgObjectBrowser,
                   std::strcmp(pszCaption ? pszCaption : "", RyResText(kTxtInheritancePathCaption)) == 0
                       ? nullptr
                       : new RyOleDropTarget())
{
    Construct(pszCaption);
}

JnWinObjectBrowser::JnWinObjectBrowser(JnObj* pRoot, const char* pszCaption)
    : JnWinPalette(pszCaption, kJnBrowserPalette, nullptr, kDlgObjectBrowser, nullptr), m_pRoot(pRoot)
{
    // m_pRoot is already set here, which matters: Construct ends in SetUp, and that loads the tree
    // from the root.
    Construct(pszCaption);
}

void JnWinObjectBrowser::Construct(const char* pszCaption)
{
    // The caption alone makes a window an inheritance path. The constructor compares it too,
    // because the drop target is chosen for the base class before this member has its value.
    m_fInheritancePath = std::strcmp(pszCaption ? pszCaption : "", RyResText(kTxtInheritancePathCaption)) == 0;
    m_pList = std::make_unique<JnWinOwnDrawFixedHorLB>(this, CvID(kCtlTreeList));
    m_pTreeBox = std::make_unique<JnWinObjectBrowserBox>(this, m_pList.get());
    m_pPrimeCtl = std::make_unique<JnADCBBX>(this, CvID(kCtlPrimeType));
    m_pPrimeBox = std::make_unique<Box<JnObjTypeEntry>>(this, &PrimeObjTypesBoxHandler(), m_pPrimeCtl.get(), 0, 1);
    m_pSecondCtl = std::make_unique<JnADCBBX>(this, CvID(kCtlSecondType));
    m_pSecondBox = std::make_unique<Box<JnObjTypeEntry>>(this, &SeconObjTypesBoxHandler(), m_pSecondCtl.get(), 0, 1);
    m_pMenu = std::make_unique<Menu>(ResID(kMenuObjectBrowser));
    m_accel = Accel(ResID(kAccelObjectBrowser));
    // An inheritance path has no status bar, so m_pStatusBar is null there and its users test for
    // it.
    if (!m_fInheritancePath) {
        static const unsigned kPane[] = {0};
        m_pStatusBar = std::make_unique<JnWinStatusBar>(this, CvID(0), kPane, 1);
        if (QWidget* pBar = m_pStatusBar->Handle()) pBar->setParent(Handle());
        SetStatusBar(m_pStatusBar.get());
    }
    m_pToolBar = std::make_unique<ToolBar>(this, CvID(kCtlToolBar), ResID(kBarObjectBrowser));
    if (QWidget* pBar = m_pToolBar->Handle()) pBar->setParent(Handle());
    m_pPattern = std::make_unique<JnLineCombo>(this, CvID(kCtlPattern), Point(6, 4), Dimension(120, 24));
    // The switches are read before SetUp, since SetUp draws the tree and the listing depends on
    // them.
    m_fShowLibObjects = JnIntOptions::GetIntOption(JN_OPT_SHOW_LIB_OBJECTS);
    m_fShowLibNames = JnIntOptions::GetIntOption(JN_OPT_SHOW_LIB_NAMES);
    m_fShowScopedAtTop = JnIntOptions::GetIntOption(JN_OPT_SCOPED_AT_TOP);
    m_fPrefixLibName = JnIntOptions::GetIntOption(JN_OPT_PREFIX_LIB_NAME);
    // The browser makes and owns a type of its own to stand for all types in the primary box. It
    // is no metamodel type: LoadObjects recognises it by its address and then goes through all the
    // types the box offers.
    if (!m_fInheritancePath) m_pAllType = std::make_unique<JnObjType>(kAllTypeId, "", RyResText(kTxtAll), 1);
    SetUp();
}

void JnWinObjectBrowser::SetUp()
{
    // m_pStore is borrowed from the client and lives no longer than it. Both must exist before the
    // tree loads, since every entry is made with the store.
    m_pClient = std::make_unique<RyQueryStoreClient>(1);
    m_pStore = m_pClient->GetQueryStore();
    // Paired with the Release in the destructor.
    JnCustomisedVerbs::Load();
    ChangeAccel(&m_accel);
    if (Menu* pPopup = m_pMenu->GetItemCount() > 0 ? m_pMenu->GetSubMenu(0) : nullptr) {
        pPopup->SetOwner(this);
        AddMenu(pPopup);
    }
    // The browser holds these boxes itself and takes them down in a fixed order in the destructor,
    // so they must not delete themselves.
    m_pPrimeBox->SetNoAutoBoxDelete();
    m_pSecondBox->SetNoAutoBoxDelete();
    m_pTreeBox->SetNoAutoBoxDelete();
    m_pTreeBox->SetMultiSelBox();
    // The tree must not delete its entries on a redraw: LoadTopLevel passes them to the cache of
    // their type, from where they may be shown again.
    m_pTreeBox->DisableAutoFlush();
    m_pPrimeBox->NeedDrag(0);
    m_pSecondBox->NeedDrag(0);
    m_iObjectCount = 0;
    m_fHighlight = GetDefault(kSection, "HighLightMods", 0) != 0;
    m_pPattern->AddPattern("*");
    // In an inheritance path the choosing controls are hidden, not left out, because the shared
    // code still reads them.
    if (m_fInheritancePath) {
        m_pPrimeCtl->Hide();
        m_pSecondCtl->Hide();
        if (HWND h = m_pPattern->operator->()->Handle()) h->hide();
        if (QWidget* pBar = m_pToolBar->Handle()) pBar->hide();
    }
    BuildPrimeItems();
    // -1 cannot be a stored choice, so it tells a first start apart from a stored index 0.
    constexpr int kNeverShown = -1;
    const int iShownLast = GetDefault(kSection, "Prime Type", kNeverShown);
    m_pPrimeBox->ChangeCurrentIndex(iShownLast == kNeverShown ? iFirstStartType(m_primeShown) : iShownLast);
    // The secondary items depend on the primary type, so its index is set first. BuildSecondItems
    // makes a choice of its own, which the stored index then replaces.
    BuildSecondItems();
    m_pSecondBox->ChangeCurrentIndex(GetDefault(kSection, "Secondary Type", 0));
    SetFlags(m_pTreeBox->GetCurrentSelected());
    ShowChildControls();
    BuildFilter();
    // The type choices and the filter are settled before the tree box goes to Init and the palette
    // opens, so that the first load lists the right type.
    Init(m_pTreeBox.get());
    OpenPalette();
    // LoadTopLevel files the shown entries under this type the next time the tree is drawn.
    m_pLoadedType = pkCurrentPrimeType();
    FitToParent(CanvasRect().Size());
    // Until here SaveEnv stores nothing and fIsStale answers no, so events raised during the
    // set-up neither overwrite the settings nor start a refresh.
    m_fReady = 1;
    if (m_fInheritancePath) {
        Show();
        m_pTreeBox->SetFocus();
    } else if (HWND h = m_pPattern->operator->()->Handle()) {
        h->setFocus();
    }
}

JnWinObjectBrowser::~JnWinObjectBrowser()
{
    // The settings are read from the window and the type boxes, so this comes before any of them
    // goes.
    SaveEnv(1);
    // The type boxes hold plain pointers to the items, so they go before the items do.
    m_pPrimeBox.reset();
    m_pSecondBox.reset();
    m_primeShown.clear();
    m_primeItems.clear();
    m_secondItems.clear();
    m_undo.FlushData();
    // The tree's entries join the loaded type's cache, so that each is deleted once.
    if (m_pList) m_pList->Clear();
    StoreTop(m_pLoadedType, m_pTreeBox->rkGetTree(), nullptr);
    ForgetTops(nullptr);
    m_pTreeBox.reset();
    m_pList.reset();
    m_pPrimeCtl.reset();
    m_pSecondCtl.reset();
    m_pPattern.reset();
    m_pToolBar.reset();
    SetStatusBar(nullptr);
    m_pStatusBar.reset();
    m_pAllType.reset();
    // Entries point at query objects of this client's store, so the client goes after the last
    // entry has been deleted.
    m_pClient.reset();
    JnCustomisedVerbs::Release();
}

JnWinObjectBrowser* JnWinObjectBrowser::pkCreateWinInheritancePath(JnObj* pObj)
{
    if (!pObj) return nullptr;
    return new JnWinObjectBrowser(pObj, RyResText(kTxtInheritancePathCaption));
}

JnWinObjectBrowser* JnWinObjectBrowser::pkCreateWinInheritancePath(JnQryObj* pQry)
{
    if (!pQry) return nullptr;
    // An object that exists only by inheritance has to be made real before its path can be shown,
    // which can change the model. If that fails, a beep is the only answer.
    JnObj* pObj = pQry->pobjMakeReal(nullptr);
    if (!pObj) {
        RyGetModalService()->Beep();
        return nullptr;
    }
    return pkCreateWinInheritancePath(pObj);
}

int JnWinObjectBrowser::iOpenBrowsers(int fInheritancePath)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return 0;
    int n = 0;
    for (JnWinPalette* p : pFrame->rkGetPaletteWins()) {
        auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(p);
        // Closed palettes that are still in the frame's list are left out, and the two kinds of
        // browser are counted apart. LoadEnv uses the number to stagger windows, SaveEnv to decide
        // whose position is kept.
        if (pBrowser && !p->fIsClosed() && pBrowser->m_fInheritancePath == (fInheritancePath ? 1 : 0)) ++n;
    }
    return n;
}

// ---- type items and filter ----

void JnWinObjectBrowser::BuildPrimeItems()
{
    // m_primeItems owns the items; the box, the local list and m_primeShown only point at them.
    m_primeItems.clear();
    m_primeShown.clear();
    JnContainer<JnObjTypeEntry> items;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnObjType* pType : pMeta->rkTypes()) {
            if (fExcludedType(pType)) continue;
            auto p = std::make_unique<JnObjTypeEntry>();
            p->pType = pType;
            items.AddToTail(p.get());
            m_primeItems.push_back(std::move(p));
        }
    if (m_pAllType) {
        auto p = std::make_unique<JnObjTypeEntry>();
        p->pType = m_pAllType.get();
        items.AddToTail(p.get());
        m_primeItems.push_back(std::move(p));
    }
    m_pPrimeBox->FillParameters(items, 0);
    // Sorted by the comparison that the box itself uses, so index i in m_primeShown is the item at
    // index i in the box. iFirstStartType and fChoosePrimaryType depend on that.
    SortContainer(items, CompareItems);
    for (JnObjTypeEntry* p : items) m_primeShown.push_back(p);
}

void JnWinObjectBrowser::BuildSecondItems()
{
    m_secondItems.clear();
    JnContainer<JnObjTypeEntry> items;
    JnObjType* pPrime = pkCurrentPrimeType();
    if (pPrime && JnAppMetaData())
        for (JnObjType* pType : JnAppMetaData()->rkTypes()) {
            if (pType->fIsTriple() || pType == pk_TYPE_Comment) continue;
            // A type is offered when the primary type is among its scope types, that is, when its
            // objects can stand below objects of the primary type.
            bool fScoped = false;
            for (JnObjType* pScope : pType->ScopeTypes())
                if (pScope == pPrime) fScoped = true;
            if (!fScoped) continue;
            auto p = std::make_unique<JnObjTypeEntry>();
            p->pType = pType;
            items.AddToTail(p.get());
            m_secondItems.push_back(std::move(p));
        }
    // An item for all types makes sense from two types on. With one type or none it is missing, no
    // item is chosen, and BuildFilter then lets everything pass.
    if (m_secondItems.size() > 1) {
        auto p = std::make_unique<JnObjTypeEntry>();
        p->iKind = 1;
        items.AddToTail(p.get());
        m_secondItems.push_back(std::move(p));
    }
    if (!m_fInheritancePath) {
        m_pSecondBox->FillParameters(items, 0);
        // The item for all types can land anywhere in the sorted box, so its index is found in a
        // copy sorted the same way. Without such an item the index stays -1 and nothing is
        // selected.
        int iAll = -1, i = 0;
        JnContainer<JnObjTypeEntry> sorted;
        for (JnObjTypeEntry* p : items) sorted.AddToTail(p);
        SortContainer(sorted, CompareItems);
        for (JnObjTypeEntry* p : sorted) {
            if (p->iKind == 1) iAll = i;
            ++i;
        }
        m_pSecondBox->ChangeCurrentIndex(iAll);
        // The secondary box is shown only when it has items, so the layout is worked out again.
        if (m_fReady) FitToParent(CanvasRect().Size());
    }
    BuildFilter();
}

// An empty filter means that every type passes, which is the result for no choice and for the item
// for all types. Otherwise the set holds the type ids allowed below an entry.
void JnWinObjectBrowser::BuildFilter()
{
    m_filter.clear();
    JnObjType* pPrime = pkCurrentPrimeType();
    JnObjTypeEntry* pSecond = pkCurrentSecondItem();
    if (!pPrime || !pSecond || pSecond->iKind == 1 || !pSecond->pType) return;
    // Fields shown below views would be dropped by the filter, so with that switch on and a
    // primary type that can own views, the field type is let through as well.
    if (m_fShowViewFields && JnAppMetaData()) {
        for (JnObjType* pScope : pk_TYPE_View->ScopeTypes())
            if (pScope == pPrime) m_filter.insert(static_cast<int>(pk_TYPE_Field->iGetId()));
    }
    m_filter.insert(static_cast<int>(pSecond->pType->iGetId()));
    // The primary type stays allowed, so that objects nested in others of their own type do not
    // vanish.
    m_filter.insert(static_cast<int>(pPrime->iGetId()));
}

int JnWinObjectBrowser::fTypePasses(JnObjType* pType) const
{
    if (m_filter.empty()) return 1;
    return pType && m_filter.count(static_cast<int>(pType->iGetId())) != 0;
}

JnObjTypeEntry* JnWinObjectBrowser::pkCurrentPrimeItem()
{
    return m_pPrimeBox ? m_pPrimeBox->GetCurrentSelected() : nullptr;
}

JnObjTypeEntry* JnWinObjectBrowser::pkCurrentSecondItem()
{
    return m_pSecondBox ? m_pSecondBox->GetCurrentSelected() : nullptr;
}

JnObjType* JnWinObjectBrowser::pkCurrentPrimeType()
{
    JnObjTypeEntry* p = pkCurrentPrimeItem();
    // Null means that nothing usable is chosen. The browser's own type for all types does come
    // back from here, as its item is of kind 2.
    return p && p->iKind == 2 ? p->pType : nullptr;
}

int JnWinObjectBrowser::iGetSecondaryIndex() { return m_pSecondBox ? m_pSecondBox->GetCurrentIndex() : -1; }

void JnWinObjectBrowser::PrimaryTypeChanged()
{
    // The caches may hold entries of objects that a change to the model has removed, so the
    // refresh comes before a cached list can be shown.
    RefreshIfStale();
    // Tells LoadTopLevel that another type is coming, so that a list it must build starts with no
    // selection and with the pattern last used for that type.
    m_fTypeChanging = 1;
    BuildSecondItems();
    // Mode 0 keeps the caches: a type visited before comes back with its entries and selection as
    // they were.
    DrawAll(0);
    SaveEnv(0);
    m_fTypeChanging = 0;
}

void JnWinObjectBrowser::SecondaryTypeChanged()
{
    RefreshIfStale();
    BuildFilter();
    // The opened branches were loaded under the old filter. Mode 2 drops the cached list of the
    // shown type, while the lists of other types can stay.
    DrawAll(2);
    SaveEnv(0);
}

int JnWinObjectBrowser::fChoosePrimaryType(JnObjType* pType)
{
    for (size_t i = 0; i < m_primeShown.size(); ++i)
        if (m_primeShown[i]->iKind == 2 && m_primeShown[i]->pType == pType) {
            // The index is set from code, so the work that follows a choice by the user is started
            // here explicitly.
            m_pPrimeBox->ChangeCurrentIndex(static_cast<int>(i));
            PrimaryTypeChanged();
            return 1;
        }
    RyGetModalService()->Beep();
    return 0;
}

// ---- layout and status text ----

int JnWinObjectBrowser::iGetHeaderHeight()
{
    if (m_fInheritancePath) return JnWinPalette::iGetHeaderHeight();
    const int iCombo = m_pPrimeCtl && m_pPrimeCtl->Handle() ? m_pPrimeCtl->Handle()->height() : 24;
    // The 40 pixels match the layout in FitToParent: the tool bar starts 8 below the combo box's
    // height and is 30 high, which leaves 2 before the tree. pkEntryAt subtracts the same height,
    // so the two must change together.
    return iCombo + JnWinPalette::iGetHeaderHeight() + 40;
}

Dimension JnWinObjectBrowser::MinimumSize()
{
    Dimension least = JnWinPalette::MinimumSize();
    QToolBar* pBar = m_pToolBar ? m_pToolBar->Bar() : nullptr;
    if (m_fInheritancePath || !pBar) return least;
    // The whole tool bar, and a pattern box as wide as the type box beside it.
    const int w = std::max(23, pBar->iconSize().width() + 7);
    // Follows the sums in FitToParent. For w = 23 the gap w / 3 is 7 and the least width 8 * 30 +
    // 6 = 246. The pattern box then gets 246 - 120 - 6 = 120 pixels, and the type box 4 * 23 + 2 *
    // 7 = 106.
    return Dimension(std::max({least.Width(), pBar->sizeHint().width() + 8, 8 * (w + w / 3) + 6}), least.Height());
}

void JnWinObjectBrowser::FitToParent(Dimension size)
{
    if (m_fInheritancePath || !m_pToolBar || !m_pPrimeCtl || !m_pPattern) {
        JnWinPalette::FitToParent(size);
        Update();
        return;
    }
    const int W = size.Width();
    QToolBar* pBar = m_pToolBar->Bar();
    // The type box is laid out in units of a tool bar button, at least 23 pixels wide. The
    // entities button gives the real width when the bar has it.
    int w = 23;
    if (pBar)
        if (QAction* pAction = pBar->actions().value(m_pToolBar->CommandToIndex(kCmdShowEntities)))
            if (QWidget* pButton = pBar->widgetForAction(pAction)) w = std::max(w, pButton->sizeHint().width());
    const int t = w / 3;
    const int hb = JnWinPalette::iGetHeaderHeight();
    const int y0 = hb + 4;
    const int iCombo = m_pPrimeCtl->Handle() ? m_pPrimeCtl->Handle()->height() : 24;
    // With W = 300, w = 23 and t = 7 the pattern box runs from 6 to 180. The type box starts at
    // 300 - 120 + 7 = 187 and ends at 293, one gap from the edge. In a narrow window the pattern
    // box keeps at least 20 pixels.
    if (HWND h = m_pPattern->operator->()->Handle()) h->setGeometry(6, y0, std::max(20, W - 4 * (w + t) - 6), iCombo);
    if (HWND h = m_pPrimeCtl->Handle()) h->setGeometry(W - 4 * (w + t) + t, y0, 4 * w + 2 * t, iCombo);
    if (pBar) {
        pBar->setGeometry(0, iCombo + 8 + hb, W, 30);
        pBar->show();
    }
    // The secondary type box takes the rest of the tool bar's row, when it has items and room.
    if (HWND h = m_pSecondCtl ? m_pSecondCtl->Handle() : nullptr) {
        // With a tool bar 200 wide in a window of 300, the box starts at 204 and gets 92 pixels.
        // Below 60 it is hidden, and a negative width is raised to 0 before it reaches the widget.
        const int x = (pBar ? pBar->sizeHint().width() : 0) + 4;
        const int iWidth = W - x - 4;
        h->setGeometry(x, iCombo + 10 + hb, std::max(iWidth, 0), iCombo);
        h->setVisible(iWidth >= 60 && !m_secondItems.empty());
    }
    JnWinPalette::FitToParent(size);
    Update();
}

void JnWinObjectBrowser::ShowChildControls()
{
    if (m_fInheritancePath || !m_pToolBar || !m_pPrimeCtl) return;
    m_pPrimeCtl->Handle()->update();
    m_pSecondCtl->Handle()->update();
    if (HWND h = m_pPattern->operator->()->Handle()) h->update();
    // The buttons follow the menu flags, so SetFlags has to run before this method for the tool
    // bar to fit the selection. A button whose command has no flag is disabled.
    MenuFlagsArray& flags = GetFlags();
    JnObjType* pPrime = pkCurrentPrimeType();
    for (int i = 0; i < m_pToolBar->GetButtonCount(); ++i) {
        const int iId = m_pToolBar->GetButtonID(i);
        if (!iId) continue;
        m_pToolBar->EnableButton(iId, flags.HasValue(iId) && flags[iId]);
        int fCheck = 0;
        switch (iId) {
        case kCmdBrowserShowLibraryObjects: fCheck = m_fShowLibObjects; break;
        case kCmdShowScopedAtTop: fCheck = m_fShowScopedAtTop; break;
        case kCmdShowEntities: fCheck = pPrime == pk_TYPE_Entity; break;
        case kCmdShowFields: fCheck = pPrime == pk_TYPE_Field; break;
        case kCmdShowFunctions: fCheck = pPrime == pk_TYPE_Function; break;
        case kCmdShowPackages: fCheck = pPrime == pk_TYPE_Package; break;
        default: break;
        }
        // Check marks are set anew for every button with a command. This also clears the mark of
        // the type shown before.
        m_pToolBar->CheckButton(iId, fCheck);
    }
    if (QWidget* pBar = m_pToolBar->Handle()) pBar->show();
}

void JnWinObjectBrowser::SetMDIStatusText(JnBoxEntry* pBoxEntry)
{
    JnWinPalette::SetMDIStatusText(pBoxEntry);
    // A stale entry may point at an object that is gone, so its name is not asked for.
    if (fIsStale()) return;
    std::string strText;
    auto* pEntry = static_cast<JnBrowserEntry*>(pBoxEntry);
    JnObjType* pType = pEntry ? pEntry->pkGetObjType() : nullptr;
    JnObj* pObj = pEntry ? pEntry->pkGetBaseObject() : nullptr;
    // An object entry shows its own object; the other kinds show the base object.
    if (pEntry && pEntry->iGetKind() == kJnEntryObject) pObj = pEntry->pkGetObject();
    if (pType && pObj) {
        char buf[JnObj::kNameBufLen];
        const char* pszName = pObj->pszName(buf, JN_NAME_NO_SCOPE, nullptr);
        // In the object browser the text follows the object count in one line, which is why it
        // starts with a comma.
        if (!m_fInheritancePath) strText = ", ";
        strText += std::string(pType->pszGetSimpleName()) + ": " + (pszName ? pszName : "");
        if (strText.size() > kPatternChars) strText.resize(kPatternChars);
    }
    if (!m_pStatusBar) return;
    if (m_fInheritancePath)
        m_pStatusBar->DisplayMenuHintText(strText.c_str());
    else
        m_pStatusBar->DisplayMenuHintText(
            Stringf(RyResText(kTxtBrowserStatus), static_cast<long>(m_iObjectCount), strText.c_str()));
}

// ---- placement and settings ----

int JnWinObjectBrowser::LoadEnv()
{
    // The number of other open browsers of this kind, as this one is already in the frame's list.
    const int k = iOpenBrowsers(m_fInheritancePath) - 1;
    RY_ASSERT(k >= 0, );
    const int n = std::max(k, 0);
    const char* pszKey = m_fInheritancePath ? "Inheritance Path Position" : "Object Browser Position";
    // Without a stored placement (a first start) the palette takes its default one, in the
    // frame's corner, which follows the frame's size until the user moves the browser.
    char szStored[256];
    GetDefault(kSection, pszKey, "", szStored);
    if (!*szStored) return 0;
    // Each further browser is moved from the stored place, so that windows do not cover each
    // other. The third one has n = 2 and stands 38 pixels to the left and 44 below.
    return RestorePalettePosition(this, kSection, pszKey, Point(-19 * n, 22 * n));
}

void JnWinObjectBrowser::SaveEnv(int fClosing)
{
    if (!JnAppMainFrame() || !m_fReady) return;
    // While the browser is open it counts itself and is subtracted; on closing it is taken as no
    // longer counted. Either way n is the number of other browsers.
    const int n = iOpenBrowsers(m_fInheritancePath) - (fClosing ? 0 : 1);
    RY_ASSERT(n >= 0, );
    // A position is stored only when no other browser of the kind is open, so a staggered window
    // does not replace the place of the first one.
    if (n == 0)
        StoreWindowPosition(this, kSection,
                            m_fInheritancePath ? "Inheritance Path Position" : "Object Browser Position");
    if (m_fInheritancePath) return;
    // These settings are shared by all object browsers, so the last one to save decides what the
    // next one starts with.
    SetDefault(kSection, "Prime Type", m_pPrimeBox ? m_pPrimeBox->GetCurrentIndex() : 0);
    SetDefault(kSection, "Secondary Type", m_pSecondBox ? m_pSecondBox->GetCurrentIndex() : 0);
    SetDefault(kSection, "HighLightMods", m_fHighlight ? 1 : 0);
}

int JnWinObjectBrowser::iGetDialogHelpID()
{
    return m_fInheritancePath ? kTxtInheritancePathCaption : kAccelObjectBrowser;
}

// ---- the top level ----

JnWinObjectBrowser::CachedTop* JnWinObjectBrowser::pkFindTop(JnObjType* pType)
{
    for (auto& p : m_tops)
        if (p->pType == pType) return p.get();
    return nullptr;
}

void JnWinObjectBrowser::StoreTop(JnObjType* pType, JnContainer<JnBoxEntry>& entries, JnBoxEntry* pSelected)
{
    CachedTop* pTop = pkFindTop(pType);
    if (!pTop) {
        m_tops.push_back(std::make_unique<CachedTop>());
        pTop = m_tops.back().get();
        pTop->pType = pType;
    }
    // While a cached type is on show, the tree and the cache hold the same entries. FlushElems
    // drops just the pointers; FlushData would delete entries that are about to be stored again.
    pTop->entries.FlushElems();
    pTop->pSelected = pSelected;
    for (JnBoxEntry* p : entries) pTop->entries.AddToTail(p);
    // The source list is emptied without deleting, which leaves the cache as the one owner.
    entries.FlushElems();
}

void JnWinObjectBrowser::ForgetTops(JnObjType* pType)
{
    // A null type forgets every cached list. FlushData deletes the entries, so none of them may
    // still be in the tree; LoadTopLevel empties the tree's list before it calls this.
    auto it = std::remove_if(m_tops.begin(), m_tops.end(), [pType](const std::unique_ptr<CachedTop>& p) {
        if (pType && p->pType != pType) return false;
        p->entries.FlushData();
        return true;
    });
    m_tops.erase(it, m_tops.end());
}

void JnWinObjectBrowser::DrawAll(int iMode)
{
    // The base class calls LoadTopLevel without the mode, so it travels in a member. 0 keeps all
    // caches, 1 drops all of them, 2 drops that of the shown type.
    m_iRedrawMode = iMode;
    m_pSelectAfterLoad = nullptr;
    JnWinPalette::DrawAll(1);
    // A cached selection can be set only now that the list box is filled. The index test leaves
    // out an entry that did not get a row.
    if (m_pSelectAfterLoad && m_pTreeBox->GetIndexFromEntry(m_pSelectAfterLoad) >= 0) {
        m_pTreeBox->SetCurrentSelected(m_pSelectAfterLoad);
        SetMDIStatusText(m_pSelectAfterLoad);
    }
    m_pSelectAfterLoad = nullptr;
    m_iRedrawMode = 0;
}

void JnWinObjectBrowser::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry)
{
    RY_ASSERT(pEntries, return);
    InitObjBmpTable();
    JnObjType* pPrime = pkCurrentPrimeType();
    RyTimeLogger timer("Object Browser LoadTopLevel for %s", pPrime ? pPrime->pszGetSimpleName() : "");
    // The type of the first entry is read now, because StoreTop empties the list and the
    // forgetting may delete the entry.
    auto* pFirst = static_cast<JnBrowserEntry*>(pEntries->PeekHead());
    JnObjType* pFirstType = nullptr;
    if (pFirst) {
        if (JnObj* pObj = pFirst->pkGetObject())
            pFirstType = pObj->pkGetObjType();
        else if (JnQryObj* pQry = pFirst->pkGetQueryObject())
            pFirstType = pQry->pkGetType();
    }
    // The old entries are stored under the type they were loaded for, not under the one just
    // chosen. Only then are caches dropped by mode, so entries of a dropped list are deleted
    // through the cache and nowhere else.
    StoreTop(m_pLoadedType, *pEntries, m_pTreeBox->pkGetCurrentBeforeLoad());
    if (m_iRedrawMode == 1)
        ForgetTops(nullptr);
    else if (m_iRedrawMode == 2)
        ForgetTops(pkFindTop(pFirstType) ? pFirstType : nullptr);
    m_pLoadedType = pPrime;
    // The change count at loading time; fIsStale compares it with the model's later count.
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) m_iStamp = pMdl->ChangeCount();
    JnObjTypeEntry* pItem = pkCurrentPrimeItem();
    // A cached list is shown again without asking the model. Its entries go into the tree and stay
    // in the cache as well, until the next StoreTop gives them a single owner.
    if (CachedTop* pTop = pkFindTop(pPrime)) {
        m_iObjectCount = 0;
        for (JnBoxEntry* p : pTop->entries) {
            pEntries->AddToTail(p);
            if (p->iIndent() == 0) ++m_iObjectCount;
        }
        rpEntry = pTop->pSelected;
        m_pSelectAfterLoad = rpEntry;
        auto* pHead = static_cast<JnBrowserEntry*>(pTop->entries.PeekHead());
        // Top entries carry the secondary index they were loaded with, so the first one can put
        // the box back. The filter is then rebuilt to match it.
        m_pSecondBox->ChangeCurrentIndex(pHead ? pHead->iGetValue() : 0);
        BuildFilter();
        if (!rpEntry) m_pTreeBox->ChangeCurrentIndex(-1);
        if (pItem) m_pPattern->AddPattern(pItem->strPattern.c_str());
        return;
    }
    if (m_fTypeChanging) {
        // The new list has none of the old entries, so the selection goes, and the pattern box
        // gets the text last used with this type.
        m_pTreeBox->ChangeCurrentIndex(-1);
        if (pItem) m_pPattern->AddPattern(pItem->strPattern.c_str());
    }
    if (m_fInheritancePath) {
        if (m_pRoot) LoadAncestors(*pEntries);
        return;
    }
    LoadObjects(*pEntries);
}

void JnWinObjectBrowser::LoadAncestors(JnContainer<JnBoxEntry>& entries)
{
    JnQryObj* pRoot = m_pStore ? m_pStore->pkQueryReal(m_pRoot) : nullptr;
    // Circular inheritance leaves the tree empty. Otherwise the ancestors are shown in the order
    // the query returns them, without sorting.
    if (!pRoot || pRoot->fHasCircularity(1)) return;
    JnContainer<JnQryObj> ancestors;
    pRoot->iQueryInheritenceObjects(ancestors);
    for (JnQryObj* p : ancestors)
        entries.AddToTail(new JnBrowserEntry(1, this, kJnEntryQueryObject, p, m_pStore, 0, 0));
}

void JnWinObjectBrowser::LoadObjects(JnContainer<JnBoxEntry>& entries)
{
    m_iObjectCount = 0;
    std::string strPattern = m_pPattern->operator->()->GetText().c_str();
    if (strPattern.size() > kPatternChars) strPattern.resize(kPatternChars);
    // The pattern is kept with the type's item, so that each type gets its own back when it is
    // chosen again.
    if (JnObjTypeEntry* pItem = pkCurrentPrimeItem()) pItem->strPattern = strPattern;
    if (!strPattern.empty()) Progressf("%s", RyResText(kTxtSearching));
    JnObjType* pListType = pkCurrentPrimeType();
    // From here null stands for all types. The condition before the loop asks for the chosen type
    // again, to tell that case from no choice at all.
    if (pListType == m_pAllType.get()) pListType = nullptr;
    // The objects are collected before any entry is made, because the progress text needs their
    // total number.
    std::vector<JnObj*> taken;
    JnMetaData* pMeta = JnAppMetaData();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (pMeta && (pListType || pkCurrentPrimeType()))
        for (JnObjType* pType : pMeta->rkTypes()) {
            if (fExcludedType(pType) || (pListType && pType != pListType)) continue;
            for (JnObj* pObj : pType->Objects().Elements()) {
                if (!pObj->fIsStored()) continue;
                // With scoped objects kept from the top, an object that has a scope is found below
                // its owner and not in this list.
                if (!m_fShowScopedAtTop && pObj->pobjGetScope()) continue;
                if (!m_fShowLibObjects && pObj->fIsFromLibrary()) continue;
                if (!strPattern.empty()) {
                    char buf[JnObj::kNameBufLen];
                    // The pattern is matched against the full scoped name, not against the last
                    // part alone.
                    const char* pszName = pObj->pszName(buf, 0, nullptr);
                    std::string strText = pszName ? pszName : "";
                    if (pObj->fIsFromLibrary() && m_fShowLibNames && pMdl) {
                        const char* pszModel = pMdl->GetModelName(pObj->iGetGrpMdlId());
                        std::string strModel = pszModel ? pszModel : "";
                        // The model name is joined to the name on the side that the switch
                        // selects, as "Model/Name" or "Name/Model", and the pattern has to match
                        // the joined text. With library names switched off it sees the object's
                        // name alone.
                        strModel = m_fPrefixLibName ? strModel + "/" : "/" + strModel;
                        if (strModel.size() > kPatternChars) strModel.resize(kPatternChars);
                        strText = m_fPrefixLibName ? strModel + strText : strText + strModel;
                    }
                    if (!fPatSearch(strPattern.c_str(), strText.c_str())) continue;
                }
                taken.push_back(pObj);
            }
        }
    Progressf("%s", RyResText(kTxtLoadingObjectsStart));
    const int n = static_cast<int>(taken.size());
    m_iObjectCount = n;
    // About ten progress messages for a long list: 5000 objects report every 500. The lower limit
    // of 10 keeps the step above 0 and short lists quiet: 40 objects report four times.
    const int iStep = std::max(10, n / 10);
    const int iSecondary = iGetSecondaryIndex();
    for (int i = 0; i < n; ++i) {
        if (n && iStep && i % iStep == 0) Progressf(RyResText(kTxtLoadingObjects), RoundedPercent(i, n));
        entries.AddToTail(
            new JnBrowserEntry(1, this, kJnEntryObject, taken[static_cast<size_t>(i)], m_pStore, iSecondary, 0));
    }
    Progressf("%s", RyResText(kTxtLoadingObjectsDone));
    Progressf("%s", "");
    // The objects arrive type by type in the model's order; the sorting gives the order on screen.
    JnSortBrowserEntries(entries);
}

// ---- refresh ----

int JnWinObjectBrowser::fIsStale() const
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // During a refresh and before the set-up is done the answer is no, so handlers started by the
    // drawing do not begin a second refresh.
    return !m_fInReSync && m_fReady && pMdl && pMdl->ChangeCount() != m_iStamp;
}

void JnWinObjectBrowser::ReSyncLater()
{
    // One waiting refresh is enough for any number of requests. Without a window handle there is
    // nothing to tie the timer to.
    if (m_fReSyncPending || !Handle()) return;
    m_fReSyncPending = 1;
    // Runs from the event loop, after the caller has returned, since a refresh replaces the
    // entries that the caller is still working on. The handle as context makes Qt drop the call
    // when the window goes first. The second test skips the work if another refresh was quicker.
    QTimer::singleShot(0, Handle(), [this] {
        m_fReSyncPending = 0;
        if (fIsStale()) ReSync();
    });
}

void JnWinObjectBrowser::RefreshIfStale()
{
    if (fIsStale()) ReSync();
}

void JnWinObjectBrowser::ReSync()
{
    if (m_fInReSync) return;
    RyTimeLogger timer("Object Browser ReSync");
    // Set for the whole refresh: it stops a nested call and makes fIsStale answer no while the
    // tree is rebuilt.
    m_fInReSync = 1;
    SaveEnv(0);
    JnBrowserEntry* pCurrent = static_cast<JnBrowserEntry*>(m_pTreeBox->GetCurrentSelected());
    int iTop = -1, iCurrent = -1;
    // The redraw deletes the entries, so copies are kept to compare with. They are taken only when
    // something is selected, as they serve to find the selection again.
    std::vector<std::unique_ptr<JnBrowserEntry>> snapshot;
    size_t iPos = 0;
    if (pCurrent) {
        iTop = m_pList->GetTopIndex();
        iCurrent = m_pTreeBox->GetCurrentIndex();
        std::vector<JnBrowserEntry*> flat;
        Flatten(m_pTreeBox->rkGetTree(), flat);
        for (size_t i = 0; i < flat.size(); ++i) {
            if (flat[i] == pCurrent) iPos = i;
            snapshot.push_back(std::make_unique<JnBrowserEntry>(*flat[i]));
        }
    }
    (void)iCurrent;
    // The copied entries may point at query objects of the old store, so the old client stays
    // alive until they have been compared and cleared.
    auto pOldClient = std::move(m_pClient);
    m_pClient = std::make_unique<RyQueryStoreClient>(1);
    m_pStore = m_pClient->GetQueryStore();
    // Mode 1 drops every cached list, since all of them may hold entries of the old store.
    DrawAll(1);
    if (pCurrent && !snapshot.empty()) {
        std::vector<JnBrowserEntry*> now;
        Flatten(m_pTreeBox->rkGetTree(), now);
        auto Find = [&](JnBrowserEntry* pOld) -> JnBrowserEntry* {
            for (JnBrowserEntry* p : now)
                if (fJnSameBrowserEntry(p, pOld)) return p;
            return nullptr;
        };
        size_t p = iPos;
        size_t k = 0;
        // A large property is looked for through its owner, so the search steps back over the
        // properties first. With the owner at 7, its properties at 8 to 10 and the selection at
        // 10, p ends at 7 and k at 3.
        while (p > 0 && snapshot[p]->iGetKind() == kJnEntryLargeProperty) {
            --p;
            ++k;
        }
        JnBrowserEntry* pFound = Find(snapshot[p].get());
        if (pFound && k > 0) {
            auto it = std::find(now.begin(), now.end(), pFound);
            // Each property from the owner down to the selected one is tried, and the last match
            // wins. That is the selected property if it is still there, else the closest one
            // before it, else the owner.
            for (size_t j = 1; j <= k; ++j) {
                JnBrowserEntry* pWanted = snapshot[p + j].get();
                for (auto q = it + 1; q != now.end() && (*q)->iGetKind() == kJnEntryLargeProperty; ++q)
                    if (fJnSameBrowserEntry(*q, pWanted)) {
                        pFound = *q;
                        break;
                    }
            }
        }
        // If the entry is gone, the next entry that still exists is taken, first going down from
        // it and then going up. After a deletion the selection thus lands on a neighbour.
        for (size_t j = p + 1; !pFound && j < snapshot.size(); ++j) pFound = Find(snapshot[j].get());
        for (size_t j = p; !pFound && j-- > 0;) pFound = Find(snapshot[j].get());
        if (pFound) {
            // The list is scrolled back before the entry is selected.
            if (iTop > 0) m_pList->SetTopIndex(iTop);
            m_pTreeBox->SetFocus();
            m_pTreeBox->SetCurrentSelected(pFound);
        } else {
            m_pTreeBox->ChangeCurrentIndex(-1);
        }
    }
    // The copies go before the client whose query objects they may use.
    snapshot.clear();
    pOldClient.reset();
    m_fInReSync = 0;
    SetFlags(m_pTreeBox->GetCurrentSelected());
    SetMDIStatusText(m_pTreeBox->GetCurrentSelected());
    ShowChildControls();
}

// ---- expanding entries ----

int JnWinObjectBrowser::fLoadBranch(JnBoxEntry* pBoxEntry, int fWholeBranch, RyCancelDialogCtrl*)
{
    // What a stale entry points at may be gone: the refresh comes first, and the entry with it.
    if (fIsStale()) {
        ReSyncLater();
        return 0;
    }
    auto* pEntry = static_cast<JnBrowserEntry*>(pBoxEntry);
    if (!pEntry) return 0;
    // A content folder knows how to fill itself, and a large property has nothing below it. All
    // other entries go through fExpand.
    if (pEntry->iGetKind() == kJnEntryContent) return pEntry->fExpandContent();
    if (pEntry->iGetKind() == kJnEntryLargeProperty) return 0;
    return fExpand(pEntry, fWholeBranch);
}

int JnWinObjectBrowser::fExpand(JnBrowserEntry* pEntry, int fWholeBranch)
{
    JnQryObj* pQry = pEntry->pkGetQueryObject();
    // Both views of the object are worked out, because the parts below need different ones: the
    // plain scope chain the real object, and everything inherited the query object. Either may be
    // null.
    JnObj* pObj = pQry ? pQry->pobjGetReal() : pEntry->pkGetObject();
    if (!pQry && pObj) pQry = m_pStore ? m_pStore->pkQueryReal(pObj) : nullptr;
    const int fOwnQuery = pEntry->iGetKind() == kJnEntryQueryObject;
    const int iSecondary = iGetSecondaryIndex();
    std::set<int32_t> added;
    // True the first time an object is seen. The scoped, customised and view field parts share the
    // set, so a real object shown by one of them is not repeated by a later one.
    auto Enter = [&added](JnObj* p) { return added.insert(p->surGetSurrogate()).second; };
    // Without derived objects the model's own chain is enough. The scope of each object is
    // compared again, so that an object no longer owned by this one is passed over.
    if (!m_fShowDerived && pObj)
        for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext()) {
            JnObj* pScoped = p->pkGetObj();
            if (!pScoped || pScoped->pobjGetScope() != pObj || !pScoped->fIsStored() ||
                !fTypePasses(pScoped->pkGetObjType()) || !Enter(pScoped))
                continue;
            pEntry->AddBrowserChild(new JnBrowserEntry(0, this, kJnEntryObject, pScoped, m_pStore, iSecondary, 0));
        }
    // The query also returns what the object inherits. With circular inheritance this part is
    // skipped.
    if (m_fShowDerived && pQry && !pQry->fHasCircularity(1)) {
        JnContainer<JnQryObj> scoped;
        pQry->iQueryObjects(scoped, nullptr, nullptr, 0);
        for (JnQryObj* p : scoped) {
            if (!fTypePasses(p->pkGetType())) continue;
            if (JnObj* pReal = p->pobjGetReal()) {
                // Objects without a real counterpart pass straight through, as they have no
                // surrogate to remember. A real one must be stored or virtual, and not shown yet.
                if ((!pReal->fIsStored() && !p->fIsVirtual()) || !Enter(pReal)) continue;
            }
            pEntry->AddBrowserChild(new JnBrowserEntry(0, this, kJnEntryQueryObject, p, m_pStore, iSecondary, 0));
        }
    }
    if (m_fShowLargeProps && pQry) {
        JnContainer<JnQryObj> owners;
        pQry->iQueryInheritenceObjects(owners);
        // One property of each type is shown, and the first owner in the inheritance list that has
        // it wins. Later owners with the same type are taken as overridden.
        std::set<int> taken;
        for (JnQryObj* pOwner : owners) {
            // A virtual owner has no properties of its own to offer and is passed over.
            JnObj* pReal = pOwner->fIsVirtual() ? nullptr : pOwner->pobjGetReal();
            if (!pReal) continue;
            for (JnLargeProperty* pProp = pReal->pkGetLargePropertyChain(); pProp; pProp = pProp->Next()) {
                const int iType = pProp->pkGetObjType();
                if (iType == 11 || pProp->bDeleted() || !pProp->fHasContent() || !taken.insert(iType).second) continue;
                // A property found on another owner is marked as inherited, and so is one of an
                // entry that is itself virtual. SetFlags refuses to edit or delete marked ones.
                const int fInherited = pOwner != pQry || (fOwnQuery && pQry->fIsVirtual());
                pEntry->AddBrowserChild(
                    new JnBrowserEntry(0, this, kJnEntryLargeProperty, pProp, m_pStore, iSecondary, fInherited));
            }
        }
    }
    if (pObj && pQry) AddCustomised(pEntry, pQry, fWholeBranch, added);
    const int iContent = pObj && !(pQry && pQry->fIsVirtual()) ? iJnContentKindOf(pObj->pkGetObjType()) : 0;
    if (iContent) {
        // The folder is filled on trial to see whether it has anything to show. Its children are
        // then flushed again, to be loaded when the user opens it, and an empty folder is deleted.
        auto* pFolder = new JnBrowserEntry(0, this, kJnEntryContent, pObj, m_pStore, iContent, 0);
        // The folder has no parent yet, so its level is set by hand before it makes its children.
        pFolder->iIndent() = pEntry->iIndent() + 1;
        if (pFolder->fExpandContent()) {
            pFolder->Flush();
            pEntry->AddBrowserChild(pFolder);
        } else {
            delete pFolder;
        }
    }
    // Sorted before the view's fields are added, so the fields follow the other children in the
    // view's own order unless the setting asks for sorting.
    JnSortBrowserEntries(pEntry->rkGetNextLevel());
    JnObjType* pType = pQry ? pQry->pkGetType() : pObj ? pObj->pkGetObjType() : nullptr;
    if (m_fShowViewFields && pType == pk_TYPE_View && fTypePasses(pk_TYPE_Field)) {
        JnContainer<JnObj> fields;
        if (fOwnQuery && pQry)
            JnQryVwHasFld(pQry, &fields, RyVarClass{});
        else if (pObj)
            VwHasFld(pObj, &fields);
        for (JnObj* pField : fields)
            if (Enter(pField))
                pEntry->AddBrowserChild(new JnBrowserEntry(0, this, kJnEntryObject, pField, m_pStore, iSecondary, 0));
        // Being static, the setting is read once per run of the program; a later change takes
        // effect after a restart.
        static const int fSortedFields = GetDefault(RyResText(kTxtActionDiagramSection), "Sorted Fields", 0);
        if (fSortedFields) JnSortBrowserEntries(pEntry->rkGetNextLevel());
    }
    return pEntry->rkGetNextLevel().iGetLength() > 0;
}

void JnWinObjectBrowser::AddCustomised(JnBrowserEntry* pEntry, JnQryObj* pQry, int fWholeBranch,
                                       std::set<int32_t>& added)
{
    JnContainer<JnQryObj> owners;
    pQry->iQueryInheritenceObjects(owners);
    const int iSecondary = iGetSecondaryIndex();
    std::vector<JnQryObj*> targets;
    // The inherited triples count too, so a rule on an ancestor's triple also shows its objects
    // below the heir.
    for (JnQryObj* pOwner : owners) {
        JnObj* pReal = pOwner->pobjGetReal();
        if (!pReal) continue;
        for (JnTriple* p = pReal->pkGetTriples(); p; p = p->pkNext()) {
            const JnCustomisedVerbs::Rule* pRule = JnCustomisedVerbs::pkFind(p->pkGetVerb());
            if (!pRule) continue;
            JnObj* pTarget = p->pobjGetTarget();
            JnQryObj* pTargetQry = pTarget && m_pStore ? m_pStore->pkQueryReal(pTarget) : nullptr;
            if (!pTargetQry) continue;
            // A rule can ask for two things: the objects scoped to the triple's target, and the
            // target itself. The first are added at once; the targets are collected and added
            // behind them.
            if (JnCustomisedVerbs::fApplies(*pRule, 1, p)) {
                JnContainer<JnQryObj> scoped;
                pTargetQry->iQueryObjects(scoped, nullptr, nullptr, 0);
                for (JnQryObj* q : scoped) {
                    JnObj* pScopedReal = q->pobjGetReal();
                    // Uses the set from fExpand, so an object already shown as scoped is not added
                    // a second time.
                    if (pScopedReal && !added.insert(pScopedReal->surGetSurrogate()).second) continue;
                    pEntry->AddBrowserChild(
                        new JnBrowserEntry(0, this, kJnEntryQueryObject, q, m_pStore, iSecondary, 0));
                }
            }
            if (JnCustomisedVerbs::fApplies(*pRule, 0, p)) targets.push_back(pTargetQry);
        }
    }
    for (JnQryObj* pTargetQry : targets) {
        // Expanding a whole branch ends on every cycle of rules: a target already on the
        // entry's path is not shown again.
        if (fWholeBranch && OnPath(pEntry, pTargetQry->pobjGetReal())) {
            ErrorLog(kMsgExpandBranchLoop);
            continue;
        }
        pEntry->AddBrowserChild(new JnBrowserEntry(0, this, kJnEntryQueryObject, pTargetQry, m_pStore, iSecondary, 0));
    }
}

// ---- selection and commands ----

JnBrowserEntry* JnWinObjectBrowser::pkCurrent()
{
    return static_cast<JnBrowserEntry*>(m_pTreeBox ? m_pTreeBox->GetCurrentSelected() : nullptr);
}

std::vector<JnBrowserEntry*> JnWinObjectBrowser::SelectedEntries()
{
    std::vector<JnBrowserEntry*> out;
    JnContainer<JnBoxEntry> selected;
    m_pTreeBox->pkGetSelected(selected);
    for (JnBoxEntry* p : selected) out.push_back(static_cast<JnBrowserEntry*>(p));
    // With no multiple selection the current entry stands in, so commands can use the list in both
    // cases. It is empty when nothing is selected at all.
    if (out.empty())
        if (JnBrowserEntry* p = pkCurrent()) out.push_back(p);
    return out;
}

void JnWinObjectBrowser::SelectedStoredObjects(JnContainer<JnObj>& objects)
{
    for (JnBrowserEntry* p : SelectedEntries()) {
        // Entries that have no real object, such as purely inherited ones, drop out here, and an
        // object selected in two places is taken once.
        JnObj* pObj = p->pkGetRealObject();
        if (pObj && pObj->fIsStored() && !objects.Has(pObj)) objects.AddToTail(pObj);
    }
}

void JnWinObjectBrowser::SetFlags(JnBoxEntry* pBoxEntry)
{
    JnWinPalette::SetFlags(pBoxEntry);
    // The entry may point at something that is gone, so its flags are not worked out before the
    // refresh.
    if (fIsStale()) return;
    MenuFlagsArray& flags = GetFlags();
    auto* pEntry = static_cast<JnBrowserEntry*>(pBoxEntry);
    const int fMulti = m_pTreeBox && m_pTreeBox->iGetSelectCount() > 1;
    // These commands do not depend on the selection.
    for (int iId :
         {kCmdResetPermissions, kCmdTouchAllObjects, kCmdMakeAllReal, kCmdOutputImplNames, kCmdFindMissingObject,
          kCmdUpgradeAllFunctions, kCmdShowDerived, kCmdShowViewFields, kCmdShowLargeProperties, kCmdPrefixLibName,
          kCmdShowScopedAtTop, kCmdShowEntities, kCmdShowFields, kCmdShowFunctions, kCmdShowPackages})
        flags[iId] = 1;
    flags[kCmdBrowserShowLibraryObjects] = m_pRoot || m_fInheritancePath ? 0 : 1;
    flags[kCmdFindObject] = 0;
    JnObj* pObj = pEntry ? pEntry->pkGetRealObject() : nullptr;
    JnObj* pBase = pEntry ? pEntry->pkGetBaseObject() : nullptr;
    // Some commands can work on the base object when the entry itself has no real one; the others
    // below insist on the real object.
    JnObj* pObjOrBase = pObj ? pObj : pBase;
    const int fHasItem = pEntry && (pEntry->pkGetObject() || pEntry->pkGetQueryObject());
    for (int iId :
         {kCmdObjectPropertiesEditor, kCmdInheritancePath, kCmdDependencies, kCmdAddToList, kCmdXmlExportObjects})
        flags[iId] = fHasItem;
    if (fHasItem) flags[kCmdAddToFavourites] = 1;
    const int fStored = pObj && pObj->fIsStored();
    const int fFunction = pObj && pObj->pkGetObjType() == pk_TYPE_Function;
    flags[kCmdExportToFile] = flags[kCmdImportFromFile] = fFunction;
    flags[kCmdUpgradeObject] = fFunction || (pObj && pObj->pkGetObjType() == pk_TYPE_Panel);
    flags[kCmdVariablePalette] = fMulti || fFunction;
    JnLargeProperty* pProp = pEntry ? pEntry->pkGetLargeProperty() : nullptr;
    JnObj* pOwner = pProp ? pProp->pobjGetObject() : nullptr;
    // A large property offers the narrative command only if it belongs to the owner itself. An
    // inherited one has to be edited at its source.
    const int fNarrativeEntry =
        pProp && !pEntry->fIsInherited() && pProp->pkGetObjType() == 5 && pOwner && pOwner->fHasNarrative();
    flags[kCmdNarrative] = (pObj && pObj->fHasNarrative()) || fNarrativeEntry;
    flags[kCmdNewModelEditor] = flags[kCmdInspect] = flags[kCmdObjectInformation] = fStored;
    flags[kCmdDetails] =
        pObjOrBase && pObjOrBase->fIsStored() && !pObjOrBase->fIsTriple() && !pObjOrBase->fHasQualifierAsName();
    int fEditor = pObjOrBase && pObjOrBase->fIsStored() && pObjOrBase->iCanEditDiagram();
    // When the object has no diagram to edit, the entry can still be a property with an editor.
    // Again it must be the owner's own property.
    if (!fEditor && pProp && !pEntry->fIsInherited()) {
        static const int kEditable[] = {0, 2, 6, 7, 9, 10, 17};
        const int iType = pProp->pkGetObjType();
        fEditor = std::find(std::begin(kEditable), std::end(kEditable), iType) != std::end(kEditable) && pOwner &&
                  pOwner->fIsStored() && pOwner->iCanEditDiagram();
    }
    flags[kCmdEditor] = fEditor;
    flags[kCmdObjectHelp] = pObjOrBase != nullptr;
    flags[kCmdGenerate] =
        pObjOrBase && pObjOrBase->fIsStored() && pObjOrBase->fIsObjectExtracted() && pObjOrBase->fGenObjType();
    flags[kCmdDifference] = pObjOrBase && pObjOrBase->fIsStored() && pk_APP && pk_APP->pkGrpMdl;
    JnLocalMdl* pDeleteMdl = JnAppLocalMdl();
    flags[kCmdUndoDelete] = pDeleteMdl && pDeleteMdl->fCanUnDeleteObjects(&m_undo) > 0;
    // The first selected entry with an object decides: a library object there refuses the
    // whole selection.
    int fDeletable = 0;
    for (JnBrowserEntry* p : SelectedEntries())
        if (JnObj* pReal = p->pkGetRealObject()) {
            fDeletable = pReal->fIsStored() && !pReal->fIsFromLibrary();
            break;
        }
    flags[kCmdBrowserDelete] = fDeletable;
    flags[kCmdUnscopeObject] = pObj && fCanReScope(nullptr, pObj);
    // A large property of an object that is open in some window is not offered for deletion. The
    // list of open objects is fetched only after the cheaper conditions hold.
    int fDeleteProp = 0;
    if (pProp && !pEntry->fIsInherited() && pOwner && pProp->fCanEdit(0) && pOwner->fIsStored() && !pProp->bDeleted() &&
        pProp->fHasContent()) {
        JnContainer<JnObj> open;
        if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->GetOpenObjs(open);
        fDeleteProp = !open.Has(pOwner);
    }
    flags[kCmdDeleteLargeProperty] = fDeleteProp;
    const int fMembers = !SelectedListMembers().empty();
    // The loop needs the list commands to keep consecutive ids, from removing the object up to the
    // last status.
    for (int iId = kCmdRemoveListObject; iId <= kCmdStatusComplete; ++iId) flags[iId] = fMembers;
    flags[kJnCmdRefresh] = m_pRoot ? 1 : pkCurrentPrimeType() != nullptr;
    flags[kCmdFlagObjects] = flags[kCmdUnflagObjects] = pk_APP && pk_APP->pkGrpMdl && pEntry;
    flags[kCmdChangeOwner] = flags[kCmdMakeReal] = pEntry != nullptr;
    // Comes after the single flags, because it takes back commands that work on one object only.
    if (fMulti)
        for (int iId : {kCmdInheritancePath, kCmdObjectPropertiesEditor, kCmdDetails, kCmdEditor, kCmdObjectInformation,
                        kCmdNarrative, kCmdGenerate, kCmdDeleteLargeProperty, kCmdUnscopeObject, kCmdImportFromFile,
                        kCmdExportToFile, kCmdObjectHelp})
            flags[iId] = 0;
    // Commands whose windows and dialogs are not built yet stay greyed.
    if (auto* pFrame = dynamic_cast<JnWinMDI*>(JnAppMainFrame()))
        for (int iId : pFrame->unbuiltCommands) flags[iId] = 0;
}

void JnWinObjectBrowser::CheckItems(Menu* pMenu)
{
    CheckMenu(pMenu, kCmdShowDerived, m_fShowDerived);
    CheckMenu(pMenu, kCmdShowViewFields, m_fShowViewFields);
    CheckMenu(pMenu, kCmdPrefixLibName, m_fPrefixLibName);
    CheckMenu(pMenu, kCmdShowLargeProperties, m_fShowLargeProps);
    CheckMenu(pMenu, kCmdBrowserShowLibraryObjects, m_fShowLibObjects);
    CheckMenu(pMenu, kCmdShowLibraryNames, m_fShowLibNames);
    CheckMenu(pMenu, kCmdHighlightModified, m_fHighlight);
    CheckMenu(pMenu, kCmdShowScopedAtTop, m_fShowScopedAtTop);
    // The menu is kept between pop-ups, so all status marks are cleared before those of the
    // selection are set.
    for (int iId = kCmdStatusModified; iId <= kCmdStatusComplete; ++iId) CheckMenu(pMenu, iId, 0);
    if (fIsStale()) return;
    for (JnBrowserEntry* p : SelectedListMembers()) {
        JnTriple* pStatus = pkJnStatusTriple(pkJnListTripleOf(p));
        JnObj* pTarget = pStatus ? pStatus->pobjGetTarget() : nullptr;
        // The status index is added to the first status command, so the command ids and the list
        // of status texts must keep the same order. Selected members with different statuses each
        // set their own mark.
        if (const int i = pTarget ? iJnListStatusIndex(pTarget->pszGetName()) : -1; i >= 0)
            CheckMenu(pMenu, kCmdStatusModified + i, 1);
    }
}

std::vector<JnBrowserEntry*> JnWinObjectBrowser::SelectedListMembers()
{
    std::vector<JnBrowserEntry*> members = SelectedEntries();
    // All or nothing: one selected entry that is not a list member gives an empty result, so no
    // list command runs on part of a selection.
    for (JnBrowserEntry* p : members)
        if (!pkJnListTripleOf(p)) return {};
    return members;
}

void JnWinObjectBrowser::SelectedQueryObjects(JnContainer<JnQryObj>& objects)
{
    for (JnBrowserEntry* p : SelectedEntries()) {
        JnQryObj* pQry = p->pkGetQueryObject();
        // Plain object entries are looked up in the store, so that add-ins get query objects for
        // both kinds of entry. Each is passed once.
        if (!pQry)
            if (JnObj* pObj = p->pkGetObject(); pObj && m_pStore) pQry = m_pStore->pkQueryReal(pObj);
        if (pQry && !objects.Has(pQry)) objects.AddToTail(pQry);
    }
}

void JnWinObjectBrowser::SetListStatus(int iCommand)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !pk_TYPE_System || !pk_VERB_TrpStatusSys) return;
    const char* pszStatus = pszJnListStatusText(iCommand - kCmdStatusModified);
    JnObj* pStatus = pk_TYPE_System->FindObjectByObName(pszStatus, nullptr, nullptr, -1, 0);
    // A status is a system object of that name, made when it is first needed.
    if (!pStatus) pStatus = pMdl->NewObject(pszStatus, pk_TYPE_System, nullptr);
    if (pStatus) pStatus = pk_TYPE_System->FindLocalEquiv(pStatus);
    if (!pStatus) return;
    JnVerbAlias* pAlias = pk_VERB_TrpStatusSys->Alias();
    for (JnBrowserEntry* p : SelectedListMembers()) {
        JnTriple* pList = pkJnListTripleOf(p);
        JnTriple* pMark = pkJnStatusTriple(pList);
        // Each member has one status mark: a missing one is created, a different one is changed,
        // and one that already has the wanted status is left alone, so the model does not change
        // for nothing. What the change call returns is owned here and deleted.
        if (!pMark)
            pMdl->CreateTriple(pList, pk_VERB_TrpStatusSys, pStatus, 1);
        else if (pMark->pobjGetTarget() != pStatus)
            delete pMark->pkChangeTriple(pList, pAlias, pStatus, nullptr, 0, 0, 1);
    }
}

void JnWinObjectBrowser::RemoveFromList(int fStatusOnly)
{
    // The triples are collected before the first removal, because a removal changes what the
    // entries are looked up by. Members without a status are passed over.
    std::vector<JnTriple*> triples;
    for (JnBrowserEntry* p : SelectedListMembers()) {
        JnTriple* pList = pkJnListTripleOf(p);
        if (JnTriple* pRemove = fStatusOnly ? pkJnStatusTriple(pList) : pList) triples.push_back(pRemove);
    }
    for (JnTriple* p : triples) p->pkRemoveTriple();
}

void JnWinObjectBrowser::AddToFavourites()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !pk_TYPE_List) return;
    std::string strName = RyResText(kTxtFavouritesList);
    JnObj* pList = pobjJNResolveObjName(nullptr, strName.data(), pk_TYPE_List, 0);
    // The list is made on first use, after a message to the user.
    if (!pList) {
        RyGetModalService()->MessageBox(RyResText(kMsgCreatingFavouritesList), RyResText(kTxtProductName),
                                        MB_OK | MB_ICONINFORMATION, this);
        pList = pMdl->NewObject(strName.c_str(), pk_TYPE_List, nullptr);
    }
    if (!pList) return;
    for (JnBrowserEntry* p : SelectedEntries()) {
        JnObj* pObj = p->pkGetRealObject();
        JnObjType* pType = p->pkGetObject() ? p->pkGetObject()->pkGetObjType()
                                            : (p->pkGetQueryObject() ? p->pkGetQueryObject()->pkGetType() : nullptr);
        // The verb depends on the type, as a list has its own verb for each type it can contain.
        // Objects of types without a verb here are left out without a message.
        JnVerb* pVerb = pType == pk_TYPE_Function     ? pk_VERB_LstContainsFnc
                        : pType == pk_TYPE_Entity     ? pk_VERB_LstContainsEnt
                        : pType == pk_TYPE_Message    ? pk_VERB_LstContainsMsg
                        : pType == pk_TYPE_View       ? pk_VERB_LstContainsVw
                        : pType == pk_TYPE_Panel      ? pk_VERB_LstContainsPnl
                        : pType == pk_TYPE_SourceCode ? pk_VERB_LstContainsSrc
                        : pType == pk_TYPE_List       ? pk_VERB_LstListLst
                                                      : nullptr;
        if (pVerb && pObj) pMdl->CreateTriple(pList, pVerb, pObj, 1);
    }
}

void JnWinObjectBrowser::DeleteLargeProperty(JnBrowserEntry* pEntry)
{
    JnLargeProperty* pProp = pEntry ? pEntry->pkGetLargeProperty() : nullptr;
    JnObj* pOwner = pProp ? pProp->pobjGetObject() : nullptr;
    if (!pOwner) return;
    RyRepositoryDllCallbacks* pCb = pkRepoCallbacks();
    // The palettes are disabled while the question is open, so that the tree cannot be changed
    // behind it. The enabling call has to run for either answer.
    if (pCb) pCb->JNDisablePalettes();
    const int iAnswer =
        RyGetModalService()->MessageBox(RyResText(kMsgDeleteLargePropertyQuestion),
                                        RyResText(kTxtDeleteLargePropertyCaption), MB_YESNO | MB_ICONSTOP, this);
    if (pCb) pCb->JNEnablePalettes();
    if (iAnswer != IDYES) return;
    // Tested again after the question, since the flags were set earlier. The object lock is asked
    // for last.
    if (!pProp->fCanEdit(1) || pProp->bDeleted() || !JnObjLock::fChkObjLock(pOwner, 1)) return;
    // The property is marked, not removed; fExpand passes over marked ones when the tree is drawn
    // again.
    pProp->SetDeleted();
    if (pProp->pkGetObjType() == LP_PANEL)
        if (JnLargeProperty* pEvents = pOwner->pkFindLargeProperty(static_cast<PropType>(11), 1)) pEvents->SetDeleted();
    DrawAll(1);
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) pMdl->SetChanged();
}

void JnWinObjectBrowser::CollectWithDescendants(JnContainer<JnObj>& objects)
{
    std::vector<JnBrowserEntry*> visited;
    std::vector<JnBrowserEntry*> stack = SelectedEntries();
    // The stack is worked from its end, so the selection is turned round to handle the first entry
    // first. Children are pushed in reverse for the same reason, which gives the order on screen.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        JnBrowserEntry* p = stack.back();
        stack.pop_back();
        // An entry can be selected and also lie below another selected one, so it is handled once.
        if (std::find(visited.begin(), visited.end(), p) != visited.end()) continue;
        visited.push_back(p);
        if (JnObj* pObj = p->pkGetRealObject(); pObj && !objects.Has(pObj)) objects.AddToTail(pObj);
        if (p->fCanCollapse()) continue;
        // An entry that was not opened yet is drawn, which loads its children through fLoadBranch.
        if (p->fGetCanExpand()) m_pTreeBox->Draw(p);
        std::vector<JnBrowserEntry*> children;
        for (JnBoxEntry* pChild : p->rkGetNextLevel()) children.push_back(static_cast<JnBrowserEntry*>(pChild));
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    JnContainer<JnBoxEntry> selection;
    for (JnBrowserEntry* p : visited) selection.AddToTail(p);
    // Everything gathered is selected in the tree, so that the user sees what the command covers.
    m_pTreeBox->SelectMulti(selection);
}

void JnWinObjectBrowser::ToggleAndRedraw(int& fSwitch, int iMode)
{
    // Takes the switch by reference. A mode of 0 or more redraws in that mode; -1 runs a full
    // refresh, which also makes a new query store and tries to find the selection again.
    fSwitch = !fSwitch;
    if (iMode >= 0)
        DrawAll(iMode);
    else
        ReSync();
}

void JnWinObjectBrowser::DeleteSelected()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnContainer<JnObj> objects;
    SelectedStoredObjects(objects);
    // Library objects are noted first and removed in a second loop, as the list must not change
    // while it is being walked. The delete then goes on with the local objects.
    std::vector<JnObj*> library;
    for (JnObj* p : objects)
        if (p->fIsFromLibrary()) library.push_back(p);
    for (JnObj* p : library) objects.Remove(p);
    if (!pMdl || !objects.iGetLength()) return;
    Progressf("%s", "");
    JnContainer<JnDeleteBucket> buckets;
    if (!pMdl->fDeleteObjects(&objects, &buckets, this)) {
        // After a refusal the buckets are of no use and are deleted, while the undo list still
        // holds the previous delete.
        buckets.FlushData();
        return;
    }
    // Only the last delete can be undone.
    m_undo.FlushData();
    for (JnDeleteBucket* p : buckets) m_undo.AddToTail(p);
    // The undo list owns the buckets now, so only the pointers are dropped here.
    buckets.FlushElems();
    ReSync();
    // The open designers show objects that may be gone: they refresh.
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return;
    // Works on a copy of the window list, because a refresh can close a designer and so change the
    // frame's list.
    for (JnWinMDIChild* pChild : std::vector<JnWinMDIChild*>(pFrame->rkGetChildWindows())) {
        if (pChild->iGetId() != kDesignerEditorId || pChild->fIsClosed() || !pChild->pkGetObject()) continue;
        MenuCommandEvt refresh(kCmdRefresh, 0);
        pChild->Dispatch(refresh);
    }
}

void JnWinObjectBrowser::Inspect()
{
    JnContainer<JnObj> objects;
    SelectedStoredObjects(objects);
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!objects.iGetLength() || !pFrame) return;
    JnTripleEditor* pEditor = pFrame->pkFindInspector(nullptr);
    if (!pEditor) return;
    if (auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks()))
        pCallbacks->ShowTripleEditorObjects(pEditor, objects, 0);
    pFrame->SetFocus();
}

void JnWinObjectBrowser::OpenEditor(JnBrowserEntry* pEntry)
{
    if (!pEntry) return;
    JnObj* pObj = pEntry->pkGetRealObject();
    // For a large property the diagram belongs to its owner. An object that exists only by
    // inheritance is made real first, which can change the model.
    if (JnLargeProperty* pProp = pEntry->pkGetLargeProperty()) pObj = pProp->pobjGetObject();
    if (!pObj)
        if (JnQryObj* pQry = pEntry->pkGetQueryObject()) pObj = pQry->pobjMakeReal(this);
    if (!pObj || !pObj->iCanEditDiagram()) return;
    pObj->EditDiagram();
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetFocus();
}

int JnWinObjectBrowser::fmyMenuCommand(int iItemId)
{
    // Commands must not act on entries of removed objects. The refresh command is left out, since
    // it would do the same work twice.
    if (iItemId != kJnCmdRefresh) RefreshIfStale();
    // Stays open until the command returns and so covers everything done below.
    JnCanEditTransaction transaction;
    MenuFlagsArray& flags = GetFlags();
    if (flags.HasValue(iItemId)) Progressf("%s", "");
    // The commands here run whatever their flag says; those in the second switch run only when
    // SetFlags has enabled them. A new command that depends on the selection belongs in the
    // second.
    switch (iItemId) {
    case kCmdBrowserShowLibraryObjects:
        ToggleAndRedraw(m_fShowLibObjects, -1);
        JnIntOptions::SetIntOption(JN_OPT_SHOW_LIB_OBJECTS, m_fShowLibObjects);
        return 1;
    case kCmdHighlightModified: ToggleAndRedraw(m_fHighlight, 1); return 1;
    case kCmdShowScopedAtTop:
        // Stores the negated value, because the switch itself is turned over in the next step.
        // Member and setting then agree.
        JnIntOptions::SetIntOption(JN_OPT_SCOPED_AT_TOP, !m_fShowScopedAtTop);
        ToggleAndRedraw(m_fShowScopedAtTop, -1);
        return 1;
    case kCmdShowLibraryNames:
        JnIntOptions::SetIntOption(JN_OPT_SHOW_LIB_NAMES, !m_fShowLibNames);
        ToggleAndRedraw(m_fShowLibNames, -1);
        return 1;
    case kCmdShowEntities:
    case kCmdShowFields:
    case kCmdShowFunctions:
    case kCmdShowPackages: {
        JnObjType* pType = iItemId == kCmdShowEntities    ? pk_TYPE_Entity
                           : iItemId == kCmdShowFields    ? pk_TYPE_Field
                           : iItemId == kCmdShowFunctions ? pk_TYPE_Function
                                                          : pk_TYPE_Package;
        // A type already on show is not loaded again, but the button marks are set either way.
        if (pkCurrentPrimeType() != pType) fChoosePrimaryType(pType);
        ShowChildControls();
        return 1;
    }
    case kCmdOutputHelpTemplate: OutputObjectHelpTemplate(); return 1;
    case kCmdObjectHelp: {
        JnBrowserEntry* pEntry = pkCurrent();
        JnObj* pObj = pEntry ? pEntry->pkGetRealObject() : nullptr;
        if (!pObj && pEntry)
            if (JnQryObj* pQry = pEntry->pkGetQueryObject()) pObj = pQry->pobjMakeReal(this);
        if (pObj) pObj->fShowHelp();
        return 1;
    }
    case kCmdRemoveListObject:
    case kCmdRemoveListStatus:
        RemoveFromList(iItemId == kCmdRemoveListStatus);
        // The entries still refer to the triples just removed, so the tree is rebuilt.
        ReSync();
        return 1;
    case kCmdStatusModified:
    case kCmdStatusGenerated:
    case kCmdStatusFailedGeneration:
    case kCmdStatusBuilt:
    case kCmdStatusFailedBuild:
    case kCmdStatusTesting:
    case kCmdStatusFailedTesting:
    case kCmdStatusComplete:
        SetListStatus(iItemId);
        ReSync();
        return 1;
    default: break;
    }
    if (iItemId >= kCmdAddInsEmpty && iItemId < kCmdAddInsEmpty + RyAddIns::kMaxAddIns) {
        JnContainer<JnQryObj> objects;
        SelectedQueryObjects(objects);
        // 0 passes the command on, so that the main frame can run an add-in that needs no selected
        // objects.
        if (fRunBrowserAddIn(this, iItemId, objects)) return 1;
        return 0;
    }
    if (!flags.HasValue(iItemId) || !flags[iItemId]) return 0;
    JnBrowserEntry* pCurrent = pkCurrent();
    switch (iItemId) {
    case kJnCmdRefresh: ReSync(); return 1;
    case kCmdBrowserDelete: DeleteSelected(); return 1;
    case kCmdXmlExportObjects: {
        JnContainer<JnObj> selected;
        SelectedStoredObjects(selected);
        XMLImpExp::ExportSelection(this, selected);
        return 1;
    }
    case kCmdUndoDelete:
        if (JnLocalMdl* pMdl = JnAppLocalMdl(); pMdl && pMdl->fUnDeleteObjects(&m_undo)) {
            // The buckets are dropped only after the undo worked, so a failed one can be tried
            // again.
            m_undo.FlushData();
            ReSync();
        }
        return 1;
    case kCmdInspect: Inspect(); return 1;
    case kCmdEditor: OpenEditor(pCurrent); return 1;
    case kCmdShowDerived: ToggleAndRedraw(m_fShowDerived, 1); return 1;
    case kCmdShowViewFields:
        m_fShowViewFields = !m_fShowViewFields;
        // The view field switch is part of the filter, so the filter is rebuilt before the
        // branches are loaded again.
        BuildFilter();
        DrawAll(1);
        return 1;
    case kCmdShowLargeProperties: ToggleAndRedraw(m_fShowLargeProps, 1); return 1;
    case kCmdPrefixLibName:
        JnIntOptions::SetIntOption(JN_OPT_PREFIX_LIB_NAME, !m_fPrefixLibName);
        ToggleAndRedraw(m_fPrefixLibName, 1);
        return 1;
    case kCmdInheritancePath:
        if (pCurrent) {
            if (JnObj* pObj = pCurrent->pkGetRealObject())
                pkCreateWinInheritancePath(pObj);
            else
                pkCreateWinInheritancePath(pCurrent->pkGetQueryObject());
        }
        return 1;
    case kCmdDifference:
        if (JnObj* pObj = pCurrent ? pCurrent->pkGetRealObject() : nullptr) JnWinObjectDiff::Show(pObj);
        return 1;
    case kCmdObjectInformation:
        if (JnObj* pObj = pCurrent ? pCurrent->pkGetRealObject() : nullptr)
            if (auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks()))
                pCallbacks->ShowObjectInfo(pObj, 0);
        return 1;
    case kCmdNarrative:
        if (JnLargeProperty* pProp = pCurrent ? pCurrent->pkGetLargeProperty() : nullptr) {
            if (JnObj* pOwner = pProp->pobjGetObject()) pOwner->EditNarrative();
        } else if (JnObj* pObj = pCurrent ? pCurrent->pkGetRealObject() : nullptr) {
            if (!pObj->fIsTriple()) pObj->EditNarrative();
        }
        return 1;
    case kCmdDetails:
        if (JnObj* pObj = pCurrent ? pCurrent->pkGetRealObject() : nullptr)
            if (auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks()))
                if (!pObj->fIsTriple() && pCallbacks->fShowObjectDetails(pObj, this)) ReSync();
        return 1;
    case kCmdGenerate: {
        JnObj* pObj = pCurrent ? pCurrent->pkGetRealObject() : nullptr;
        if (!pObj && pCurrent && pCurrent->pkGetQueryObject()) pObj = pCurrent->pkGetQueryObject()->pobjMakeReal(this);
        if (pObj) GenerateSingleObject(pObj);
        return 1;
    }
    case kCmdDependencies: {
        JnContainer<JnObj> objects;
        SelectedStoredObjects(objects);
        if (auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks());
            pCallbacks && objects.iGetLength())
            pCallbacks->pkCreateDependencyBrowser(&objects);
        return 1;
    }
    case kCmdAddToList: {
        JnContainer<JnObj> objects;
        SelectedStoredObjects(objects);
        if (auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks());
            pCallbacks && objects.iGetLength())
            pCallbacks->AddObjectsToList(this, &objects);
        return 1;
    }
    case kCmdChangeOwner: {
        JnContainer<JnObj> objects;
        SelectedStoredObjects(objects);
        if (objects.iGetLength()) JnOwnrPermDlg dialog(this, &objects);
        return 1;
    }
    case kCmdAddToFavourites: AddToFavourites(); return 1;
    case kCmdVariablePalette: {
        JnContainer<JnObj> functions;
        for (JnBrowserEntry* p : SelectedEntries())
            if (JnObj* pReal = p->pkGetRealObject(); pReal && pReal->pkGetObjType() == pk_TYPE_Function)
                functions.AddToTail(pReal);
        pkRyOpenVariablePalette(functions);
        return 1;
    }
    case kCmdFlagObjects:
    case kCmdUnflagObjects: {
        JnContainer<JnObj> objects;
        CollectWithDescendants(objects);
        RY_ASSERT(pk_APP && pk_APP->pkGrpMdl, return 1);
        pk_APP->pkGrpMdl->fSetObjLocks(&objects, iItemId == kCmdFlagObjects);
        return 1;
    }
    case kCmdUnscopeObject: {
        JnObj* pObj = pCurrent ? pCurrent->pkGetRealObject() : nullptr;
        if (!pObj || !fReScope(this, nullptr, pObj)) return 0;
        ReSync();
        return 1;
    }
    case kCmdDeleteLargeProperty: DeleteLargeProperty(pCurrent); return 1;
    case kCmdOutputImplNames: OutputImplementationNames(); return 1;
    case kCmdMakeAllReal: MakeAllObjectsReal(); return 1;
    case kCmdMakeReal: MakeSelectedReal(); return 1;
    case kCmdUpgradeObject: UpgradeSelected(); return 1;
    case kCmdUpgradeAllFunctions: RYUpgradeAllFunctions(); return 1;
    case kCmdFindMissingObject: FindMissingObject(); return 1;
    case kCmdTouchAllObjects: JNModifyAllObjects(); return 1;
    case kCmdResetPermissions: JNChangeObjPermissions(); return 1;
    case kCmdExportToFile:
    case kCmdImportFromFile:
        if (JnObj* pObj = pCurrent ? pCurrent->pkGetRealObject() : nullptr) {
            if (iItemId == kCmdExportToFile)
                RYExportFunction(pObj);
            else
                RYImportFunction(pObj);
        }
        return 1;
    case kCmdObjectPropertiesEditor:
        if (pCurrent)
            if (auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks())) {
                if (JnObj* pObj = pCurrent->pkGetRealObject())
                    pCallbacks->pkCreateWinObjPrp(pObj);
                else if (JnQryObj* pQry = pCurrent->pkGetQueryObject())
                    pCallbacks->pkCreateWinObjPrp(pQry);
            }
        return 1;
    default: break;
    }
    return JnWinPalette::fmyMenuCommand(iItemId);
}

// ---- keys, clicks and menus ----

void JnWinObjectBrowser::Pressed(int)
{
    if (HWND h = m_pPattern ? m_pPattern->operator->()->Handle() : nullptr) h->setFocus();
}

void JnWinObjectBrowser::OKed()
{
    QWidget* pFocus = QApplication::focusWidget();
    // Enter in the pattern box starts the search. Focus may sit on the edit field inside the combo
    // box, hence the test for a child widget.
    QWidget* pPattern = m_pPattern ? m_pPattern->operator->()->Handle() : nullptr;
    if (pPattern && pFocus && (pFocus == pPattern || pPattern->isAncestorOf(pFocus))) {
        std::string strText = m_pPattern->operator->()->GetText().c_str();
        if (strText.size() > kPatternChars) strText.resize(kPatternChars);
        m_pPattern->AddPattern(strText.c_str());
        DrawAll(1);
        return;
    }
    // Sent as a menu command, so that Enter passes the same refresh and flag checks as the menu
    // item. The delete key does likewise.
    MenuCommandEvt evt(kCmdEditor, 0);
    MenuCommand(evt);
}

void JnWinObjectBrowser::PressedDel()
{
    MenuCommandEvt evt(kCmdBrowserDelete, 0);
    MenuCommand(evt);
}

void ShowInternalItems(Menu* pPopup, std::span<const JnBrowserInternalItem> items)
{
    for (const JnBrowserInternalItem& item : items) {
        // The item's own text is the key of its setting. The menu lives as long as the browser, so
        // an item switched off is deleted and one switched on is added only if it is not there
        // yet.
        const std::string strText = RyResText(item.iText);
        if (!GetDefault(RyResText(kTxtInternalSection), strText.c_str(), 0))
            pPopup->DeleteItem(item.iCommand);
        else if (!pPopup->HasItem(item.iCommand))
            pPopup->AppendItem(item.iCommand, strText.c_str());
    }
}

void JnWinObjectBrowser::DoPopUp(Point point)
{
    Menu* pPopup = m_pMenu->GetItemCount() > 0 ? m_pMenu->GetSubMenu(0) : nullptr;
    if (!pPopup) return;
    // A function's Export To File and Import From File are the user's own and always there.
    static const JnBrowserInternalItem kInternal[] = {
        {kTxtTouchAllObjects, kCmdTouchAllObjects},
        {kTxtMakeAllObjectsReal, kCmdMakeAllReal},
        {kTxtResetObjectsPermissions, kCmdResetPermissions},
        {kTxtFindMissingObject, kCmdFindMissingObject},
    };
    ShowInternalItems(pPopup, kInternal);
    // The flags are brought up to date before the items are enabled, and both follow the adding of
    // internal items, so that those are covered too.
    myMenuInit();
    EnableDisableItems(pPopup);
    CheckItems(pPopup);
    pPopup->SetOwner(this);
    const POINT at = ClientToScreen(POINT{point.x(), point.y()});
    pPopup->TrackPopup(this, Point(at.x, at.y));
}

LONG JnWinObjectBrowser::QAPartnerCommand(HWND hSender, int iCommand, LONG lDataLen, void* pData)
{
    if (iCommand != 1) return -1;
    return m_pTreeBox->QAPartnerCommand(hSender, iCommand, lDataLen, pData);
}

void JnWinObjectBrowser::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() != kCtlTreeList) {
        JnWinPalette::ListBoxClk(evt);
        return;
    }
    Progressf("%s", "");
    // The current entry is read after the refresh, because the refresh deletes the old entries.
    RefreshIfStale();
    JnBrowserEntry* pEntry = pkCurrent();
    SetFlags(pEntry);
    if (!pEntry) return;
    MenuFlagsArray& flags = GetFlags();
    JnLargeProperty* pProp = pEntry->pkGetLargeProperty();
    auto Run = [this](int iId) {
        MenuCommandEvt command(iId, 0);
        MenuCommand(command);
    };
    if (pProp) {
        // The editor comes first and the narrative second; a property with neither does nothing.
        if (flags[kCmdEditor])
            Run(kCmdEditor);
        else if (flags[kCmdNarrative])
            Run(kCmdNarrative);
        return;
    }
    JnObj* pObj = pEntry->pkGetRealObject();
    if (pObj && pObj->iCanEditDiagram()) {
        Run(kCmdEditor);
        return;
    }
    // An entry without a real object has no diagram to test yet, so OpenEditor makes the object
    // real and then decides.
    if (!pObj && pEntry->pkGetQueryObject()) OpenEditor(pEntry);
}

void JnWinObjectBrowser::ListBoxSel(ControlEvt& evt)
{
    if (m_pPattern && evt.GetControlID() == kCtlPattern) {
        // Picking an earlier pattern moves it into the box and loads the list anew at once.
        m_pPattern->AddPattern(m_pPattern->operator->()->GetText().c_str());
        DrawAll(1);
        return;
    }
    RefreshIfStale();
    if (m_pPrimeBox) m_pPrimeBox->ListBoxSel(evt);
    if (m_pSecondBox) m_pSecondBox->ListBoxSel(evt);
    // Flags first, since the tool bar buttons are enabled from them.
    SetFlags(pkCurrent());
    ShowChildControls();
    JnWinPalette::ListBoxSel(evt);
}

int JnWinObjectBrowser::CanDrag()
{
    RefreshIfStale();
    int n = 0;
    for (JnBrowserEntry* p : SelectedEntries()) {
        if (JnObj* pObj = p->pkGetObject()) {
            AddDragObject(1, pObj);
            ++n;
        } else if (JnQryObj* pQry = p->pkGetQueryObject()) {
            // Type 1 carries real objects. Type 6 carries a query object under a JnObj pointer, so
            // a receiver has to test the type and cast back before using it, as fCanDrop and fDrop
            // do. The result is the number of objects; 0 means there is nothing to drag.
            if (JnObj* pReal = pQry->pobjGetReal())
                AddDragObject(1, pReal);
            else
                AddDragObject(6, reinterpret_cast<JnObj*>(pQry));
            ++n;
        }
    }
    return n;
}

// ---- drops ----

JnBrowserEntry* JnWinObjectBrowser::pkEntryAt(POINT pt)
{
    if (!m_pTreeBox) return nullptr;
    // The point is in canvas coordinates and the tree starts below the header, so the header's
    // height is taken off first.
    const POINT at{pt.x, pt.y - iGetHeaderHeight()};
    m_pTreeBox->DraggedItem(at);
    int iIndex = -1;
    return static_cast<JnBrowserEntry*>(m_pTreeBox->OnWhat(at, iIndex));
}

int JnWinObjectBrowser::fInPatternBand(POINT pt)
{
    if (m_fInheritancePath || !m_pPattern) return 0;
    HWND h = m_pPattern->operator->()->Handle();
    if (!h) return 0;
    // The row of the name pattern box, across the canvas.
    const QRect box = h->geometry();
    const int iWidth = Handle() ? Handle()->width() : box.right();
    // Four pixels are left free at each side, and the whole row counts, including the type box
    // beside the pattern.
    return pt.x >= 4 && pt.x < iWidth - 4 && pt.y >= box.top() && pt.y <= box.bottom();
}

int JnWinObjectBrowser::fCanDrop(POINT pt)
{
    RefreshIfStale();
    JnContainer<JnDragObject>* pDrag = rkGetDragObjects();
    // A drag that mixes real and query objects has two kinds and is refused.
    if (!pDrag || pDrag->iGetLength() != 1) return 0;
    JnDragObject* pKind = pDrag->PeekHead();
    const int iKind = pKind->iGetType();
    if (iKind != 1 && iKind != 6) return 0;
    // An inheritance path takes a drop anywhere on its canvas, since the dropped object simply
    // becomes the new root.
    if (m_fInheritancePath) {
        const QWidget* pCanvas = Handle();
        return pCanvas && pt.x >= 0 && pt.y >= 0 && pt.x < pCanvas->width() && pt.y < pCanvas->height();
    }
    JnBrowserEntry* pEntry = pkEntryAt(pt);
    JnObj* pTarget = pEntry ? pEntry->pkGetRealObject() : nullptr;
    for (JnObj* pItem : pKind->rctGetData()) {
        // The name row needs no target entry. Everywhere else both the dragged object and the
        // entry must have a real object.
        if (fInPatternBand(pt)) return 1;
        JnObj* pObj = iKind == 1 ? pItem : reinterpret_cast<JnQryObj*>(pItem)->pobjGetReal();
        if (!pObj || !pTarget) return 0;
        // On an ordinary entry the drop means a new scope, on a content folder a new member. Every
        // dragged object must fit, or the whole drop is refused.
        if (pEntry->iGetKind() != kJnEntryContent) {
            if (!fCanReScope(pTarget, pObj)) return 0;
            continue;
        }
        const int iContent = iJnContentKindOf(pTarget->pkGetObjType());
        if (!iContent || !pkJnContentVerb(pObj->pkGetObjType(), iContent)) return 0;
    }
    return 1;
}

int JnWinObjectBrowser::fDrop(POINT pt)
{
    if (!fCanDrop(pt)) {
        RyGetModalService()->Beep();
        return 0;
    }
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const int fDialog = GetDefault("Impact Analysis", "Invoke dialog when dropping objects into lists", 0);
    JnContainer<JnObj> forDialog;
    JnObj* pDialogList = nullptr;
    std::string strNames;
    JnContainer<JnDragObject>* pDrag = rkGetDragObjects();
    // The place is worked out once, before any change, and holds for all dragged objects.
    const int fBand = fInPatternBand(pt);
    JnBrowserEntry* pEntry = fBand ? nullptr : pkEntryAt(pt);
    for (JnDragObject* pKind : *pDrag) {
        const int iKind = pKind->iGetType();
        for (JnObj* pItem : pKind->rctGetData()) {
            if (fBand) {
                if (iKind != 1 && iKind != 6) return 0;
                // The name row makes an inherited object real to get its name. Elsewhere such an
                // object ends the drop.
                JnObj* pObj = iKind == 1 ? pItem : reinterpret_cast<JnQryObj*>(pItem)->pobjMakeReal(this);
                if (!pObj) return 0;
                char szName[JnObj::kNameBufLen];
                const char* pszName = pObj->pszName(szName, 0, nullptr);
                // Names are joined by semicolons into one pattern, so dropping Customer and Order
                // gives "Customer;Order".
                if (!strNames.empty()) strNames += ";";
                strNames += pszName ? pszName : "";
                continue;
            }
            JnObj* pObj = iKind == 1 ? pItem : reinterpret_cast<JnQryObj*>(pItem)->pobjGetReal();
            if (!pObj) return 0;
            if (m_fInheritancePath) {
                // The first object becomes the root and the rest are ignored. The refresh loads
                // its ancestors.
                m_pRoot = pObj;
                ReSync();
                return 1;
            }
            JnObj* pTarget = pEntry ? pEntry->pkGetRealObject() : nullptr;
            if (!pTarget || !pMdl) return 0;
            if (pEntry->iGetKind() != kJnEntryContent) {
                // A refusal stops the drop there; objects handled before it keep their new scope.
                if (!fReScope(this, pTarget, pObj)) return 0;
                continue;
            }
            const int iContent = iJnContentKindOf(pTarget->pkGetObjType());
            JnVerb* pVerb = pkJnContentVerb(pObj->pkGetObjType(), iContent);
            if (!pVerb || !pTarget->fCanEdit(0, 1)) return 0;
            // With the setting on, objects for a list are collected, so that the dialog comes up
            // once for all of them after the loop.
            if (iContent == kJnContentList && fDialog) {
                pDialogList = pTarget;
                if (!forDialog.Has(pObj)) forDialog.AddToTail(pObj);
            } else {
                // An object that is already a member does not get a second triple.
                pMdl->HasOrCreateTriple(pTarget, pVerb, pObj);
            }
        }
    }
    if (fBand) {
        if (m_pPattern) {
            m_pPattern->AddPattern(strNames.c_str());
            // The refresh reads the new pattern from the box. The result is 0 here even though the
            // pattern was taken.
            ReSync();
            if (HWND h = m_pPattern->operator->()->Handle()) h->setFocus();
        }
        return 0;
    }
    // The target is selected before the refresh, which then tries to find the same entry in the
    // new tree.
    if (pEntry) m_pTreeBox->SetCurrentSelected(pEntry);
    if (pDialogList && forDialog.iGetLength()) AddObjectsToList(this, &forDialog, pDialogList);
    return fmyMenuCommand(kJnCmdRefresh);
}
