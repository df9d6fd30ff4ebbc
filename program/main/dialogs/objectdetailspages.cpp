// The object details sheet's pages.
#include "program/main/dialogs/objectdetailspages.h"

#include "program/main/dialogs/objdetailspicture.h"
#include "program/main/dialogs/objectdetailspropertysheet.h"
#include "program/main/jnstructlp.h"
#include "program/main/jnwininfodlg.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/main/users/jnwinuserdlg.h"

#include "platform/oleaut/oape.h"
#include "platform/oleaut/oaregstore.h"
#include "platform/rygui/ryconvbmp.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryimpctl.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jnliteral.h"
#include "repository/genobj/jngenobj.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnsort.h"
#include "repository/object/jncanedittrans.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryentvwcache.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnvalidate.h"
#include "resources/ids/lists.h"
#include "resources/ids/objdetails.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/objdetails.h"
#include "resources/ids/variables.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/utils/stock.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Shows and edits one object on a set of property pages: its name and pictures, information lines,
// owner and permissions, texts, a field's values and a function's parameters. A page fills its
// controls in Init, and its OnSetActive refreshes contents or locks what may not be changed now.
// Edits on the Name, Security and text pages wait in controls and change flags until Save, which
// returns 0 when it does not take the input. Deleting the object, and creating or deleting a
// field's value, act on the model at once. The rows of the Values grid and the m_values list share
// one order, and row numbers are used as list positions.
constexpr int kNameMax = 255;
constexpr int kInfoGrid = 10;

// The three pairs of type facts, the expiry label, its picker and "Remove Expiry Date".
constexpr int kTypeDependent[] = {kCtlDetailsFact1Label,
                                  kCtlDetailsFact1,
                                  kCtlDetailsFact2Label,
                                  kCtlDetailsFact2,
                                  kCtlDetailsFact3Label,
                                  kCtlDetailsFact3,
                                  20411,
                                  kCtlDetailsExpiry,
                                  kCtlDetailsNoExpiry};
// Red and blue are equal in magenta, so the number is the same in COLORREF's blue-green-red order
// as in red-green-blue order.
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr const char* kPictureFilter = "Icon Files (*.ico)|*.ico|Bitmap Files (*.bmp *.dib)|*.bmp;*.dib |Meta Files "
                                       "(*.wmf)|*.wmf|Enhanced Meta Files (*.emf)|*.emf|All Files (*.*)|*.*||";

// Every open editor showing an object refreshes, and the palettes are drawn again.
void RefreshEditors()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return;
    // The loop runs over a copy of the window list, so a window that opens or closes while
    // handling the refresh does not disturb the iteration.
    for (JnWinMDIChild* pChild : std::vector<JnWinMDIChild*>(pFrame->rkGetChildWindows())) {
        if (pChild->fIsClosed() || !pChild->pkGetObject()) continue;
        MenuCommandEvt refresh(kCmdRefresh, 0);
        pChild->Dispatch(refresh);
    }
    pFrame->RePaintDiag(0);
}

void Beep() { RyGetModalService()->Beep(); }

// An object made in this model is whole here, as an extracted one.
int fIsExtracted(JnObj* pObj) { return pObj->fIsNewObject() || pObj->fIsObjectExtracted(); }

// The filter text's "description|pattern|" pairs; blanks around a pattern are not part of it.
std::vector<std::pair<std::string, std::string>> FilterPairs(const char* pszFilter)
{
    std::vector<std::string> parts;
    std::string strPart;
    // A part is finished only by a bar, so text after the last bar is dropped. kPictureFilter
    // gives ten parts for its five pairs, and its closing double bar adds an empty eleventh.
    for (const char* p = pszFilter; *p; ++p) {
        if (*p != '|') {
            strPart += *p;
            continue;
        }
        parts.push_back(strPart);
        strPart.clear();
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // Parts are taken two at a time and one left over is ignored. With the eleven parts of
    // kPictureFilter the loop stops at i = 10, and the test for an empty description ends a list
    // that has more text after its double bar.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;
        std::string strPattern = parts[i + 1];
        while (!strPattern.empty() && strPattern.back() == ' ') strPattern.pop_back();
        pairs.emplace_back(parts[i], strPattern);
    }
    return pairs;
}

// The record name of the base real object at the end of the object's triple of the verb.
const char* pszTargetName(JnObj* pObj, JnVerb* pVerb)
{
    // A null verb, a missing triple and a target without a real object all end in null, which
    // ShowTypeFacts shows as the "undefined" text.
    if (!pObj || !pVerb) return nullptr;
    JnGenObj gen(pObj, nullptr, 0);
    JnQryObj* pTarget = gen.pkGetPropertyTarget(pVerb);
    JnObj* pBase = pTarget ? pTarget->pobjGetBaseReal() : nullptr;
    return pBase ? pBase->pszGetName() : nullptr;
}

// The name of the diagram type that the layout's first field names; null without one.
const char* pszDiagramTypeName(JnObj* pObj)
{
    constexpr int kLayoutHead = 290;
    JnLargeProperty* pLayout = pObj->pkFindLargeProperty(LP_DIAGRAM, 1);
    if (!pLayout || !JnAppMetaData() || pLayout->iGetLength() == 0) return nullptr;
    JnFileDesc file;
    unsigned char abHead[kLayoutHead] = {};
    // The read asks for the whole head, though only its first four bytes are used: a little-endian
    // 32-bit number that selects the diagram type.
    if (!pLayout->fOpen(file, IO_READ) || !file.fRead(abHead, kLayoutHead)) return nullptr;
    JnDiagramType* pType = GetDiagramType(RyGetLE32s(abHead));
    return pType ? pType->pszGetName() : nullptr;
}

// "<short date> <time without seconds>".
std::string FlagTime(LONG lSeconds)
{
    RyCTime time(lSeconds);
    return std::string(time.GetShortDate()) + " " + time.GetTime(0);
}

// 0 Sunday to 6 Saturday.
int iWeekday(int iYear, int iMonth, int iDay)
{
    // January and February count as the end of the year before, so that a leap day falls last; the
    // table holds the shift of each month. For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1
    // = 2518, and 2518 % 7 = 5, a Friday. The month has to be 1 to 12, which SaveExpiry checks
    // before it calls.
    static const int aiShift[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (iMonth < 3) iYear -= 1;
    return (iYear + iYear / 4 - iYear / 100 + iYear / 400 + aiShift[(iMonth - 1) % 12] + iDay) % 7;
}

std::unique_ptr<Bitmap> Fitted(const Bitmap* pPicture, int iSize, COLORREF lBack)
{
    return RyConvertGDItoBMP(pPicture, PICTYPE_BITMAP, iSize, iSize, lBack, kMagenta);
}

// The component's toolbox bitmap from the chosen file: the id named by its class's
// "ToolboxBitmap32" (else "ToolboxBitmap") value after the comma.
std::unique_ptr<Bitmap> ToolboxBitmap(JnObj* pObj, const char* pszPath)
{
    std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pObj));
    auto* pComponent = dynamic_cast<RyComponent*>(pWrapper.get());
    if (!pComponent) return nullptr;
    const std::string strHex = pComponent->get_UUID().c_str();
    // The registry key needs the 32 hex digits split 8-4-4-4-12 inside braces:
    // 00112233445566778899AABBCCDDEEFF becomes {00112233-4455-6677-8899-AABBCCDDEEFF}. An id of
    // another length gives no picture.
    if (strHex.size() != 32) return nullptr;
    const std::string strKey = "CLSID\\{" + strHex.substr(0, 8) + "-" + strHex.substr(8, 4) + "-" +
                               strHex.substr(12, 4) + "-" + strHex.substr(16, 4) + "-" + strHex.substr(20) + "}";
    RyTypeLibStore& store = RyProgramTypeLibStore();
    HKEY hKey = nullptr;
    if (store.RegOpenKeyEx(HKEY_CLASSES_ROOT, strKey.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return nullptr;
    char szValue[256] = "";
    LONG cb = sizeof szValue;
    if (store.RegQueryValue(hKey, "ToolboxBitmap32", szValue, &cb) != ERROR_SUCCESS) {
        // The query takes the buffer size in cb and returns the value's length there, so the size
        // has to be set again before the second try.
        cb = sizeof szValue;
        if (store.RegQueryValue(hKey, "ToolboxBitmap", szValue, &cb) != ERROR_SUCCESS) *szValue = '\0';
    }
    store.RegCloseKey(hKey);
    const char* pComma = std::strchr(szValue, ',');
    if (!pComma) return nullptr;
    // The value has the form "path,id". Its path is ignored, because the bitmap is taken from the
    // file the user chose; "ctl.ocx,101" yields just 101. atoi gives 0 for text that is no number,
    // and an id outside 1 to 65535 does not fit a resource id, so both mean no picture.
    const int iId = std::atoi(pComma + 1);
    std::vector<uint8_t> bmp;
    if (iId <= 0 || iId > 0xFFFF || !RyPeLoadBitmap(pszPath, static_cast<WORD>(iId), bmp)) return nullptr;
    return RyBitmapFromFileImage(bmp.data(), bmp.size());
}

// The picture a chosen file gives the object, at its own size: an image file; else a
// package's first icon; else a component's toolbox bitmap. fReadable is 0 when the file
// cannot be read at all.
std::unique_ptr<Bitmap> PictureFromFile(JnObj* pObj, const char* pszPath, int& fReadable, int& fToolbox)
{
    fReadable = 0;
    fToolbox = 0;
    std::unique_ptr<std::vector<uint8_t>> pBytes;
    int iSize = 0;
    if (!pszPath || !*pszPath || LoadFileIntoStream(pszPath, pBytes, &iSize) != S_OK || !pBytes) return nullptr;
    // From here on a null result means that the file was read but gives no picture for this
    // object; before this point it means that the file could not be read.
    fReadable = 1;
    // The image formats are tried first whatever the object's type, so a plain icon or bitmap
    // chosen for a package or component is used as it is, without a look into resources.
    if (auto pPicture = RyBitmapFromFileImage(pBytes->data(), pBytes->size())) return pPicture;
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    if (pType && pType == pk_TYPE_Package) {
        std::vector<uint8_t> ico;
        if (!RyPeExtractIcon(pszPath, 0, ico)) return nullptr;
        return RyBitmapFromFileImage(ico.data(), ico.size());
    }
    if (pType && pType == pk_TYPE_Component) {
        // Set before the lookup, so it tells which way was taken even when no bitmap is found.
        // SavePicture stores such a picture at 16 pixels instead of 32.
        fToolbox = 1;
        return ToolboxBitmap(pObj, pszPath);
    }
    return nullptr;
}
} // namespace

