// The entries of the generate-and-build list.
#include "program/genui/genentry.h"

#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/jngenlang.h"
#include "program/genui/genlst.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnapplication.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/utils/stock.h"
#include "resources/ids/browser.h"
#include "resources/ids/dependency.h"
#include "resources/ids/genobj.h"
#include "resources/ids/localmodel.h"
#include "resources/ids/winbase.h"

#include <QImage>
#include <QPainter>

#include <sys/stat.h>

#include <cstring>
#include <string>

namespace {
// Implements the tree entries of the generate-and-build list, which stand either for a real object
// or for a query object that may not exist in the model yet. An entry settles a few flags when it
// is made and leaves the costlier ones, such as whether it can expand, until its colours are first
// asked for. Names, status icons and build questions are then answered through the owning list,
// its filters and its query store. Masks record a loaded subtree so that entries can be matched
// again later, and a table of callbacks lets the build events read entries without knowing their
// class.
const char* const kSource = "Genentry";
// Callers of pszGetEntryName must supply a buffer of this size, because the name is copied with
// this limit.
constexpr int kNameLen = 256;
// DrawStatusIcon also takes its status images and masks from this column.
constexpr int kColumnOther = 1;
constexpr int kColumnExtracted = 4;
constexpr int kColumnVirtual = 7;
// The mask of a status icon lies eight rows above its image.
constexpr int kMaskRowsAbove = 8;

// The value of the object's system property through the list's store; "" without one.
std::string SysValue(JnWinGenList* pList, JnObj* pObj, JnVerb* pVerb)
{
    // Without a list the lookup still runs, but with no query store behind it.
    if (!pObj || !pVerb) return "";
    char szValue[kNameLen] = "";
    JnGenObj gen(pObj, pList ? pList->pkGetQueryStore() : nullptr, 0);
    gen.pszGetSysValue(pVerb, szValue);
    return szValue;
}

} // namespace

// The query object is dropped when a real object is given, so at most one of the two pointers is
// set. pobjMakeReal keeps to the same rule.
JnGenTreeBoxEntry::JnGenTreeBoxEntry(JnObj* pObj, JnWinGenList* pList, JnQryObj* pQry)
    : m_pObj(pObj), m_pQry(pObj ? nullptr : pQry), m_pList(pList)
{
    InitProps();
}

// For a query entry this is the real object the query is based on, which can be null. Callers
// therefore test the result before using it.
JnObj* JnGenTreeBoxEntry::pobjGetRealObject() const
{
    return m_pObj ? m_pObj : m_pQry ? m_pQry->pobjGetBaseReal() : nullptr;
}

void JnGenTreeBoxEntry::InitProps()
{
    JnObj* pReal = pobjGetRealObject();
    m_fGeneratable = pReal && pReal->fGenObjType();
    // This changes the shared object, not just the entry: outside list mode 1, making an entry
    // clears the object's selection for remote generation.
    if (m_fGeneratable && m_pList && m_pList->iGetListMode() != 1) pReal->SetSelectedforRemoteGen(0);
    m_fNeedsScopedBuild = pReal ? fNeedsScopedBuild(pReal) : 0;
}

// Does its work once. The flag is cleared before the checks, so a further call returns at once and
// keeps the first answers.
void JnGenTreeBoxEntry::FindProps()
{
    if (!m_fPropsPending) return;
    m_fPropsPending = 0;
    if (m_pObj) {
        m_fExtracted = m_pObj->fIsObjectExtracted();
        m_fGeneratable = m_pObj->fGenObjType();
        JnObjType* pType = m_pObj->pkGetObjType();
        // A subject area or entity at the top level can always be expanded, without searching it
        // for children.
        if (!pkGetParent() && (pType == pk_TYPE_SubjectArea || pType == pk_TYPE_Entity))
            SetCanExpand(1);
        else
            SetCanExpand(fHasChildren(m_pObj));
        return;
    }
    RY_ASSERT(m_pQry, return);
    m_fVirtual = m_pQry->fIsVirtual();
    // A base object with children settles the matter; otherwise the query's virtual children
    // decide below.
    if (JnObj* pBase = m_pQry->pobjGetBaseReal()) {
        m_fExtracted = pBase->fIsObjectExtracted();
        m_fGeneratable = pBase->fGenObjType();
        if (fHasChildren(pBase)) {
            SetCanExpand(1);
            return;
        }
    }
    SetCanExpand(m_pList && m_pList->fHasVirtualChildren(m_pQry));
}