// This function and the ones down to RefreshObjectEditors make the helpers above, which are local
// to this source, available to other dialogs through objdetailspicture.h.
std::vector<std::pair<std::string, std::string>> ObjectPictureFilters() { return FilterPairs(kPictureFilter); }

std::unique_ptr<Bitmap> FitObjectPicture(const Bitmap* pPicture, int iSize, COLORREF lBack)
{
    return Fitted(pPicture, iSize, lBack);
}

std::unique_ptr<Bitmap> ObjectPictureFromFile(JnObj* pObj, const char* pszPath, int& fReadable, int& fToolbox)
{
    return PictureFromFile(pObj, pszPath, fReadable, fToolbox);
}

int iDayOfWeek(int iYear, int iMonth, int iDay) { return iWeekday(iYear, iMonth, iDay); }

void RefreshObjectEditors() { RefreshEditors(); }

ObjectDetailsPage::ObjectDetailsPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj, int iDialog)
    : RyWinPropertyPage(pSheet, iDialog, 0, 0, 0), m_pObj(pObj), m_pSheet(pSheet)
{
}

// ---- Name ----

ObjectDetailsNamePage::ObjectDetailsNamePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsName)
{
}

ObjectDetailsNamePage::~ObjectDetailsNamePage() = default;

void ObjectDetailsNamePage::Init()
{
    // Everything that depends on the type starts hidden, and ShowTypeFacts and ShowExpiry bring
    // back what applies to this object. The hiding therefore has to come before those calls.
    for (int iId : kTypeDependent) Control(this, iId).Hide();
    if (!m_pObj) return;
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
    SingleLineEdit name(this, kCtlDetailsName);
    // An object may take its name from a qualifier object. The edit then shows the qualifier's
    // name, and EnableControls makes it read-only, since a rename here would have to change the
    // other object.
    JnObj* pQualifier = m_pObj->fHasQualifierAsName() ? m_pObj->pobjGetQualifierAsName() : nullptr;
    if (pQualifier) {
        char sz[JnObj::kNameBufLen] = "";
        pQualifier->pszName(sz, 0, nullptr);
        name.SetText(sz);
    } else {
        name.SetText(m_pObj->pszGetName());
    }
    SingleLineEdit fullName(this, kCtlDetailsFullName);
    char szFull[JnObj::kNameBufLen] = "";
    fullName.SetText(m_pObj->pszGetFullName(szFull));
    fullName.SetReadOnly(1);
    SingleLineEdit original(this, kCtlDetailsOriginalName);
    if (m_pObj->fHasRealLP(LP_ORIGINALNAME)) {
        ControlText text(original);
        m_pObj->LoadToCtrl(LP_ORIGINALNAME, &text, 0);
        original.Show();
        Control(this, 20311).Show();
    } else {
        original.Hide();
        Control(this, 20311).Hide();
    }
    ShowTypeFacts();
    ShowExpiry();
    ShowFlag();
    // Cleared after ShowFlag has set the check box, so that filling the page does not count as a
    // change by the user. The picture flags below are cleared after ShowPictures in the same way.
    m_fFlagChanged = 0;
    ShowPictures();
    Control deletePicture(this, kCtlDetailsDeletePicture);
    if (m_pObj->fHasRealLP(LP_PICTURE))
        deletePicture.Enable();
    else
        deletePicture.Disable();
    // This comes after the Delete button was set by the presence of a picture, and it has to win:
    // without the extracted object neither picture button may be used.
    if (!fIsExtracted(m_pObj)) {
        Control(this, kCtlDetailsChangePicture).Disable();
        deletePicture.Disable();
    }
    m_fPictureChanged = 0;
    m_fPictureDeleted = 0;
    if (m_pObj->fCanEdit(0, 1)) {
        name.SetFocus();
        name.SelectAll();
    }
}

void ObjectDetailsNamePage::ShowTypeFacts()
{
    JnObjType* pType = m_pObj->pkGetObjType();
    if (!pType) return;
    auto is = [pType](JnObjType* pKnown) { return pKnown && pType == pKnown; };
    const char* pszUndefined = RyResText(kTxtDetailsUndefined);
    auto fact = [&](int iLabel, int iValue, int iLabelText, const char* pszValue) {
        FixedText label(this, iLabel);
        label.SetText(RyResText(iLabelText));
        label.Show();
        FixedText value(this, iValue);
        // A null or empty value is replaced here, so the callers can pass on whatever they found.
        value.SetText(pszValue && *pszValue ? pszValue : pszUndefined);
        value.Show();
    };
    if (is(pk_TYPE_Field)) {
        fact(kCtlDetailsFact1Label, kCtlDetailsFact1, kTxtDetailsTypeFact, pszTargetName(m_pObj, pk_VERB_FldTypeSys));
        JnGenFld field(m_pObj, nullptr, 0, 0);
        const int iLength = field.iGetLength();
        // A length of 0 becomes an empty string on purpose, so that the fact reads as undefined
        // and not as "0".
        const std::string strLength = iLength ? std::to_string(iLength) : std::string();
        fact(kCtlDetailsFact2Label, kCtlDetailsFact2, kTxtDetailsLengthFact, strLength.c_str());
    } else if (is(pk_TYPE_Function)) {
        fact(kCtlDetailsFact1Label, kCtlDetailsFact1, kTxtDetailsTypeFact, pszTargetName(m_pObj, pk_VERB_FncTypeSys));
        fact(kCtlDetailsFact2Label, kCtlDetailsFact2, kTxtDetailsLanguageFact,
             pszTargetName(m_pObj, pk_VERB_FncLanguageSys));
    } else if (is(pk_TYPE_Diagram)) {
        fact(kCtlDetailsFact1Label, kCtlDetailsFact1, kTxtDetailsTypeFact, pszDiagramTypeName(m_pObj));
    } else if (is(pk_TYPE_Topic)) {
        fact(kCtlDetailsFact1Label, kCtlDetailsFact1, kTxtDetailsLanguageFact,
             pszTargetName(m_pObj, pk_VERB_TpcLanguageSys));
    } else if (is(pk_TYPE_CodeLibrary)) {
        fact(kCtlDetailsFact1Label, kCtlDetailsFact1, kTxtDetailsNetTypeFact,
             pszTargetName(m_pObj, pk_VERB_CdlNETTypeSys));
        fact(kCtlDetailsFact2Label, kCtlDetailsFact2, kTxtDetailsLanguageFact,
             pszTargetName(m_pObj, pk_VERB_CdlLanguageSys));
        fact(kCtlDetailsFact3Label, kCtlDetailsFact3, kTxtDetailsFileNameFact,
             pszTargetName(m_pObj, pk_VERB_CdlFileNme));
    }
}

void ObjectDetailsNamePage::ShowExpiry()
{
    // Year 0 can't equal a picked year, which SaveExpiry accepts from 1601 on, so a zeroed block
    // stands for "nothing stored" and the first date chosen is written.
    std::memset(m_abExpiry, 0, sizeof m_abExpiry);
    if (!pk_TYPE_List || m_pObj->pkGetObjType() != pk_TYPE_List) return;
    Control(this, 20411).Show();
    DateEdit expiry(this, kCtlDetailsExpiry);
    expiry.Show();
    CheckBox noExpiry(this, kCtlDetailsNoExpiry);
    noExpiry.Show();
    JnLargeProperty* pProp = m_pObj->pkFindLargeProperty(LP_EXPIRYDATE, 1);
    // The block belongs to the caller, so the array pointer frees it on leaving the function; the
    // page keeps its own copy in m_abExpiry.
    std::unique_ptr<unsigned char[]> pBlock(pProp ? static_cast<unsigned char*>(pProp->pGetDataBlock()) : nullptr);
    if (pBlock) {
        std::memcpy(m_abExpiry, pBlock.get(), sizeof m_abExpiry);
        // The block holds 16-bit little-endian numbers in the order of a Windows SYSTEMTIME: year
        // at offset 0, month at 2, weekday at 4 and day at 6. The weekday is skipped, as it
        // follows from the date.
        expiry.SetDate(RyGetLE16(m_abExpiry), RyGetLE16(m_abExpiry + 2), RyGetLE16(m_abExpiry + 6));
        noExpiry.SetChecked(0);
    } else {
        noExpiry.SetChecked(1);
    }
}

void ObjectDetailsNamePage::SaveExpiry()
{
    if (!pk_TYPE_List || m_pObj->pkGetObjType() != pk_TYPE_List) return;
    JnLargeProperty* pOwn = m_pObj->pkFindLargeProperty(LP_EXPIRYDATE, 1);
    // "No expiry" is stored as the absence of the property, not as an empty date, which is how
    // ShowExpiry recognizes it when the page is opened again.
    if (CheckBox(this, kCtlDetailsNoExpiry).isChecked()) {
        if (pOwn) pOwn->SetDeleted();
        std::memset(m_abExpiry, 0, sizeof m_abExpiry);
        return;
    }
    int iYear = 0, iMonth = 0, iDay = 0;
    DateEdit(this, kCtlDetailsExpiry).GetDate(iYear, iMonth, iDay);
    // A date outside these ranges is treated like no date. The check also keeps the month within
    // the table that iWeekday uses.
    if (iYear < 1601 || iYear > 9999 || iMonth < 1 || iMonth > 12 || iDay < 1 || iDay > 31) {
        if (pOwn) pOwn->SetDeleted();
        return;
    }
    // The picker holds a day: the same day as shown keeps the stored date and time.
    if (pOwn && RyGetLE16(m_abExpiry) == iYear && RyGetLE16(m_abExpiry + 2) == iMonth &&
        RyGetLE16(m_abExpiry + 6) == iDay)
        return;
    // The bytes from offset 8 on stay zero, so a newly picked day is stored with the time
    // midnight. 1 March 2024, a Friday, begins E8 07 03 00 05 00 01 00.
    unsigned char abDate[16] = {};
    RyPutLE16(abDate, static_cast<uint16_t>(iYear));
    RyPutLE16(abDate + 2, static_cast<uint16_t>(iMonth));
    RyPutLE16(abDate + 4, static_cast<uint16_t>(iWeekday(iYear, iMonth, iDay)));
    RyPutLE16(abDate + 6, static_cast<uint16_t>(iDay));
    JnLargeProperty* pProp = pOwn ? pOwn : m_pObj->pkGetLargeProperty(LP_EXPIRYDATE);
    // The page's copy follows only when the block was taken, so the next Save compares the picker
    // with what is really stored.
    if (pProp && pProp->fSetDataBlock(abDate)) std::memcpy(m_abExpiry, abDate, sizeof m_abExpiry);
}

void ObjectDetailsNamePage::ShowFlag()
{
    FixedText user(this, kCtlDetailsFlagUser);
    FixedText time(this, kCtlDetailsFlagTime);
    CheckBox flagged(this, kCtlDetailsFlagged);
    if (JnObjLock* pLock = GetObjLock(m_pObj->surGetSurrogate())) {
        user.SetText(pLock->pszGetUserName());
        time.SetText(FlagTime(pLock->lGetTimePosted()).c_str());
        // Remembered for EnableControls, which lets only this user or an administrator clear the
        // check box.
        m_surFlagUser = pLock->surGetUserId();
        flagged.SetChecked(1);
    } else {
        user.SetText(" ");
        time.SetText(" ");
        m_surFlagUser = 0;
        flagged.SetChecked(0);
    }
}

void ObjectDetailsNamePage::SaveFlag()
{
    if (!m_fFlagChanged) return;
    // Flags are exchanged through the group model, so without its window nothing is sent.
    JnWinGrpMdlWin* pWin = pk_APP && pk_APP->pkGrpMdlWin ? JnWinGrpMdlWin::pkCurrent() : nullptr;
    JnGrpMdl* pGrpMdl = pWin ? pWin->pkGetGrpMdl() : nullptr;
    if (!pGrpMdl) return;
    JnContainer<JnObj> objects;
    objects.AddToTail(m_pObj);
    if (CheckBox(this, kCtlDetailsFlagged).isChecked()) {
        // The check box is a request that the group model has to grant. Once it does, ShowFlag
        // replaces the user and time that Pressed had filled in by those of the actual flag, and
        // fSetObjLocks follows with 1 to set; the other branch does the same with 0 to release.
        if (pGrpMdl->fRqstObjLock(m_pObj)) {
            ShowFlag();
            pGrpMdl->fSetObjLocks(&objects, 1);
        }
    } else if (pGrpMdl->fRlsObjLock(m_pObj)) {
        ShowFlag();
        pGrpMdl->fSetObjLocks(&objects, 0);
    }
    m_fFlagChanged = 0;
}

void ObjectDetailsNamePage::ShowPictures()
{
    const COLORREF lFace = GetSysColor(COLOR_BTNFACE);
    RyString strName;
    // Both sizes come from the same source: if the object gives a picture at 16 pixels, the large
    // one is loaded from it too, otherwise both are fitted from the bitmap that GetDisplayBmp
    // returns.
    std::unique_ptr<Bitmap> pSmall(m_pObj->LoadPicture(strName, 16, 16, lFace, 0));
    std::unique_ptr<Bitmap> pLarge;
    if (pSmall) {
        // Kept so that the file dialog in ChangePicture starts at the present picture's file.
        m_strPictureFile = strName;
        pLarge.reset(m_pObj->LoadPicture(strName, 32, 32, lFace, 0));
    } else {
        HBITMAP hType = GetDisplayBmp(m_pObj, 0);
        pSmall = Fitted(hType, 16, lFace);
        pLarge = Fitted(hType, 32, lFace);
    }
    FixedIcon(this, kCtlDetailsPicture16).SetBitmap(pSmall.get());
    FixedIcon(this, kCtlDetailsPicture32).SetBitmap(pLarge.get());
}

// Only previews the file: both icons change, the model does not. It returns 0 and leaves the icons
// alone when the file gives no picture, and ChangePicture then keeps its former state.
int ObjectDetailsNamePage::LoadChosenPicture(const char* pszPath)
{
    int fReadable = 0, fToolbox = 0;
    std::unique_ptr<Bitmap> pPicture = PictureFromFile(m_pObj, pszPath, fReadable, fToolbox);
    if (!pPicture || pPicture->isNull()) return 0;
    const COLORREF lFace = GetSysColor(COLOR_BTNFACE);
    FixedIcon(this, kCtlDetailsPicture16).SetBitmap(Fitted(pPicture.get(), 16, lFace).get());
    FixedIcon(this, kCtlDetailsPicture32).SetBitmap(Fitted(pPicture.get(), 32, lFace).get());
    return 1;
}

void ObjectDetailsNamePage::ChangePicture()
{
    RyFileRequest request;
    request.pParent = this;
    request.filters = FilterPairs(kPictureFilter);
    request.strDefaultExt = "ico";
    request.fMustExist = 1;
    request.strInitialFile = m_strPictureFile.c_str();
    std::string strPath;
    if (!RyGetModalService()->FileDialog(request, strPath)) return;
    // A file that gives no picture changes nothing, the name kept included.
    if (LoadChosenPicture(strPath.c_str())) {
        m_strPictureFile = strPath.c_str();
        m_fPictureChanged = 1;
        m_fPictureDeleted = 0;
        SetModified(1);
    }
    Control(this, kCtlDetailsDeletePicture).Enable();
}

void ObjectDetailsNamePage::DeletePicture()
{
    // Only marked: the model's picture goes on Save, so Cancel keeps it.
    const COLORREF lFace = GetSysColor(COLOR_BTNFACE);
    HBITMAP hType = GetDisplayBmp(m_pObj, 1);
    FixedIcon(this, kCtlDetailsPicture16).SetBitmap(Fitted(hType, 16, lFace).get());
    FixedIcon(this, kCtlDetailsPicture32).SetBitmap(Fitted(hType, 32, lFace).get());
    Control(this, kCtlDetailsDeletePicture).Disable();
    // Change and delete exclude each other, and the later choice wins. SavePicture acts on one of
    // the two flags per call.
    m_fPictureDeleted = 1;
    m_fPictureChanged = 0;
    SetModified(1);
}

int ObjectDetailsNamePage::SavePicture()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (m_fPictureChanged) {
        // The file is read again here, since the preview kept no bitmap. It therefore has to exist
        // until Save; if it has gone or gives no picture now, 0 is returned and the change stays
        // pending.
        int fReadable = 0, fToolbox = 0;
        std::unique_ptr<Bitmap> pPicture = PictureFromFile(m_pObj, m_strPictureFile.c_str(), fReadable, fToolbox);
        if (!fReadable || !pPicture || pPicture->isNull()) return 0;
        const int iSize = fToolbox ? 16 : 32;
        // The previews are drawn on the button colour, but the stored picture is drawn on magenta,
        // so its clear parts can still be told apart and be filled with another background later.
        std::unique_ptr<Bitmap> pStored =
            RyConvertGDItoBMP(pPicture.get(), PICTYPE_BITMAP, iSize, iSize, kMagenta, kMagenta);
        SaveObjBmp(m_pObj, pStored.get(), m_strPictureFile);
        if (pFrame) pFrame->RePaintDiag(0);
        m_fPictureChanged = 0;
    } else if (m_fPictureDeleted) {
        // The table's entry is the own picture's while it is there.
        DeleteObjBmpTableEntry(m_pObj);
        if (JnLargeProperty* pOwn = m_pObj->pkFindLargeProperty(LP_PICTURE, 1)) pOwn->SetDeleted();
        if (pFrame) pFrame->RePaintDiag(0);
        m_fPictureDeleted = 0;
    }
    return 1;
}

void ObjectDetailsNamePage::DeleteObject()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pFrame || !pMdl) return;
    JnDeleteBucket bucket;
    // When the delete does not go through, the sheet stays open with the object unchanged on the
    // page. After a delete the editors are refreshed and the sheet ends, because m_pObj is no
    // longer an object to show.
    if (!pMdl->bDeleteObjects(*m_pObj, bucket, pFrame)) return;
    RefreshEditors();
    m_pSheet->EndDlg(0);
}

int ObjectDetailsNamePage::OnSetActive()
{
    RyWinPropertyPage::OnSetActive();
    EnableControls();
    return 1;
}

void ObjectDetailsNamePage::EnableControls()
{
    if (!m_pObj) return;
    const int fEditable = m_pObj->fCanEdit(0, 1);
    // The name needs just the right to edit, while the other changes also need the object to be
    // extracted or new. A page can therefore have an open name edit and locked picture buttons.
    const int fLocked = !(fEditable && fIsExtracted(m_pObj));
    SingleLineEdit name(this, kCtlDetailsName);
    const int fQualifier = m_pObj->fHasQualifierAsName() && m_pObj->pobjGetQualifierAsName();
    name.SetReadOnly(!fEditable || fQualifier);
    if (fLocked) {
        for (int iId : {kCtlDetailsExpiry, kCtlDetailsNoExpiry, kCtlDetailsChangePicture, kCtlDetailsDeletePicture,
                        kCtlDetailsDeleteObject})
            Control(this, iId).Disable();
    } else {
        // Only the expiry controls are enabled again here. The Delete Picture button depends on
        // whether there is a picture, so its state is left to the methods that change the picture.
        Control(this, kCtlDetailsExpiry).Enable();
        Control(this, kCtlDetailsNoExpiry).Enable();
    }
    CheckBox flagged(this, kCtlDetailsFlagged);
    // A flag makes sense only towards the group, so the box needs an open group-model window
    // besides an object that may be changed.
    const int fGroupWindow = pk_APP && pk_APP->pkGrpMdlWin;
    if (!fGroupWindow || fLocked) {
        flagged.Disable();
        return;
    }
    flagged.Enable();
    // Only the user who flagged the object, or the administrator, may unflag it.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const LONG surUser = pk_APP->lCurrentUser;
    if (flagged.isChecked() && surUser != m_surFlagUser && pMdl && !pMdl->fIsAdmin(surUser)) flagged.Disable();
}