// The child search in FindProps can walk much of the model, so it waits for this call.
// LocateBitmap reads the flags it sets and does not fetch them itself.
void JnGenTreeBoxEntry::SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor)
{
    FindProps();
    JnBoxEntry::SetAttr(iVariant, fSelected, pBackground, lTextColor);
}

// Virtual wins over extracted when both flags are set.
void JnGenTreeBoxEntry::LocateBitmap(int, int, int& iColumn, int& iRow)
{
    iColumn = m_fVirtual ? kColumnVirtual : m_fExtracted ? kColumnExtracted : kColumnOther;
    iRow = iGetIconPosi(pobjGetRealObject());
}

// The leading :: reaches the free function of the same name; without it the method would call
// itself. A null object gets row 1.
int JnGenTreeBoxEntry::iGetIconPosi(JnObj* pObj) { return pObj ? ::iGetIconPosi(pObj) : 1; }

// The new mask is not kept here, so it belongs to the caller.
JnBoxEntryMask* JnGenTreeBoxEntry::pkNewBoxEntryMask() { return new JnGenTreeEntryMask(this); }

char* JnGenTreeBoxEntry::pszGetEntryName(char* pszBuffer)
{
    *pszBuffer = '\0';
    // The call graph filter shows full names throughout, since it brings together functions from
    // different scopes under one parent.
    const int fQualified =
        (m_pList && m_pList->iGetTypeFilter() == JnWinGenList::kFilterCallGraph) || fNeedsQualifiedName();
    std::string str;
    if (m_pObj) {
        // An object Order from the library model Base shows as Base/Order.
        if (m_pObj->fIsFromLibrary() && JnAppLocalMdl()) {
            const char* pszModel = JnAppLocalMdl()->GetModelName(m_pObj->iGetGrpMdlId());
            str = std::string(pszModel ? pszModel : "") + "/";
        }
        if (fQualified) {
            char szName[JnObj::kNameBufLen] = "";
            m_pObj->pszName(szName, 0, nullptr);
            str += szName;
        } else {
            str += m_pObj->pszGetName() ? m_pObj->pszGetName() : "";
        }
    } else if (m_pQry) {
        char szName[JnObj::kNameBufLen] = "";
        str = fQualified ? m_pQry->pszGetCompName(szName, 0, 1, 0) : m_pQry->pszGetName(szName);
    }
    fJnSafeCopy(pszBuffer, str.c_str(), kNameLen);
    return pszBuffer;
}

void JnGenTreeBoxEntry::SetDisplayText()
{
    // A list at the top level shows only its name with the library model, cut to 255 characters,
    // and gets no language, path or date.
    if (!pkGetParent() && m_pObj && m_pObj->pkGetObjType() == pk_TYPE_List) {
        char szName[JnObj::kNameBufLen] = "";
        m_pObj->pszName(szName, JN_NAME_LIB_MODEL, nullptr);
        fSetName(std::string(szName).substr(0, kNameLen - 1).c_str());
        return;
    }
    char szName[kNameLen];
    std::string str = pszGetEntryName(szName);
    // The parts are added in a fixed order: name, language in brackets, source path, then file
    // date and time. A query entry gets no language, even if its base object can be generated.
    if (m_pObj && m_pObj->fGenObjType()) {
        JnObjType* pType = m_pObj->pkGetObjType();
        const std::string strLanguage = SysValue(m_pList, m_pObj, pType ? pType->GetImplVerb() : nullptr);
        str += " (" + strLanguage.substr(0, kNameLen - 1) + ")";
    }
    char szPath[RY_MAX_PATH] = "";
    if (m_pList && m_pList->pszGetEntrySourcePath(this, szPath)) {
        str += std::string(" ") + szPath;
        struct stat st {};
        // The path stays in the text even when the dates are switched off or the file cannot be
        // read; only the date part is left out.
        if (GetDefault("Build", "SrcFileDates", 1) && stat(szPath, &st) == 0) {
            RyCTime date(static_cast<int32_t>(st.st_mtime));
            str += std::string(" (") + date.GetShortDate() + " " + date.GetTime(0) + ")";
        }
    }
    fSetName(str.c_str());
}