void ObjectDetailsNamePage::Pressed(int iId)
{
    if (!m_pObj) return;
    switch (iId) {
    case kCtlDetailsChangePicture: ChangePicture(); break;
    case kCtlDetailsDeletePicture: DeletePicture(); break;
    case kCtlDetailsDeleteObject: DeleteObject(); break;
    case kCtlDetailsObjectHelp: m_pObj->fShowHelp(); break;
    case kCtlDetailsFlagged:
        if (CheckBox(this, kCtlDetailsFlagged).isChecked()) {
            // Shows what the flag would look like, with the current user and the present time.
            // Nothing is asked of the group model until SaveFlag.
            FixedText(this, kCtlDetailsFlagUser).SetText(NameUser(pk_APP ? pk_APP->lCurrentUser : -1));
            FixedText(this, kCtlDetailsFlagTime).SetText(FlagTime(RyCTime().GetSeconds()).c_str());
        } else {
            FixedText(this, kCtlDetailsFlagUser).SetText(" ");
            FixedText(this, kCtlDetailsFlagTime).SetText(" ");
        }
        m_fFlagChanged = 1;
        break;
    default: break;
    }
}

int ObjectDetailsNamePage::Save()
{
    m_pSheet->SetChanged();
    if (!m_pObj) return 1;
    SingleLineEdit name(this, kCtlDetailsName);
    // The rename runs only after typing in the edit, so storing an expiry date or a picture alone
    // does not pass through the name checks.
    if (name.isModified()) {
        char sz[kNameMax + 1] = "";
        name.GetText(sz, sizeof sz);
        comprs(sz, ' ');
        int iMsg = 0;
        if (!*sz || !ValidObjectName(sz, &iMsg, 0, 0)) {
            Beep();
            return 0;
        }
        // The name is stored here. If that fails, the open edit transactions are cancelled and 0
        // is returned with the typed text still in the edit, so that the user can correct it.
        if (!fJNRippleObjName(m_pObj, sz, this, 1)) {
            if (EDITTRANSACTION) EDITTRANSACTION->CancelTransactions();
            Beep();
            return 0;
        }
        // The name is read back from the object, so the page shows what was stored. Clearing the
        // modified mark keeps a second Save from renaming again.
        name.SetText(m_pObj->pszGetName());
        name.SetModified(0);
        char szFull[JnObj::kNameBufLen] = "";
        SingleLineEdit(this, kCtlDetailsFullName).SetText(m_pObj->pszGetFullName(szFull));
        RefreshEditors();
        m_pSheet->SetCaption(ObjectDetailsCaption(m_pObj).c_str());
    }
    // The steps take effect one after the other. When the picture file can no longer be used, the
    // name and expiry have already been stored, and the flag request is not sent.
    SaveExpiry();
    if (!SavePicture()) return 0;
    SaveFlag();
    EnableControls();
    return 1;
}

namespace {
// A grid above the page's own controls, in the page's layout.
class PageGrid : public JnWinHgrid {
public:
    PageGrid(RyWinPropertyPage* pPage, const char* pszLayout, int iId) : JnWinHgrid(pPage, pszLayout, iId, 0, false)
    {
        TakeDialogPlace();
        if (QWidget* w = ControlHandle()) w->show();
    }
};

} // namespace

// ---- Information ----

ObjectDetailsInformationPage::ObjectDetailsInformationPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsInformation)
{
}

ObjectDetailsInformationPage::~ObjectDetailsInformationPage() = default;

void ObjectDetailsInformationPage::Init()
{
    if (!m_pObj || !JnAppLocalMdl()) return;
    // The grid takes the page's place, as the Values and Parameters pages place theirs.
    m_pGrid = std::make_unique<PageGrid>(this, "G_INFO", kInfoGrid);
    m_pGrid->SetCaption("Object Details Property Pages");
    BuildLines();
}

int ObjectDetailsInformationPage::OnSetActive()
{
    RyWinPropertyPage::OnSetActive();
    // The lines are built again at each activation, so that changes saved on other pages appear.
    // The grid is null when Init returned early.
    if (m_pGrid) BuildLines();
    return 1;
}

void ObjectDetailsInformationPage::BuildLines()
{
    m_pGrid->ReSet();
    AddObjectInfoLines(
        m_pObj,
        [this](const char* pszProperty, const char* pszValue, const char* pszComment) {
            char szRow[1072];
            // Property and value have fixed widths, so the comment starts after 32 + 1 + 127 + 1 =
            // 161 characters. That leaves 910 for the comment, and snprintf cuts a longer one.
            std::snprintf(szRow, sizeof szRow, "%-32.32s\t%-127.127s\t%s", pszProperty, pszValue, pszComment);
            m_pGrid->Add(nullptr, szRow, 1);
        },
        1);
    m_pGrid->Update();
    m_pGrid->Show();
}

// ---- Security ----

namespace {
int CompareUsers(void* pA, void* pB) { return AlphaSortUser(static_cast<JnUser*>(pA), static_cast<JnUser*>(pB)); }

JnUser* pkCurrentUser()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnMetaData* pMeta = JnAppMetaData();
    return pMdl && pMeta ? pMeta->Users().Find(pMdl->rsurGetUserSur()) : nullptr;
}

int fIsConstantUnscoped(JnObj* pObj) { return pObj->fIsConstant() && !pObj->pobjGetScope(); }
} // namespace

ObjectDetailsSecurityPage::ObjectDetailsSecurityPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsSecurity), m_owners(this, ResID(kCtlDetailsOwner))
{
}

ObjectDetailsSecurityPage::~ObjectDetailsSecurityPage() { m_owners.ClearItems(0); }

int ObjectDetailsSecurityPage::fOwnerOnly(JnUser* pCurrent)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    LONG surUser = pCurrent->iGetId();
    // An administrator passes the permission test, but an object from a library and a constant
    // without a scope keep their owner whoever asks. Without a local model nobody counts as an
    // administrator.
    return (!(pMdl && pMdl->fIsAdmin(surUser)) && !m_pObj->fHasPermission(surUser)) || m_pObj->fIsFromLibrary() ||
           fIsConstantUnscoped(m_pObj);
}

void ObjectDetailsSecurityPage::Init()
{
    if (!m_pObj || !JnAppLocalMdl()) return;
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
    m_owners.InitBox(pszUserItemText, 1, 0);
    JnUser* pCurrent = pkCurrentUser();
    JnUser* pOwner = m_pObj->pkGetUser();
    // Without a known current user or owner the page stays as it is, and the list of owners
    // remains empty.
    if (!pCurrent || !pOwner) return;
    FixedText(this, kCtlDetailsCurrentOwner).SetText(pszUserItemText(pOwner, 0));
    m_owners.ClearItems(0);
    if (fOwnerOnly(pCurrent)) {
        // The list holds the present owner alone, so the page can show the owner but offers no
        // other.
        m_owners.rkGetItems().AddToTail(pOwner);
        m_owners.Refill();
        m_owners.Disable();
    } else {
        if (JnMetaData* pMeta = JnAppMetaData())
            for (JnUser* p : pMeta->Users().Elements())
                if (p && !p->fIsFromLibrary()) m_owners.rkGetItems().AddToTail(p);
        SortContainer(m_owners.rkGetItems(), CompareUsers);
        m_owners.Refill();
        m_owners.Enable();
    }
    m_owners.SetCurrentItem(pOwner);
    RadiosFromObject();
    TextsFromOwner();
    // This has to follow RadiosFromObject, which enables the "from user" button whatever the
    // user's rights are.
    LockControls(pOwner, pCurrent);
    // Cleared last, so that selecting the present owner while the page is filled does not count as
    // a change.
    m_fPermissionsChanged = 0;
    m_fOwnerChanged = 0;
}

void ObjectDetailsSecurityPage::RadiosFromObject()
{
    int fOwner = 0, fGroup = 0, fAll = 0;
    m_pObj->GetPermission(fOwner, fGroup, fAll);
    // The permissions can be set together, but one button is shown, the widest: owner and group
    // set without world checks just Group.
    RadioButton(this, kCtlDetailsPermWorld).SetChecked(fAll);
    RadioButton(this, kCtlDetailsPermGroup).SetChecked(!fAll && fGroup);
    RadioButton(this, kCtlDetailsPermUser).SetChecked(!fAll && !fGroup && fOwner);
    // The two source buttons take turns: the one whose settings are shown is disabled and the
    // other offers the way back.
    Control(this, kCtlDetailsFromObject).Disable();
    Control(this, kCtlDetailsFromUser).Enable();
}

void ObjectDetailsSecurityPage::RadiosFromUserDefaults()
{
    // The options are tested in this order and the first one set decides. If none is set the
    // choice is 0, which matches no button, and the three are cleared.
    const int iChosen = JnIntOptions::GetIntOption(3)   ? kCtlDetailsPermUser
                        : JnIntOptions::GetIntOption(4) ? kCtlDetailsPermGroup
                        : JnIntOptions::GetIntOption(5) ? kCtlDetailsPermWorld
                                                        : 0;
    for (int iId : {kCtlDetailsPermUser, kCtlDetailsPermGroup, kCtlDetailsPermWorld})
        RadioButton(this, iId).SetChecked(iId == iChosen);
    Control(this, kCtlDetailsFromUser).Disable();
    Control(this, kCtlDetailsFromObject).Enable();
}

void ObjectDetailsSecurityPage::TextsFromOwner()
{
    // The texts are blanked first, because an owner without a group would otherwise leave the
    // previous owner's group on the page.
    for (int iId : {kCtlDetailsOwnerName, kCtlDetailsOwnerGroup, kCtlDetailsGroupModel})
        FixedText(this, iId).SetText("");
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (pMdl && pMdl->iGetGrpMdlId() != 0)
        if (const char* pszModel = pMdl->GetModelName(pMdl->iGetGrpMdlId()))
            FixedText(this, kCtlDetailsGroupModel).SetText(pszModel);
    JnUser* pChosen = m_owners.GetCurrentItem();
    if (!pChosen) return;
    FixedText(this, kCtlDetailsOwnerName).SetText(pszUserItemText(pChosen, 0));
    if (JnUser* pGroup = pChosen->pkGetGroup())
        FixedText(this, kCtlDetailsOwnerGroup).SetText(pszUserItemText(pGroup, 0));
}

void ObjectDetailsSecurityPage::LockControls(JnUser* pOwner, JnUser* pCurrent)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnGrpMdl* pGrpMdl = pk_APP ? pk_APP->pkGrpMdl : nullptr;
    // Constants and library objects are locked for everybody. Otherwise it is enough to be the
    // owner or an administrator of the local model, to have no local or no group model, or to hold
    // a group model that reports Admin().
    const int fMayChange = !m_pObj->fIsConstant() && !m_pObj->fIsFromLibrary() &&
                           (pOwner == pCurrent || !pMdl || (pCurrent && pMdl->fIsAdmin(pCurrent->iGetId())) ||
                            !pGrpMdl || pGrpMdl->Admin());
    for (int iId : {kCtlDetailsPermUser, kCtlDetailsPermGroup, kCtlDetailsPermWorld, kCtlDetailsFromObject,
                    kCtlDetailsFromUser}) {
        // This method just disables. A button that was enabled elsewhere keeps its state when the
        // change is allowed.
        if (!fMayChange) Control(this, iId).Disable();
    }
}

void ObjectDetailsSecurityPage::ListBoxSel(ControlEvt& evt)
{
    if (m_pObj && evt.GetControlID() == kCtlDetailsOwner) {
        // The mark stays once it is set, even if the present owner is chosen again; Save then sets
        // the same owner once more.
        if (m_owners.GetCurrentItem() != m_pObj->pkGetUser()) m_fOwnerChanged = 1;
        TextsFromOwner();
    }
    ObjectDetailsPage::ListBoxSel(evt);
}

void ObjectDetailsSecurityPage::Pressed(int iId)
{
    if (!m_pObj) return;
    switch (iId) {
    case kCtlDetailsFromUser:
        RadiosFromUserDefaults();
        m_fPermissionsChanged = 1;
        break;
    case kCtlDetailsFromObject:
        RadiosFromObject();
        m_fPermissionsChanged = 1;
        break;
    case kCtlDetailsPermUser:
    case kCtlDetailsPermGroup:
    case kCtlDetailsPermWorld:
        // The three stand on lines of their own: one is chosen.
        for (int iOther : {kCtlDetailsPermUser, kCtlDetailsPermGroup, kCtlDetailsPermWorld})
            RadioButton(this, iOther).SetChecked(iOther == iId);
        m_fPermissionsChanged = 1;
        break;
    default: break;
    }
}

int ObjectDetailsSecurityPage::Save()
{
    if (!m_pObj || !JnAppLocalMdl()) return 1;
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
    JnUser* pCurrent = pkCurrentUser();
    JnUser* pOwner = m_owners.GetCurrentItem();
    if (!pCurrent || !pOwner) return 0;
    // With nothing marked, the repository is not touched and no message goes out.
    if (!m_fPermissionsChanged && !m_fOwnerChanged) return 1;
    // Only a change the repository took counts.
    int fAccepted = 0;
    if (m_fPermissionsChanged) {
        const int fUser = RadioButton(this, kCtlDetailsPermUser).isChecked();
        const int fGroup = RadioButton(this, kCtlDetailsPermGroup).isChecked();
        const int fWorld = RadioButton(this, kCtlDetailsPermWorld).isChecked();
        int fHasUser = 0, fHasGroup = 0, fHasWorld = 0;
        const int fSet = m_pObj->fSetPermission(fUser, fGroup, fWorld);
        m_pObj->GetPermission(fHasUser, fHasGroup, fHasWorld);
        // Taken when the object now shows the choice.
        const int iNow = fHasWorld ? 3 : fHasGroup ? 2 : fHasUser ? 1 : 0;
        // Both sides are reduced to the widest permission before they are compared, because the
        // object may report the narrower ones as well. With World chosen and user, group and world
        // reported, both numbers are 3; if just the group is reported, 2 against 3 means that the
        // change was not taken.
        const int iChosen = fWorld ? 3 : fGroup ? 2 : fUser ? 1 : 0;
        fAccepted = fSet && iNow == iChosen;
    }
    if (m_fOwnerChanged) {
        // The owner is read back as well, so a call that reports success without changing the
        // owner does not count.
        if (m_pObj->fSetOwner(pOwner) && m_pObj->rsurGetUserSur() == pOwner->iGetId()) fAccepted = 1;
        if (JnUser* pNow = m_pObj->pkGetUser())
            FixedText(this, kCtlDetailsCurrentOwner).SetText(pszUserItemText(pNow, 0));
    }
    LONG surUser = pCurrent->iGetId();
    // The rights are tested again after the change, since the current user may just have given the
    // object away. The page is then locked at once instead of offering another change.
    if (!m_pObj->fHasPermission(surUser) || m_pObj->fIsFromLibrary() || fIsConstantUnscoped(m_pObj)) {
        LockControls(pOwner, pCurrent);
        m_pSheet->SetCaption(ObjectDetailsCaption(m_pObj).c_str());
        m_owners.Disable();
    } else {
        m_owners.Enable();
    }
    // The status text, the message and the model's changed mark follow only when at least one of
    // the two changes was accepted.
    if (fAccepted) {
        char szName[JnObj::kNameBufLen] = "";
        m_pObj->pszGetFullName(szName);
        if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIChildStatusText(szName);
        if (auto* pCallbacks = pkRepoCallbacks()) pCallbacks->RaiseError(kMsgOwnerPermChanged, 0, szName);
        JnAppLocalMdl()->SetChanged();
    }
    m_fPermissionsChanged = 0;
    m_fOwnerChanged = 0;
    return 1;
}

// ---- the text pages ----

ObjectDetailsTextPage::ObjectDetailsTextPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj, int iDialog, int iEdit,
                                             int iCheck, int eType)
    : ObjectDetailsPage(pSheet, pObj, iDialog), m_eType(eType), m_iEdit(iEdit), m_iCheck(iCheck)
{
}

void ObjectDetailsTextPage::Init()
{
    if (!m_pObj) return;
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
    m_eType = ChooseType();
    // A type of 0 says that the object has no text this page can show, so the sheet is ended
    // before any text is loaded.
    if (!m_eType) {
        m_pSheet->EndDlg(0);
        return;
    }
    MultiLineEdit edit(this, m_iEdit);
    ControlText text(edit);
    // While this is set, EditChange ignores the text being filled in; otherwise loading an
    // inherited text would look like typing and tick the override box. The modified mark is
    // cleared before it is reset.
    m_fLoading = 1;
    m_pObj->LoadToCtrl(static_cast<PropType>(m_eType), &text, 0);
    edit.SetModified(0);
    m_fLoading = 0;
    FillExtra();
}

int ObjectDetailsTextPage::OnSetActive()
{
    RyWinPropertyPage::OnSetActive();
    EnableControls();
    return 1;
}

void ObjectDetailsTextPage::EnableControls()
{
    if (!m_pObj || !m_eType) return;
    const auto eType = static_cast<PropType>(m_eType);
    CheckBox check(this, m_iCheck);
    // The box means "own text over an inherited one", so both have to exist. Own text without an
    // inherited one has nothing to go back to, and the box is then cleared and disabled.
    if (m_pObj->fHasRealLP(eType) && m_pObj->fHasInheritedLP(eType)) {
        check.SetChecked(1);
        check.Enable();
    } else {
        check.SetChecked(0);
        check.Disable();
    }
    MultiLineEdit edit(this, m_iEdit);
    if (m_pObj->fCanEdit(0, 1) && fIsExtracted(m_pObj)) {
        edit.SetReadOnly(0);
        edit.Enable();
        // 0 to -1 selects the whole text.
        edit.SetSelection(0, -1);
    } else {
        edit.SetReadOnly(1);
        check.Disable();
        // Set by the source code page alone, where it names the parameter list. Disabling the list
        // here keeps a click from inserting a parameter into a text that is read-only.
        if (m_iDialogParams) Control(this, m_iDialogParams).Disable();
    }
}

void ObjectDetailsTextPage::LoadInherited()
{
    MultiLineEdit edit(this, m_iEdit);
    ControlText text(edit);
    m_fLoading = 1;
    m_pObj->LoadToCtrl(static_cast<PropType>(m_eType), &text, 1);
    edit.SetModified(0);
    m_fLoading = 0;
    // So far the inherited text is only shown. The mark tells Save to clear the object's own text,
    // and typing resets it.
    m_fRevert = 1;
}

void ObjectDetailsTextPage::EditChange(ControlEvt& evt)
{
    // Without an inherited text there is nothing to override, so the box stays out of play and
    // typing just marks the edit as modified.
    if (!m_fLoading && m_pObj && m_eType && evt.GetControlID() == m_iEdit &&
        m_pObj->fHasInheritedLP(static_cast<PropType>(m_eType))) {
        MultiLineEdit edit(this, m_iEdit);
        CheckBox check(this, m_iCheck);
        // Emptying the edit means going back to the inherited text. If the user deletes
        // everything, the inherited text appears, the box is cleared and m_fRevert is 1; one more
        // typed letter finds the box cleared, ticks it and sets m_fRevert to 0, so the text is
        // saved as the object's own.
        if (edit.isModified() && edit.GetTextLen() == 0) {
            check.SetChecked(0);
            check.Disable();
            LoadInherited();
        } else if (!check.isChecked()) {
            // Typing makes the text a local override.
            check.SetChecked(1);
            check.Enable();
            m_fRevert = 0;
        }
    }
    ObjectDetailsPage::EditChange(evt);
}