// The status belongs to the membership between the parent list and the object, so one object can
// show different icons in two lists. 0 means no icon.
int JnGenTreeBoxEntry::iGetStatusIcon()
{
    auto* pParent = static_cast<JnGenTreeBoxEntry*>(pkGetParent());
    JnObj* pList = pParent ? pParent->pobjGetObject() : nullptr;
    if (!m_pList || !m_pObj || !pList || pList->pkGetObjType() != pk_TYPE_List) return 0;
    JnTriple* pMember = m_pList->pkGetMembership(pList, m_pObj);
    if (!pMember) return 0;
    JnObj* pStatus = nullptr;
    // The loop stops at the first visible status that has a target.
    for (JnTriple* p = pMember->pkGetTriples(); p && !pStatus; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_TrpStatusSys && p->fIsVisible(0, nullptr)) pStatus = p->pobjGetTarget();
    if (!pStatus || !pStatus->pszGetName()) return 0;
    static const int kStatusTexts[] = {kTxtModifiedStatus,      kTxtGeneratedStatus,   kTxtFailedGenerationStatus,
                                       kTxtBuiltStatus,         kTxtFailedBuildStatus, kTxtTestingStatus,
                                       kTxtFailedTestingStatus, kTxtCompletedStatus};
    // The position in the table picks the icon, so the order of the texts must follow the icon
    // strip: modified is 59, built is 62 and completed is 66.
    for (int i = 0; i < 8; ++i)
        if (RyStrCmpI(pStatus->pszGetName(), RyResText(kStatusTexts[i])) == 0) return 59 + i;
    return 0;
}

void JnGenTreeBoxEntry::DrawStatusIcon(HDC hDC, JnWinTreeBox* pBox, RECT& rc, HDC hStrip)
{
    if (!hDC || !hStrip || !pBox) return;
    const int iIcon = iGetStatusIcon();
    if (!iIcon) return;
    // The pixels are read directly, so the strip must be painted on a QImage; with any other
    // device nothing is drawn.
    const auto* pStripImage = dynamic_cast<const QImage*>(hStrip->Painter().device());
    if (!pStripImage) return;
    int xMask = 0, yMask = 0, xImage = 0, yImage = 0;
    // Icon 59 has its mask in row 59 and its image in row 59 - 8 = 51.
    pBox->GetBitmapCoOrd(kColumnOther, iIcon, xMask, yMask);
    pBox->GetBitmapCoOrd(kColumnOther, iIcon - kMaskRowsAbove, xImage, yImage);
    // The mask's darkness is the image's opacity, in place of the OR and exclusive OR.
    QImage image = pStripImage->copy(xImage, yImage, 16, 16).convertToFormat(QImage::Format_ARGB32);
    const QImage mask = pStripImage->copy(xMask, yMask, 16, 16).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb c = image.pixel(x, y);
            // A black mask pixel has grey value 0 and gives opacity 255, while a white one gives 0
            // and lets the background through. Only the copy is changed, not the strip.
            image.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), 255 - qGray(mask.pixel(x, y))));
        }
    hDC->Painter().drawImage(QPoint(rc.left, rc.top + 1), image);
}

// ---- questions ----

int JnGenTreeBoxEntry::fCanAutoRun()
{
    // The cheap type test comes first; the language, function type and autorun values follow, and
    // last the list must know a program path.
    JnObj* pReal = pobjGetRealObject();
    if (!pReal || pReal->pkGetObjType() != pk_TYPE_Function) return 0;
    if (!fIsGenPlaceLanguage(SysValue(m_pList, pReal, pk_VERB_FncLanguageSys).c_str(), kGenGroupWindows) ||
        RyStrCmpI(SysValue(m_pList, pReal, pk_VERB_FncTypeSys).c_str(), RyResText(kTxtFunctionTypeExternal)) != 0 ||
        RyStrCmpI(SysValue(m_pList, pReal, pk_VERB_FncAutorunSys).c_str(), RyResText(kTxtYes)) != 0)
        return 0;
    char szPath[RY_MAX_PATH];
    return m_pList && m_pList->pszGetProgramPath(this, szPath) ? 1 : 0;
}

int JnGenTreeBoxEntry::fCanCreateExe()
{
    JnObj* pReal = pobjGetRealObject();
    if (!pReal || pReal->pkGetObjType() != pk_TYPE_Function) return 0;
    if (RyStrCmpI(SysValue(m_pList, pReal, pk_VERB_FncTypeSys).c_str(), RyResText(kTxtFunctionTypeExternal)) != 0)
        return 0;
    // The own languages of the groups whose builds make programs: Windows and C#.
    const std::string strLanguage = SysValue(m_pList, pReal, pk_VERB_FncLanguageSys);
    return fIsGenPlaceLanguage(strLanguage.c_str(), kGenGroupWindows) ||
           fIsGenPlaceLanguage(strLanguage.c_str(), kGenGroupCSharp);
}

int JnGenTreeBoxEntry::fIsTopic()
{
    JnObj* pReal = pobjGetRealObject();
    return pReal && pReal->pkGetObjType() == pk_TYPE_Topic;
}

// Asks for the language only, so internal functions count too, unlike in fCanCreateExe.
int JnGenTreeBoxEntry::fIsJavaFunction()
{
    JnObj* pReal = pobjGetRealObject();
    return pReal && pReal->pkGetObjType() == pk_TYPE_Function &&
           fIsGenPlaceLanguage(SysValue(m_pList, pReal, pk_VERB_FncLanguageSys).c_str(), kGenGroupJava);
}

// Yes for an external RPG function that has a panel or report, directly or through scoped device
// objects. The object is a parameter because pobjGetScopedBuildOwner asks about an object other
// than the entry's own.
int JnGenTreeBoxEntry::fNeedsScopedBuild(JnObj* pObj)
{
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Function) return 0;
    if (!fIsGenRPGLanguage(SysValue(m_pList, pObj, pk_VERB_FncLanguageSys).c_str()) ||
        RyStrCmpI(SysValue(m_pList, pObj, pk_VERB_FncTypeSys).c_str(), RyResText(kTxtFunctionTypeExternal)) != 0)
        return 0;
    if (!m_pList) return 0;
    // The two direct properties are tried first, which often spares the recursive search below.
    if (m_pList->pkGetPropertyTarget(pObj, pk_VERB_FncPanelPnl) ||
        m_pList->pkGetPropertyTarget(pObj, pk_VERB_FncReportRpt))
        return 1;
    std::vector<JnObj*> visited, result;
    return m_pList->iCollectScopedDeviceObjects(pObj, visited, result) > 0;
}

int JnGenTreeBoxEntry::fHasSelectedAncestor(JnContainer<JnBoxEntry>& entries)
{
    for (JnBoxEntry* p = pkGetParent(); p; p = p->pkGetParent()) {
        auto* pEntry = static_cast<JnGenTreeBoxEntry*>(p);
        // A generatable ancestor with loaded children is passed over even if it is selected, so
        // selecting a function does not cover the entries beneath it. The search goes on upwards.
        if (pEntry->rkGetNextLevel().iGetLength() && pEntry->fIsGeneratable()) continue;
        for (JnBoxEntry* q : entries)
            if (q == p) return 1;
    }
    return 0;
}

// Looks only at children already loaded one level down, not at ones the entry could still get by
// expanding.
int JnGenTreeBoxEntry::fHasChildFor(JnObj* pObj)
{
    for (JnBoxEntry* p : rkGetNextLevel())
        if (static_cast<JnGenTreeBoxEntry*>(p)->pobjGetObject() == pObj) return 1;
    return 0;
}