void ObjectDetailsTextPage::Pressed(int iId)
{
    if (!m_pObj || !m_eType || iId != m_iCheck) return;
    CheckBox check(this, m_iCheck);
    // Only clearing the box has an effect here. It is then disabled, and typing enables it again
    // through EditChange.
    if (check.isChecked()) return;
    check.Disable();
    LoadInherited();
}

long ObjectDetailsTextPage::QueryClose(Event&)
{
    // Closing the page closes the whole sheet, not just this page.
    m_pSheet->EndDlg(0);
    return 1;
}

int ObjectDetailsTextPage::Save()
{
    if (!m_pObj || !m_eType) return 1;
    const auto eType = static_cast<PropType>(m_eType);
    if (m_fRevert) m_pObj->SaveFromBuf(eType, "", 0);
    MultiLineEdit edit(this, m_iEdit);
    // The check runs before typed text reaches the model, so a refusal leaves the stored text as
    // it was. Text brought back by LoadInherited was not typed here and is not checked.
    if (edit.isModified() && !m_fRevert && !fTextFits(edit.GetText())) return 0;
    if (edit.isModified() || m_fRevert) {
        ControlText text(edit);
        if (!m_pObj->SaveFromCtrl(eType, &text))
            if (EDITTRANSACTION) EDITTRANSACTION->CancelTransactions();
        edit.SetModified(0);
    }
    // Follows the store, because the value page's check reads the field's values from the model
    // and has to find the new literal among them.
    AfterStore();
    EnableControls();
    return 1;
}

ObjectDetailsNarrativePage::ObjectDetailsNarrativePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsTextPage(pSheet, pObj, kDlgObjDetailsNarrative, kCtlDetailsNarrative, kCtlDetailsNarrativeOverride,
                            LP_NARRATIVE)
{
}

ObjectDetailsValueLiteralPage::ObjectDetailsValueLiteralPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsTextPage(pSheet, pObj, kDlgObjDetailsLiteral, kCtlDetailsLiteral, kCtlDetailsLiteralOverride, 0)
{
}

int ObjectDetailsValueLiteralPage::ChooseType()
{
    JnObjType* pType = m_pObj->pkGetObjType();
    // The constructor passes 0 as the type, since it depends on the object: this page serves
    // values and labels, and other objects get 0, which ends the sheet in Init.
    if (pType && pType == pk_TYPE_Value) return LP_VALUE;
    if (pType && pType == pk_TYPE_Label) return LP_LABEL;
    return 0;
}

int ObjectDetailsValueLiteralPage::fTextFits(const RyString& strText)
{
    // Labels always pass; only a value's literal is tested for being storable.
    return m_eType != LP_VALUE || fJnValueLiteralStorable(m_pObj, strText.c_str(), 1);
}

void ObjectDetailsValueLiteralPage::AfterStore()
{
    JnObj* pField = m_pObj->pobjGetScope();
    // The messages concern a field's set of values, so labels and values outside a field are left
    // alone.
    if (m_eType != LP_VALUE || !pField || !pk_TYPE_Field || pField->pkGetObjType() != pk_TYPE_Field) return;
    auto* pCallbacks = pkRepoCallbacks();
    char szField[JnObj::kNameBufLen] = "";
    pField->pszGetFullName(szField);
    MultiLineEdit edit(this, m_iEdit);
    const RyString strLiteral = edit.GetText();
    // An empty literal gets its own message and is not compared with the others.
    if (strLiteral.IsEmpty()) {
        if (pCallbacks) pCallbacks->RaiseError(kMsgNullLiterals, 1, szField);
        return;
    }
    JnGenFld field(pField, nullptr, 0, 0);
    JnContainer<JnObj> values;
    field.iGetValues(values);
    // The other literals pass through a second edit, so both sides of the comparison are texts as
    // a control returns them.
    MultiLineEdit scratch(this, kCtlDetailsLiteralScratch);
    ControlText text(scratch);
    int nSame = 0;
    for (JnObj* pValue : values) {
        // Emptied before each load, so that a value without a literal is not compared by the text
        // of the one before.
        scratch.SetText("");
        pValue->LoadToCtrl(LP_VALUE, &text, 0);
        // The value just saved is among the field's values and matches itself, so one match is
        // normal and the second proves a duplicate. With "A" and "B" stored and this value saved
        // as "B" as well, the count reaches 2 and the loop stops.
        if (std::strcmp(scratch.GetText().c_str(), strLiteral.c_str()) == 0 && ++nSame == 2) break;
    }
    if (nSame >= 2 && pCallbacks) pCallbacks->RaiseError(kMsgDuplicateLiterals, 1, szField);
}

ObjectDetailsSourceCodeMessagePage::ObjectDetailsSourceCodeMessagePage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsTextPage(pSheet, pObj, kDlgObjDetailsSourceCode, kCtlDetailsSourceText, kCtlDetailsSourceOverride, 0)
{
    m_iDialogParams = kCtlDetailsParameters;
}

int ObjectDetailsSourceCodeMessagePage::ChooseType()
{
    JnObjType* pType = m_pObj->pkGetObjType();
    // Messages and source code keep their text in the same property; they differ just in the verb
    // that links their parameters, chosen in FillExtra.
    return pType && (pType == pk_TYPE_Message || pType == pk_TYPE_SourceCode) ? LP_MESSAGE : 0;
}

void ObjectDetailsSourceCodeMessagePage::FillExtra()
{
    ListBox list(this, kCtlDetailsParameters);
    list.Clear();
    JnVerb* pVerb = m_pObj->pkGetObjType() == pk_TYPE_Message ? pk_VERB_MsgParameterFld : pk_VERB_SrcParameterFld;
    RyQueryStoreClient client(0);
    JnQryObj* pQry = pVerb && client.GetQueryStore() ? client.GetQueryStore()->pkQueryReal(m_pObj) : nullptr;
    if (!pQry) return;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* pTriple : triples) {
        char szLine[3 * JnObj::kNameBufLen] = "";
        // The number is the line's position counted from 1, taken before the line is added.
        // ListBoxClk computes the same number from the index, so the list must keep this order. A
        // second parameter with a qualifier reads "&(2:) Qualifier | Target".
        std::snprintf(szLine, sizeof szLine, "&(%d:) ", list.GetCount() + 1);
        std::string strLine = szLine;
        char szName[JnObj::kNameBufLen] = "";
        if (pVerb->Qualifier())
            if (JnQryObj* pQualifier = pTriple->pkGetQualifier()) {
                strLine += pQualifier->pszGetCompName(szName, 0, 1, 1);
                strLine += " | ";
            }
        if (JnQryObj* pTarget = pTriple->pkGetTarget()) strLine += pTarget->pszGetCompName(szName, 0, 1, 1);
        list.AddString(strLine.c_str());
    }
}

void ObjectDetailsSourceCodeMessagePage::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlDetailsParameters) {
        const int iIndex = ListBox(this, kCtlDetailsParameters).GetCurrentIndex();
        if (iIndex >= 0) {
            char sz[32];
            std::snprintf(sz, sizeof sz, "&(%d:)", iIndex + 1);
            MultiLineEdit edit(this, m_iEdit);
            int iStart = 0, iEnd = 0;
            edit.GetSelection(iStart, iEnd);
            std::string strText = edit.GetText().c_str();
            // The selection may come with its ends in either order and is held within the text,
            // which replace() needs. With "Hello world", 6 to 11 selected and the first parameter
            // clicked, the text becomes "Hello &(1:)" and the caret goes to 6 + 5 = 11.
            const size_t nStart = std::min(static_cast<size_t>(std::max(0, std::min(iStart, iEnd))), strText.size());
            const size_t nEnd = std::min(static_cast<size_t>(std::max(iStart, iEnd)), strText.size());
            strText.replace(nStart, nEnd - nStart, sz);
            edit.SetText(strText.c_str());
            // Marked by hand, because Save stores the text only when the edit counts as modified.
            edit.SetModified(1);
            const int iCaret = static_cast<int>(nStart + std::strlen(sz));
            edit.SetSelection(iCaret, iCaret);
        }
    }
    ObjectDetailsTextPage::ListBoxClk(evt);
}

// ---- Values ----

namespace {
constexpr int kValuesGrid = 20444;
constexpr int kParametersGrid = 10;

// Every open editor showing an object refreshes, and the object browsers redraw.
void RefreshEditorsAndBrowsers()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return;
    for (JnWinMDIChild* pChild : std::vector<JnWinMDIChild*>(pFrame->rkGetChildWindows())) {
        if (pChild->fIsClosed() || !pChild->pkGetObject()) continue;
        MenuCommandEvt refresh(kCmdRefresh, 0);
        pChild->Dispatch(refresh);
    }
    pFrame->ReSyncOpenBrowsers();
}

// The literal a generation object finds for the value, its own or inherited.
std::string LiteralOf(JnObj* pValue)
{
    JnGenObj gen(pValue, nullptr, 0);
    JnLargeProperty* pProp = gen.pkGetLargeProperty(LP_VALUE);
    // The text is an array handed over to the caller, so it is held here and freed after the copy.
    // A value without a literal gives an empty string.
    std::unique_ptr<char[]> pText(pProp ? pProp->pszGetText() : nullptr);
    return pText ? std::string(pText.get()) : std::string();
}

// Turns a grid row into its value, counting from 0. It relies on the rows having been added in the
// order of the list; a position past the end gives null.
template <class T> T* pkNth(JnContainer<T>& items, int n)
{
    int i = 0;
    for (T* p : items)
        if (i++ == n) return p;
    return nullptr;
}

std::string ValueRow(JnObj* pValue, const std::string& strLiteral)
{
    char szRow[300];
    // Both columns are padded and cut to 127 characters, so a row takes 255 and fits the buffer. A
    // longer literal is cut in the grid alone, not in the model.
    std::snprintf(szRow, sizeof szRow, "%-127.127s\t%-127.127s", pValue->pszGetName(), strLiteral.c_str());
    return szRow;
}
} // namespace