// Top-level entries are always qualified. Below that, a panel scoped to function F shows its plain
// name under F but its full name under a list. An object without a scope needs none.
int JnGenTreeBoxEntry::fNeedsQualifiedName()
{
    auto* pParent = static_cast<JnGenTreeBoxEntry*>(pkGetParent());
    if (!pParent) return 1;
    JnObj* pScope = nullptr;
    if (m_pObj)
        pScope = m_pObj->pobjGetScope();
    else if (m_pQry && m_pQry->pkGetScope())
        pScope = m_pQry->pkGetScope()->pobjGetBaseReal();
    return pScope && pScope != pParent->pobjGetRealObject();
}

int JnGenTreeBoxEntry::fHasChildren(JnObj* pObj)
{
    if (!m_pList || !pObj) return 0;
    JnWinGenList& list = *m_pList;
    JnObjType* pType = pObj->pkGetObjType();
    const int iFilter = list.iGetTypeFilter();
    // A call found here settles the answer; with none, the ordinary tests below still run.
    if (iFilter == JnWinGenList::kFilterCallGraph) {
        std::vector<JnObj*> visited, called;
        if (pType == pk_TYPE_Package)
            list.iCollectCalled(pObj, visited, called, pk_VERB_PkgImportsPkg, 0, 0);
        else
            for (JnVerb* pVerb : {pk_VERB_FncCallsFnc, pk_VERB_FncMetaCallsFnc, pk_VERB_FncGeneratedCallFnc}) {
                // The visited list is new for each verb, so an object already reached through one
                // kind of call does not block the search along the next.
                std::vector<JnObj*> fresh;
                list.iCollectCalled(pObj, fresh, called, pVerb, 0, 0);
            }
        if (!called.empty()) return 1;
    }
    // Under this filter references alone decide, and scoped objects are not looked at.
    if (iFilter == JnWinGenList::kFilterTopicReferences) {
        std::vector<JnObj*> visited, referenced;
        return list.iCollectCalled(pObj, visited, referenced, pk_VERB_TpcReferencesTpc, 0, 0) > 0;
    }
    if (pType == pk_TYPE_Package) {
        // A COM wrapper package is judged by its imports, other packages by their subpackages and
        // generatable content.
        if (list.fIsCOMWrapperPackage(pObj)) {
            std::vector<JnObj*> visited, imported;
            return list.iCollectCalled(pObj, visited, imported, pk_VERB_PkgImportsPkg, 0, 0) > 0;
        }
        return list.fHasSubPackage(pObj) || list.fHasGeneratableContent(pObj);
    }
    if (pType == pk_TYPE_List || pType == pk_TYPE_SubjectArea) {
        // A list that contains itself through others would expand without end, so it is shown as
        // having no children.
        if (list.fIsOnContainmentCycle(pObj)) return 0;
        for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
            if (list.fIsShownMember(p)) return 1;
        return 0;
    }
    // A scoped object hidden by the filters still counts if something shown lies beneath it, since
    // otherwise that could not be reached.
    for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* pScoped = p->pkGetObj();
        if (pScoped && pScoped->fIsStored() && pScoped->pobjGetScope() == pObj &&
            (list.fPassesFilters(pScoped, 0) || list.fHasShownDescendant(pScoped)))
            return 1;
    }
    // With no real child found, the query store is asked for virtual ones.
    JnQrySto* pStore = list.pkGetQueryStore();
    RY_ASSERT(pStore, return 0);
    JnQryObj* pQry = pStore->pkQueryReal(pObj);
    return pQry && list.fHasVirtualChildren(pQry);
}

// Null means either that the entry is already real or that the object could not be made; the entry
// is unchanged in both cases. On success the query pointer is only let go, not deleted.
JnObj* JnGenTreeBoxEntry::pobjMakeReal()
{
    if (!m_pQry) return nullptr;
    JnObj* pObj = m_pQry->pobjMakeReal(nullptr);
    if (!pObj) return nullptr;
    m_pObj = pObj;
    m_pQry = nullptr;
    m_fVirtual = 0;
    return pObj;
}

// Looks exactly two scopes up: for an object inside a panel that belongs to function F, it gives F
// if F needs a scoped build. A query entry gives null.
JnObj* JnGenTreeBoxEntry::pobjGetScopedBuildOwner()
{
    JnObj* pScope = m_pObj ? m_pObj->pobjGetScope() : nullptr;
    JnObj* pOuter = pScope ? pScope->pobjGetScope() : nullptr;
    return pOuter && fNeedsScopedBuild(pOuter) ? pOuter : nullptr;
}

// Groups entries by type identifier and sorts by name within a type. An entry without a type uses
// "ZZZ", which puts it after the usual identifiers; two such entries compare by name.
int CompareGenEntries(void* p1, void* p2)
{
    auto* pEntry1 = static_cast<JnGenTreeBoxEntry*>(p1);
    auto* pEntry2 = static_cast<JnGenTreeBoxEntry*>(p2);
    JnObj* pObj1 = pEntry1->pobjGetRealObject();
    JnObj* pObj2 = pEntry2->pobjGetRealObject();
    JnObjType* pType1 = pObj1 ? pObj1->pkGetObjType() : nullptr;
    JnObjType* pType2 = pObj2 ? pObj2->pkGetObjType() : nullptr;
    if (pType1 == pType2) {
        char sz1[kNameLen], sz2[kNameLen];
        return RyStrCmpI(pEntry1->pszGetEntryName(sz1), pEntry2->pszGetEntryName(sz2));
    }
    return RyStrCmpI(pType1 ? pType1->IDName() : "ZZZ", pType2 ? pType2->IDName() : "ZZZ");
}

// ---- masks ----

JnGenTreeEntryMask::JnGenTreeEntryMask(JnGenTreeBoxEntry* pEntry)
    : m_strText(pEntry->pszGetName()), m_iLevel(pEntry->iIndent()), m_pObj(pEntry->pobjGetObject()),
      m_pQry(pEntry->pkGetQueryObject())
{
    iIndent() = m_iLevel;
    // Copies the loaded subtree recursively, down to the last level present at this moment.
    for (JnBoxEntry* p : pEntry->rkGetNextLevel()) AddChild(new JnGenTreeEntryMask(static_cast<JnGenTreeBoxEntry*>(p)));
}

// The level must agree first. The object pointers are only compared, not followed, and the text is
// the fallback, which can still find an entry whose query object has since been made real.
int JnGenTreeEntryMask::fMatch(JnBoxEntry* pBoxEntry)
{
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(pBoxEntry);
    if (!pEntry || pEntry->iIndent() != m_iLevel) return 0;
    if (pEntry->pobjGetObject() == m_pObj && pEntry->pkGetQueryObject() == m_pQry) return 1;
    return m_strText == pEntry->pszGetName();
}

namespace {
JnObj* EntryObject(JnGenTreeBoxEntry* pEntry) { return pEntry->pobjGetObject(); }

// Null for a top-level entry and for a parent that stands for a query object.
JnObj* ParentObject(JnGenTreeBoxEntry* pEntry)
{
    JnBoxEntry* pParent = pEntry->pkGetParent();
    return pParent ? static_cast<JnGenTreeBoxEntry*>(pParent)->pobjGetObject() : nullptr;
}

int CompilesSelectedOnly(JnGenTreeBoxEntry* pEntry)
{
    JnWinGenList* pList = pEntry->pkGetList();
    return pList && pList->iGetOperation() == JnWinGenList::kOpCompileSelectedOnly;
}

// The build events of the base read their entries through these from the start.
constexpr JnBuildEntryCalls kBuildEntryCalls = {
    .pfnObject = &EntryObject,
    .pfnParentObject = &ParentObject,
    .pfnCompilesSelectedOnly = &CompilesSelectedOnly,
};
// The initializer runs as part of program start-up, and the table is a constant, so its address
// stays valid afterwards. The variable keeps what the install call returned.
const JnBuildEntryCalls* const g_pWithoutEntries = InstallBuildEntryCalls(&kBuildEntryCalls);
} // namespace