ObjectDetailsFieldValuesPage::ObjectDetailsFieldValuesPage(ObjectDetailsPropertySheet* pSheet, JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsValues)
{
}

ObjectDetailsFieldValuesPage::~ObjectDetailsFieldValuesPage() { m_values.FlushElems(); }

void ObjectDetailsFieldValuesPage::Init()
{
    if (m_pObj && JnAppLocalMdl()) {
        if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
        m_pGrid = std::make_unique<PageGrid>(this, "G_FLDVAL", kValuesGrid);
        m_pGrid->SetCaption("Object Details Property Pages");
        FillGrid();
        return;
    }
    for (int iId : {kCtlDetailsAssignNumbers, kCtlDetailsEditValue, kCtlDetailsDeleteValue, kCtlDetailsNewValue})
        Control(this, iId).Disable();
}

int ObjectDetailsFieldValuesPage::OnSetActive()
{
    RyWinPropertyPage::OnSetActive();
    if (m_pObj && m_pObj->fCanEdit(0, 1) && fIsExtracted(m_pObj)) {
        // The row buttons are not enabled here, because FillGrid may have disabled them for an
        // empty grid. m_fReadOnly exists for DoubleClick, which would otherwise open a value
        // although the Edit button is disabled.
        m_fReadOnly = 0;
    } else {
        for (int iId : {kCtlDetailsAssignNumbers, kCtlDetailsEditValue, kCtlDetailsDeleteValue, kCtlDetailsNewValue})
            Control(this, iId).Disable();
        m_fReadOnly = 1;
    }
    return 1;
}

void ObjectDetailsFieldValuesPage::EnableRowButtons(int fEnable)
{
    // The New button is left out, since it needs no row and has to work on an empty grid.
    for (int iId : {kCtlDetailsEditValue, kCtlDetailsDeleteValue, kCtlDetailsAssignNumbers}) {
        if (fEnable)
            Control(this, iId).Enable();
        else
            Control(this, iId).Disable();
    }
}

void ObjectDetailsFieldValuesPage::BuildValues()
{
    m_values.FlushElems();
    JnGenFld field(m_pObj, nullptr, 0, 0);
    field.iGetValues(m_values);
    // The field's scope can hold stored values that iGetValues did not give, so the chain is
    // searched as well. Has() keeps a value found both ways from getting two rows, and those added
    // here come last, which also decides their assigned number.
    for (JnObjectChain* p = m_pObj->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* pValue = p->pkGetObj();
        if (pValue && pValue->fIsStored() && pValue->pobjGetScope() == m_pObj && pk_TYPE_Value &&
            pValue->pkGetObjType() == pk_TYPE_Value && !m_values.Has(pValue))
            m_values.AddToTail(pValue);
    }
}

void ObjectDetailsFieldValuesPage::FillGrid()
{
    if (!m_pGrid) return;
    m_pGrid->ReSet();
    // The list is rebuilt together with the rows; a row number is used as a position in m_values,
    // so one may not change without the other.
    BuildValues();
    for (JnObj* pValue : m_values) m_pGrid->Add(nullptr, ValueRow(pValue, LiteralOf(pValue)).c_str(), 1);
    m_pGrid->Update();
    m_pGrid->Show();
    if (!m_pGrid->GetCount()) EnableRowButtons(0);
}

void ObjectDetailsFieldValuesPage::AssignNumbers()
{
    if (!m_pGrid) return;
    // The numbers appear in the grid but are not yet stored. Save writes them, and EditValue and
    // DeleteValue do so before they act on a row.
    m_fNumbersPending = 1;
    JnGenFld field(m_pObj, nullptr, 0, 0);
    const int iLength = field.iGetLength();
    m_pGrid->ReSet();
    BuildValues();
    int a = 0;
    for (JnObj* pValue : m_values) {
        ++a;
        const std::string strNumber = std::to_string(a);
        m_pGrid->Add(nullptr, ValueRow(pValue, strNumber).c_str(), 1);
        // A number with more digits than the field's length is logged but still assigned. With
        // twelve values and a length of 1, the numbers 10, 11 and 12 are reported.
        if (static_cast<int>(strNumber.size()) > iLength)
            if (auto* pCallbacks = pkRepoCallbacks()) pCallbacks->ErrorLog(kMsgAssignedNumberTooLong, a, iLength);
    }
    m_pGrid->Update();
    m_pGrid->Show();
}

void ObjectDetailsFieldValuesPage::WriteNumbers()
{
    int a = 0;
    for (JnObj* pValue : m_values) {
        // Counting starts at 1 again over the same list, so each value gets the number
        // AssignNumbers showed for it. The first value that refuses its number ends the loop, and
        // FillGrid then shows the literals really stored.
        const std::string strNumber = std::to_string(++a);
        if (!pValue->SaveFromBuf(LP_VALUE, strNumber.c_str(), static_cast<LONG>(strNumber.size()))) break;
    }
    FillGrid();
}

void ObjectDetailsFieldValuesPage::EditValue()
{
    if (!m_pGrid) return;
    // Row and count are read first, because WriteNumbers refills the grid and the current row may
    // be lost with it.
    const int n = m_pGrid->Row();
    const int nCount = m_pGrid->GetCount();
    if (m_fNumbersPending) WriteNumbers();
    if (n < 0 || n >= nCount) return;
    JnObj* pValue = pkNth(m_values, n);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pValue || !pMdl) return;
    // Whether the value's own sheet changed something is told by the model's change counter, not
    // by the sheet's result, so the grid and the other windows are refreshed just when there is
    // something new.
    const int iBefore = pMdl->ChangeCount();
    ShowObjectDetails(pValue, m_pSheet);
    if (pMdl->ChangeCount() != iBefore) {
        FillGrid();
        RefreshEditorsAndBrowsers();
    }
    m_pGrid->ChangeCurrentIndex(n);
}

void ObjectDetailsFieldValuesPage::DeleteValue()
{
    if (!m_pGrid) return;
    const int n = m_pGrid->Row();
    const int nCount = m_pGrid->GetCount();
    // Pending numbers are stored before the value goes, so the remaining values keep the numbers
    // the user saw: deleting the second of three leaves 1 and 3.
    if (m_fNumbersPending) WriteNumbers();
    if (n < 0 || n >= nCount) return;
    JnObj* pValue = pkNth(m_values, n);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pValue || !pMdl) return;
    JnContainer<JnObj> objects;
    objects.AddToTail(pValue);
    JnContainer<JnDeleteBucket> buckets;
    if (!pMdl->fDeleteObjects(&objects, &buckets, this)) return;
    // Not to be undone from here.
    buckets.FlushData();
    FillGrid();
    // The row above the deleted one becomes current; after deleting the first row no row is chosen
    // here.
    if (n > 0) m_pGrid->ChangeCurrentIndex(n - 1);
    RefreshEditorsAndBrowsers();
}

void ObjectDetailsFieldValuesPage::NewValue()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !pk_TYPE_Value || !pk_VERB_FldValueVal) return;
    char szName[64] = "";
    int fFree = 0;
    // Tries the numbers 000 to 999 until a name is free within this field. If the first two are
    // taken, the value is named with 002; if the thousand are used up, no value is made.
    for (int i = 0; i < 1000 && !fFree; ++i) {
        std::snprintf(szName, sizeof szName, "**** New Value (%3.3d) ****", i);
        fFree = !pk_TYPE_Value->FindObject(szName, m_pObj, nullptr, pMdl->iGetGrpMdlId(), 0, 0);
    }
    if (fFree) {
        JnObj* pValue = pMdl->NewObject(szName, pk_TYPE_Value, m_pObj);
        JnTriple* pTriple = nullptr;
        // The new value may already be linked to the field, and a second triple is not wanted. If
        // the link can't be made, the value is taken out of the model again, so no unlinked value
        // stays behind.
        if (pValue && !(pTriple = pMdl->fHasTriple(m_pObj, pk_VERB_FldValueVal, pValue))) {
            pTriple = pMdl->CreateTriple(m_pObj, pk_VERB_FldValueVal, pValue, 1);
            if (!pTriple) {
                pValue->UnStore();
                pValue = nullptr;
            }
        }
        if (pValue) {
            // The value has to exist in the model before its sheet can edit it. When the sheet
            // returns 0 both are undone, first the link and then the value it points to.
            if (!ShowObjectDetails(pValue, this)) {
                if (pTriple) pTriple->pkRemoveTriple();
                pValue->UnStore();
            } else if (m_pGrid) {
                // The value is added at the end of the list and of the grid alike, which keeps
                // rows and positions equal without a rebuild.
                if (!m_values.Has(pValue)) m_values.AddToTail(pValue);
                m_pGrid->Add(nullptr, ValueRow(pValue, LiteralOf(pValue)).c_str(), 1);
                m_pGrid->Update();
                m_pGrid->SelectLast();
                RefreshEditorsAndBrowsers();
            }
        }
    }
    // An empty grid had its row buttons disabled by FillGrid; with the first value they become
    // usable.
    if (m_pGrid && m_pGrid->GetCount()) EnableRowButtons(1);
}

void ObjectDetailsFieldValuesPage::Pressed(int iId)
{
    if (!m_pObj) return;
    switch (iId) {
    case kCtlDetailsAssignNumbers: AssignNumbers(); break;
    case kCtlDetailsEditValue: EditValue(); break;
    case kCtlDetailsDeleteValue: DeleteValue(); break;
    case kCtlDetailsNewValue: NewValue(); break;
    default: break;
    }
}

void ObjectDetailsFieldValuesPage::DoubleClick()
{
    if (!m_fReadOnly) EditValue();
}

int ObjectDetailsFieldValuesPage::Save()
{
    // Only assigned numbers wait for Save, as other changes to values reach the model from their
    // own sheets. The mark is cleared so that a second Save does not write them again.
    if (m_fNumbersPending) {
        WriteNumbers();
        m_fNumbersPending = 0;
    }
    return 1;
}

// ---- Parameters ----

namespace {
// The system value of that name among the group model's, made when missing.
JnObj* pkSystemValue(const char* pszName)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !pk_TYPE_System) return nullptr;
    if (JnObj* pFound = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, pMdl->iGetGrpMdlId(), 0, 0))
        return pFound;
    // Looking up a name can thus add an object to the model, even when the page is merely being
    // shown.
    return pMdl->NewObject(pszName, pk_TYPE_System, nullptr);
}

// The fields a view parameter brings, after those it omits are taken out.
void ViewParameterFields(JnObj* pFunction, JnQryTrp* pTriple, JnQryObj* pView, const RyString& strKind,
                         JnObj* pVariable, JnContainer<JnObj>& out)
{
    JnObj* pViewObj = pView->pobjGetBaseReal();
    JnEntVw* pSemantics = pViewObj ? RyEntVwCache::GetJnEntVw(pViewObj, 0, 0) : nullptr;
    if (!pSemantics) return;
    // The verb is recovered from the displayed text of the kind, so the caller has to pass the
    // same resource text. Whatever is neither dual nor input counts as output.
    JnVerb* pVerb = std::strcmp(strKind.c_str(), RyResText(kTxtVarDual)) == 0    ? pk_VERB_FncDualVw
                    : std::strcmp(strKind.c_str(), RyResText(kTxtVarInput)) == 0 ? pk_VERB_FncInputVw
                                                                                 : pk_VERB_FncOutputVw;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pGoverning = pMdl ? pMdl->fHasTriple(pFunction, pVerb, pViewObj) : nullptr;
    // A parameter passed in a named variable can have a triple of its own for that variable. When
    // there is one, its choice of fields replaces that of the general triple.
    if (pGoverning && pVariable && pk_VERB_TrpForAvwVar)
        if (JnObj* pCont = pMdl->fHasTriple(pGoverning, pk_VERB_TrpForAvwVar, pVariable)) pGoverning = pCont;
    JnObj* pAll = pkSystemValue("All");
    JnObj* pKeys = pkSystemValue("Keys");
    JnObj* pNonkey = pkSystemValue("Nonkey");
    JnObj* pTargets = pkSystemValue("Target_attributes");
    auto contains = [&](JnObj* pValue) {
        // pGoverning is tested first and is null whenever pMdl is, so the model can be used
        // without a further test.
        return pGoverning && pValue && pk_VERB_TrpContainsSys &&
               pMdl->fHasTriple(pGoverning, pk_VERB_TrpContainsSys, pValue);
    };
    // The first match decides, in the order All, Keys, Nonkey, Target_attributes. A parameter with
    // no governing triple, or with none of these choices, brings the full set of fields.
    if (!pGoverning || contains(pAll))
        pSemantics->fGetFields(&out, static_cast<RyVarClass>(0));
    else if (contains(pKeys))
        pSemantics->fGetKeys(&out);
    else if (contains(pNonkey))
        pSemantics->fGetNonKey(&out);
    else if (contains(pTargets))
        pSemantics->fGetRefAtrs(&out);
    else
        pSemantics->fGetFields(&out, static_cast<RyVarClass>(0));
    // Omissions are applied to whatever the choice above gave. In a view of A, B and C with key A,
    // Nonkey gives B and C, and omitting C leaves B.
    if (!pk_VERB_TrpOmitsFld) return;
    JnContainer<JnQryTrp> omits;
    pTriple->iQueryTriples(omits, pk_VERB_TrpOmitsFld, 0, 0);
    JnVerb* pQualifierVerb = pk_VERB_TrpOmitsFld->Qualifier();
    for (JnQryTrp* pOmit : omits) {
        JnQryObj* pTarget = pOmit->pkGetTarget();
        if (!pTarget) continue;
        JnEntAtr atr(pTarget);
        // The omitted field may carry a qualifier that takes part in finding the attribute, so it
        // is set before the attribute object is asked for. Just the first qualifier is used.
        if (pQualifierVerb) {
            JnContainer<JnQryTrp> qualifiers;
            if (pOmit->iQueryTriples(qualifiers, pQualifierVerb, 0, 0) > 0)
                if (JnQryTrp* pFirst = qualifiers.PeekHead()) atr.SetBaseQlf(pFirst->pkGetTarget());
        }
        if (JnObj* pOmitted = atr.pobjGetAtrObject()) out.Remove(pOmitted);
    }
}
} // namespace

ObjectDetailsFunctionParametersPage::ObjectDetailsFunctionParametersPage(ObjectDetailsPropertySheet* pSheet,
                                                                         JnObj* pObj)
    : ObjectDetailsPage(pSheet, pObj, kDlgObjDetailsParameters)
{
}

ObjectDetailsFunctionParametersPage::~ObjectDetailsFunctionParametersPage() = default;

void ObjectDetailsFunctionParametersPage::Init()
{
    if (!m_pObj || !JnAppLocalMdl()) return;
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
    m_pGrid = std::make_unique<PageGrid>(this, "G_FUNPAR", kParametersGrid);
    m_pGrid->SetCaption("Object Details Property Pages");
    BuildRows();
    for (const Row& row : m_rows) {
        std::string strField = row.pFirst ? row.pFirst->pszGetName() : "";
        if (row.pSecond) strField += std::string(" | ") + row.pSecond->pszGetName();
        char szRow[400];
        // Three columns of 127 characters and two tabs make 383, so a row always fits. A row with
        // a second object, which comes from an attribute, shows "Scope | Field" in the first
        // column.
        std::snprintf(szRow, sizeof szRow, "%-127.127s\t%-127.127s\t%-127.127s", strField.c_str(),
                      row.strVariable.c_str(), row.strKind.c_str());
        m_pGrid->Add(nullptr, szRow, 1);
    }
    m_pGrid->Update();
    m_pGrid->Show();
}

void ObjectDetailsFunctionParametersPage::BuildRows()
{
    m_rows.clear();
    if (!JnAppLocalMdl()) return;
    RyQueryStoreClient client(0);
    JnQryObj* pQry = client.GetQueryStore() ? client.GetQueryStore()->pkQueryReal(m_pObj) : nullptr;
    if (!pQry) return;
    // Each use, dual, input and output, has a verb for views, for fields and for attributes. A
    // verb that is null is skipped in the loop.
    JnVerb* const verbs[] = {pk_VERB_FncDualVw,   pk_VERB_FncDualFld,   pk_VERB_FncDualAtr,
                             pk_VERB_FncInputVw,  pk_VERB_FncInputFld,  pk_VERB_FncInputAtr,
                             pk_VERB_FncOutputVw, pk_VERB_FncOutputFld, pk_VERB_FncOutputAtr};
    JnContainer<JnQryTrp> triples;
    for (JnVerb* pVerb : verbs) {
        JnContainer<JnQryTrp> ofVerb;
        if (pVerb) pQry->iQueryTriples(ofVerb, pVerb, 0, 0);
        for (JnQryTrp* p : ofVerb) triples.AddToTail(p);
    }
    // The triples were gathered verb by verb, which would list duals before inputs before outputs.
    // Sorting the merged list by rank gives one sequence over the verbs, so all of them have to be
    // collected first.
    SortContainer(triples, iJnSortQryTrpsByRank);
    for (JnQryTrp* pTriple : triples) {
        JnVerb* pVerb = pTriple->pkGetVerb();
        const bool fDual = pVerb == pk_VERB_FncDualVw || pVerb == pk_VERB_FncDualFld || pVerb == pk_VERB_FncDualAtr;
        const bool fInput = pVerb == pk_VERB_FncInputVw || pVerb == pk_VERB_FncInputFld || pVerb == pk_VERB_FncInputAtr;
        RyString strKind = RyResText(fDual ? kTxtVarDual : fInput ? kTxtVarInput : kTxtVarOutput);
        RyString strVariable;
        JnObj* pVariable = nullptr;
        if (JnQryObj* pQualifier = pTriple->pkGetQualifier()) {
            char szName[JnObj::kNameBufLen] = "";
            strVariable = pQualifier->pszGetName(szName);
            pVariable = pQualifier->pobjGetBaseReal();
        } else {
            // Without a variable of its own a parameter shows the standard one, and a dual
            // parameter uses the input variable: its row reads Input as variable and Dual as kind.
            strVariable = RyResText(fDual || fInput ? kTxtVarInput : kTxtVarOutput);
        }
        if (strVariable.IsEmpty()) strVariable = " ";
        if (strKind.IsEmpty()) strKind = " ";
        JnQryObj* pTarget = pTriple->pkGetTarget();
        JnObjType* pType = pTarget ? pTarget->pkGetType() : nullptr;
        if (!pType) continue;
        auto addAttribute = [&](JnObj* pAttribute) {
            JnObj* pScope = pAttribute ? pAttribute->pobjGetScope() : nullptr;
            JnObj* pField =
                pAttribute && pAttribute->fHasQualifierAsName() ? pAttribute->pobjGetQualifierAsName() : nullptr;
            // An attribute is shown by its scope and the field that names it, so one that lacks
            // either gets no row.
            if (pScope && pField) m_rows.push_back({pScope, pField, strVariable, strKind});
        };
        if (pType == pk_TYPE_Field) {
            JnEntAtr atr(pTarget);
            if (JnObj* pField = atr.pobjGetAtrObject()) m_rows.push_back({pField, nullptr, strVariable, strKind});
        } else if (pType == pk_TYPE_Attribute) {
            addAttribute(pTarget->pobjGetReal());
        } else if (pType == pk_TYPE_View) {
            // One view parameter becomes a row for each field it brings, with the same variable
            // and kind in each. A view that gives no fields gives no row.
            JnContainer<JnObj> fields;
            ViewParameterFields(m_pObj, pTriple, pTarget, strKind, pVariable, fields);
            for (JnObj* pField : fields) {
                // A view can bring attributes as well as plain fields, and these take the same
                // two-part form as attributes passed directly.
                if (pk_TYPE_Attribute && pField->pkGetObjType() == pk_TYPE_Attribute)
                    addAttribute(pField);
                else
                    m_rows.push_back({pField, nullptr, strVariable, strKind});
            }
        }
    }
}
