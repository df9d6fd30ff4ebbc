/*
 * Moves property values between the palette's value controls and the selected elements.
 * iInputDeviceKind picks a kind of device from the property's type, and pkCreateInputDevice builds
 * the device on the text or the list control. Load then fills the control, fBrowse lets the user
 * choose a value by a dialog or by stepping on, and fStore writes the control's content to the
 * elements. The terminal dialogs write to the elements themselves: their fBrowse notes the
 * elements in m_set, and the next fStore only reports those.
 */
#include "panel/win/jninputdevice.h"
#include "panel/win/ryactivexwin.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinnptdlg.h"
#include "panel/win/jnwinpnldlg.h"
#include "panel/win/jnwinutils.h"
#include "panel/data/jntypestore.h"

#include "platform/ryactivex/rysyscolor.h"
#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryimagefile.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/pnlwutils.h"
#include "resources/ids/proppalette.h"
#include "resources/ids/rcgen.h"
#include "tables/rypnpids.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/error/errreport.h"
#include "winbase/utils/winutils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

namespace {

int fTextsEqualNoCase(const std::string& a, const std::string& b) { return RyStrCmpI(a.c_str(), b.c_str()) == 0; }

// The display text of an element, "No Value" when it has none.
std::string ComparableText(JnPnlElem* pElem, int iPropId)
{
    // The flag stays 0 for an element without a value, so two such elements compare as equal.
    int iFlags = 0;
    std::string str = strDisplayText(pElem, iPropId, &iFlags);
    return iFlags ? str : std::string(RyResText(kTxtPnlNoValue));
}

// The model object an object property holds; null when none.
JnObj* pkObjValue(JnPnlElem* pElem, int iPropId)
{
    if (!pElem) return nullptr;
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
    // A value of another type counts as none, like a missing one.
    auto* pObj = dynamic_cast<JnSvJnObj*>(p.get());
    return pObj ? pObj->pobjGetObj() : nullptr;
}

LONG lRawValue(JnPnlElem* pElem, int iPropId, LONG lNone)
{
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    // lNone stands for a missing element as well as for a missing value, so callers pass a number
    // they can tell from a real one.
    return p ? p->lGetValue() : lNone;
}

// Null for a null control and for one that is not a list; callers need only test the result.
BaseListBox* pkList(Control* pControl) { return dynamic_cast<BaseListBox*>(pControl); }

std::string Lower(std::string s)
{
    // The step through unsigned char is needed because tolower is undefined for negative values,
    // which accented characters have where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The folder and the filter index the file dialog of one group of properties last used.
struct FileGroup {
    std::string strFolder;
    int iFilterIndex = 0;
};
std::map<int, FileGroup>& Remembered()
{
    // Shared by the file devices for the whole run, so a new device starts in the folder an
    // earlier one of its group used.
    static std::map<int, FileGroup> groups;
    return groups;
}

// The dialog of a file property: its title, its filter and its group (0 for a property
// outside the table).
struct FileKind {
    std::string strTitle;
    std::string strFilter;
    int iGroup = 0;
};
FileKind FileKindOf(int iPropId)
{
    // Properties 21 and 303 differ in their filters but share group 1, and so the remembered
    // folder.
    switch (iPropId) {
    case 21:
        return {RyResText(kTxtPnlPictureFileTitle),
                std::string(RyResText(kTxtPnlPictureFilter1)) + RyResText(kTxtPnlPictureFilter2), 1};
    case 303:
        return {RyResText(kTxtPnlPictureFileTitle),
                std::string(RyResText(kTxtRptPictureFilter1)) + RyResText(kTxtRptPictureFilter2), 1};
    case 56: return {RyResText(kTxtPnlSoundFileTitle), RyResText(kTxtPnlSoundFileFilter), 2};
    case 116: return {RyResText(kTxtPnlIconFileTitle), RyResText(kTxtPnlIconFileFilter), 3};
    case 174: return {RyResText(kTxtPnlVbxFileTitle), RyResText(kTxtPnlVbxFileFilter), 4};
    case 321: return {RyResText(kTxtPnlTemplateFileTitle), RyResText(kTxtPnlTemplateFileFilter), 5};
    default: return {};
    }
}

} // namespace

std::string MakeIdentifier(const char* pszText)
{
    std::string str;
    for (const char* p = pszText ? pszText : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!std::isalnum(c)) continue;
        // Digits are dropped only until a first letter is kept: "9 Lives-2" gives "Lives2". Spaces
        // and signs go everywhere, so a text without letters gives an empty string.
        if (str.empty() && std::isdigit(c)) continue;
        str += static_cast<char>(c);
    }
    return str;
}

std::string strDisplayText(JnPnlElem* pElem, int iPropId, int* piFlags)
{
    // Cleared before the element is tested, so the caller reads 0 for a null element too.
    if (piFlags) *piFlags = 0;
    if (!pElem) return {};
    std::string strText;
    const int iFlags = pElem->fCopyDisplayPropertyStringValue(iPropId, strText);
    if (piFlags) *piFlags = iFlags;
    return iFlags ? strText : std::string();
}

// ---- the base device

JnInputDevice::JnInputDevice(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId)
    : m_pControl(pControl), m_elems(elems), m_iPropId(iPropId)
{
}

JnInputDevice::~JnInputDevice() { m_elems.clear(); }

std::string JnInputDevice::strControlText(int iMax) const
{
    if (!m_pControl) return {};
    std::string str = m_pControl->GetText().str();
    // The limit counts bytes, not characters.
    if (static_cast<int>(str.size()) > iMax) str.resize(static_cast<size_t>(iMax));
    return str;
}

Window* JnInputDevice::pkDialogParent() const { return m_pControl ? m_pControl->Parent() : nullptr; }

int JnInputDevice::Load()
{
    std::string strText;
    JnPnlElem* pLead = pkGetLead();
    // The control stays blank when the elements differ or the lead gives no text to edit.
    if (pLead && fIsSameValue()) {
        std::string strEdit;
        if (pLead->fCopyEditPropertyStringValue(m_iPropId, strEdit)) strText = strEdit;
    }
    if (m_pControl) m_pControl->SetText(strText.c_str());
    return 1;
}

int JnInputDevice::fStore(JnIndResults* pResults)
{
    std::string strText = strControlText();
    for (JnPnlElem* pElem : m_elems) {
        std::string strSet = strText;
        // Worked out for each element, so that in a mixed selection only those of type 110 get the
        // reduced text.
        if (pElem->eGetType() == 110 && m_iPropId == 125) strSet = MakeIdentifier(strText.c_str());
        const int f = pElem->fUISetPropertyValue(m_iPropId, strSet.c_str(), 1);
        if (pResults) pResults->push_back({f, pElem});
    }
    // 1 even if an element refused the value; how each one fared stands only in pResults.
    return 1;
}

int JnInputDevice::fIsSameValue()
{
    // An empty selection or a single element always agrees with itself.
    if (m_elems.size() < 2) return 1;
    std::vector<std::string> texts;
    texts.reserve(m_elems.size());
    for (JnPnlElem* pElem : m_elems) texts.push_back(ComparableText(pElem, m_iPropId));
    // Sorted by the same caseless order as the test below, so if the first and last are equal, all
    // those between are too.
    std::sort(texts.begin(), texts.end(),
              [](const std::string& a, const std::string& b) { return RyStrCmpI(a.c_str(), b.c_str()) < 0; });
    return fTextsEqualNoCase(texts.front(), texts.back());
}

// ---- enumerated values

JnIndEnumerated::JnIndEnumerated(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId)
    : JnInputDevice(pControl, elems, iPropId)
{
    JnPnlElem* pLead = pkGetLead();
    JnPanel* pPanel = pLead ? pLead->pkGetPanel() : nullptr;
    JnPnlDevice* pDevice = pPanel ? pPanel->pkGetDevice() : nullptr;
    // Without a lead, panel or device the type stays null, and Load then offers no values.
    if (pDevice) m_pType = dynamic_cast<JnPropTypeInfo*>(pDevice->pkGetTypeInfo(TS_PROPERTY, iPropId));
}

int JnIndEnumerated::Load()
{
    BaseListBox* pList = pkList(m_pControl);
    // -1 stands for no value; a row is current only if its number equals this.
    const LONG lCurrent = lRawValue(pkGetLead(), m_iPropId, -1);
    // m_ids holds the number for each row of the list. Both are emptied and filled in the same
    // order, since fStore uses the row's index to find the number.
    m_ids.clear();
    if (pList) pList->Clear();
    int iCurrent = -1;
    std::string strCurrent;
    if (m_pType)
        for (const JnEnumEntry& e : m_pType->rkGetEnumValues()) {
            m_ids.push_back(static_cast<int>(e.lNumber));
            if (pList) pList->AddString(e.pszText ? e.pszText : "");
            if (e.lNumber == lCurrent) {
                iCurrent = static_cast<int>(m_ids.size()) - 1;
                strCurrent = e.pszText ? e.pszText : "";
            }
        }
    if (pList) {
        const int fSame = fIsSameValue();
        // Index -1 selects nothing, both when the elements differ and when the lead's number is
        // not in the list.
        pList->ChangeCurrentIndex(fSame ? iCurrent : -1);
        pList->SetText(fSame ? strCurrent.c_str() : "");
    }
    return 1;
}

int JnIndEnumerated::fStore(JnIndResults* pResults)
{
    BaseListBox* pList = pkList(m_pControl);
    const int i = pList ? pList->GetCurrentIndex() : -1;
    // Without a chosen row nothing is written and no result is added, and the elements keep their
    // values.
    if (i < 0 || i >= static_cast<int>(m_ids.size())) return 1;
    for (JnPnlElem* pElem : m_elems) {
        const int f = pElem->fUISetPropertyValue(m_iPropId, static_cast<LONG>(m_ids[static_cast<size_t>(i)]), 1);
        if (pResults) pResults->push_back({f, pElem});
    }
    return 1;
}

int JnIndEnumerated::fBrowse()
{
    BaseListBox* pList = pkList(m_pControl);
    if (!pList || m_ids.empty()) return 0;
    const int i = pList->GetCurrentIndex();
    // Steps through the values and back to the start: with three of them 0, 1, 2, 0. With no row
    // chosen it begins at 0. Only the list changes; the elements wait for fStore.
    pList->ChangeCurrentIndex(i < 0 || i + 1 >= static_cast<int>(m_ids.size()) ? 0 : i + 1);
    return 1;
}

// ---- flags

int JnIndFlag::Load()
{
    BaseListBox* pList = pkList(m_pControl);
    // A control without rows is filled as plain text.
    if (!pList) return JnInputDevice::Load();
    pList->Clear();
    pList->AddString("0");
    pList->AddString("1");
    JnInputDevice::Load();
    const std::string strText = strControlText();
    // Any text other than 0 or 1, such as the blank for differing elements, selects no row.
    pList->ChangeCurrentIndex(strText == "0" ? 0 : strText == "1" ? 1 : -1);
    pList->SetText(strText.c_str());
    return 1;
}

int JnIndFlag::fBrowse()
{
    BaseListBox* pList = pkList(m_pControl);
    if (!pList) return 0;
    const int i = pList->GetCurrentIndex();
    // With no row chosen, as after differing values, the first step gives 0.
    pList->ChangeCurrentIndex(i == 0 ? 1 : 0);
    pList->SetText(i == 0 ? "1" : "0");
    return 1;
}

// ---- colour and font

int JnIndColour::fBrowse()
{
    const std::string strText = strControlText(256);
    int r = 0, g = 0, b = 0, n = 0;
    COLORREF colour = 0;
    // The text is tried as three parts first, since a single %d would also accept "255,128,0" and
    // stop at 255. That text gives 255 + 256 * 128 = 33023, red being in the lowest byte. Each
    // part is masked to 8 bits, so 256 counts as 0.
    if (std::sscanf(strText.c_str(), "%d,%d,%d", &r, &g, &b) == 3)
        colour = static_cast<COLORREF>((r & 0xFF) + 256 * (g & 0xFF) + 65536 * (b & 0xFF));
    else if (std::sscanf(strText.c_str(), "%d", &n) == 1)
        colour = RySysColorSupport::MakeSysColor(n);
    // A cancelled dialog leaves the control as it was.
    if (!RySysColorSupport::ColorDialog(pkDialogParent(), colour)) return 0;
    // A temporary value turns the colour into text, so that the control holds the form the
    // property uses. The elements get it only from fStore.
    JnSvColour value;
    value.SetValue(static_cast<LONG>(colour));
    std::vector<char> buf(static_cast<size_t>(std::max(value.iGetTextLength(), 0)) + 64, '\0');
    value.fCopyStringValue(buf.data());
    if (m_pControl) m_pControl->SetText(buf.data());
    return 1;
}

int JnIndFont::fBrowse()
{
    // The dialog starts from an empty font unless the elements agree and the lead holds one.
    LOGFONTA font{};
    if (fIsSameValue())
        if (JnPnlElem* pLead = pkGetLead()) {
            std::unique_ptr<JnStoreValue> p = pLead->ReadValue(m_iPropId);
            if (auto* pFont = dynamic_cast<JnSvFont*>(p.get())) font = pFont->GetFont();
        }
    // Here 0 means that a font was chosen, the reverse of fBrowse's own result.
    if (ChooseLogFont(pkDialogParent(), &font) != 0) return 0;
    JnSvFont value;
    value.SetFont(font);
    std::vector<char> buf(static_cast<size_t>(std::max(value.iGetTextLength(), 0)) + 64, '\0');
    value.fCopyStringValue(buf.data());
    if (m_pControl) m_pControl->SetText(buf.data());
    return 1;
}

// ---- object references

int JnIndKtObj::fBrowse()
{
    JnObj* pObj = pkObjValue(pkGetLead(), m_iPropId);
    if (!pObj) {
        ErrorLog(kMsgPnlNothingToEdit);
        return 0;
    }
    // Labels and variables open a details dialog; other objects open their diagram if they have
    // one that can be edited.
    if (pObj->pkGetObjType() == pk_TYPE_Label || pObj->pkGetObjType() == pk_TYPE_Variable) {
        if (RyRepositoryDllCallbacks* pCb = pkRepoCallbacks()) pCb->fShowObjectDetails(pObj, pkDialogParent());
        return 1;
    }
    if (!pObj->iCanEditDiagram()) return 0;
    pObj->EditDiagram();
    return 1;
}

int JnIndKtObj::fStore(JnIndResults* pResults)
{
    // The property is not written from the control. The single result has a null element, so
    // whoever reads the results must test for that.
    if (pResults) pResults->push_back({1, nullptr});
    return 1;
}

// ---- terminal input controls and display attributes

namespace {
// Runs the dialog over the palette; its OK sets the value, in an undo step of its own.
template <class Dialog> int fRunNptDialog(Dialog& dlg, JnPnlElem* pLead)
{
    // The step has to be open before Show, because the dialog sets the values while it runs.
    if (JnPanel* pPanel = pLead ? pLead->pkGetPanel() : nullptr) pPanel->fBeginUndoStep();
    dlg.Show();
    return dlg.fAccepted;
}

int fReportSet(std::vector<JnPnlElem*>& set, JnIndResults* pResults)
{
    for (JnPnlElem* pElem : set)
        if (pResults) pResults->push_back({1, pElem});
    // Emptied so that the next fStore, without a new browse, writes the control's text again.
    set.clear();
    return 1;
}
} // namespace

int JnIndKeyCode::fBrowse()
{
    // Cleared first, so that after a cancelled dialog fStore does not report the elements of an
    // earlier one.
    m_set.clear();
    JnContainer<JnPnlElem> elems;
    for (JnPnlElem* p : m_elems) elems.AddToTail(p);
    JnWinDlgPnlDefineKey dlg(pkDialogParent(), elems, m_iPropId, fIsSameValue());
    // The container serves only to pass the elements to the constructor, and is flushed before the
    // dialog runs.
    elems.FlushElems();
    if (!fRunNptDialog(dlg, pkGetLead())) return 0;
    m_set = m_elems;
    // The dialog has changed the elements, so the control is filled again from them.
    Load();
    return 1;
}

int JnIndKeyCode::fStore(JnIndResults* pResults)
{
    // The values are in the elements already; writing the control's text over them would set them
    // a second time.
    if (!m_set.empty()) return fReportSet(m_set, pResults);
    return JnInputDevice::fStore(pResults);
}

int JnIndNptCtrls::fBrowse()
{
    m_set.clear();
    JnPnlElem* pLead = pkGetLead();
    JnWinDlgPnlNptInputCtrl dlg(pkDialogParent(), pLead, fIsSameValue());
    if (!fRunNptDialog(dlg, pLead)) return 0;
    // This dialog is given the lead alone, so only the lead is reported, whatever else is
    // selected.
    if (pLead) m_set.push_back(pLead);
    Load();
    return 1;
}

int JnIndNptCtrls::fStore(JnIndResults* pResults)
{
    if (!m_set.empty()) return fReportSet(m_set, pResults);
    return JnInputDevice::fStore(pResults);
}

int JnIndNptDspAttr::fBrowse()
{
    m_set.clear();
    JnWinDlgPnlNptDspAttr dlg(pkDialogParent(), m_elems, m_iPropId, fIsSameValue());
    if (!fRunNptDialog(dlg, pkGetLead())) return 0;
    // This dialog gets the whole selection, so every selected element is reported as set.
    m_set = m_elems;
    Load();
    return 1;
}

int JnIndNptDspAttr::fStore(JnIndResults* pResults)
{
    if (!m_set.empty()) return fReportSet(m_set, pResults);
    return JnInputDevice::fStore(pResults);
}

// ---- file names

void JnIndFileName::ResetRemembered() { Remembered().clear(); }

int JnIndFileName::fBrowse()
{
    const FileKind kind = FileKindOf(m_iPropId);
    RyFileRequest request;
    request.pParent = pkDialogParent();
    request.fMustExist = 1;
    request.strTitle = kind.strTitle;
    if (!kind.strFilter.empty()) request.filters = RyParseFileFilter(kind.strFilter.c_str()).entries;
    // A reference into the map: the folder noted further down is kept for the next dialog of the
    // group.
    FileGroup& group = Remembered()[kind.iGroup];
    request.strInitialDir = group.strFolder;
    RyModalService* pModal = RyGetModalService();
    std::string strPath;
    if (!pModal || !pModal->FileDialog(request, strPath) || strPath.empty()) return 0;
    // For a property outside the table the choice counts as made, but the control is left alone.
    if (!kind.iGroup) return 1;

    namespace fs = std::filesystem;
    const fs::path chosen(strPath);
    // In lower case, so that "LOGO.ICO" passes the tests for ".ico" below.
    const std::string strExt = Lower(chosen.extension().string());
    // The resource folder: where the chosen name with its picture extension lies, else the
    // first one.
    RyString strName((chosen.stem().string() + (strExt == ".ico"   ? ".ico"
                                                : strExt == ".wmf" ? ".wmf"
                                                                   : ".bmp"))
                         .c_str());
    // A chosen "photo.png" is looked up as "photo.bmp"; icons and metafiles keep their own
    // extension.
    RyString strFound = strName;
    std::string strResDir;
    // A name that comes back unchanged gained no folder, so it counts as not found.
    if (pszAddResourcePath(strFound, false) && std::strcmp(strFound.c_str(), strName.c_str()) != 0)
        strResDir = fs::path(strFound.c_str()).parent_path().string();
    else {
        RyString strFirst = strName;
        if (pszGetFirstResourcePath(strFirst)) strResDir = fs::path(strFirst.c_str()).parent_path().string();
    }
    std::string strTargetDir = strResDir;
    // Images of property 303 go to a folder of their own below the resource folder. Given an
    // error_code, create_directories does not throw out of the browse.
    if (m_iPropId == 303 && !strResDir.empty()) {
        strTargetDir = (fs::path(strResDir) / "ReportImages").string();
        std::error_code ec;
        fs::create_directories(strTargetDir, ec);
    }
    // Noted before the image is checked, so the next dialog opens there even if this file is
    // refused.
    group.strFolder = chosen.parent_path().string();

    if (m_iPropId == 21 || m_iPropId == 303) {
        const int fSupported = CheckIfImageFormatIsSupported(strPath.c_str());
        // Property 21 takes supported formats only. Property 303 refuses icons even if supported,
        // and takes a .wmf even if not.
        const bool fRefused = m_iPropId == 21 ? !fSupported : (strExt == ".ico" || (!fSupported && strExt != ".wmf"));
        if (fRefused) {
            ErrorLog(kMsgPnlUnsupportedImage);
            return 0;
        }
        // Pictures must be converted into the resource folder before the control takes the name;
        // sounds, icons and the other kinds skip this.
        if (strTargetDir.empty() || !ConvertImageFile(strPath.c_str(), strTargetDir.c_str())) {
            ErrorLog(kMsgRcImageConversion);
            return 0;
        }
    }
    if (m_pControl) m_pControl->SetText(strPath.c_str());
    return 1;
}

int JnIndFileName::fStore(JnIndResults* pResults)
{
    std::string strText = strControlText();
    // Only a name without an extension is changed: for property 21 "logo" becomes "LOGO.BMP",
    // while "logo.bmp" stays as typed. Properties without an extension listed here only get the
    // capitals.
    if (std::filesystem::path(strText).extension().empty()) {
        for (char& c : strText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!strText.empty()) {
            if (m_iPropId == 21) strText += ".BMP";
            if (m_iPropId == 56) strText += ".WAV";
            if (m_iPropId == 174) strText += ".VBX";
        }
    }
    // The control shows the name as it is stored.
    if (m_pControl) m_pControl->SetText(strText.c_str());
    for (JnPnlElem* pElem : m_elems) {
        const int f = pElem->fUISetPropertyValue(m_iPropId, strText.c_str(), 1);
        if (pResults) pResults->push_back({f, pElem});
    }
    return 1;
}

// ---- the values of a field

int JnIndFldValue::Load()
{
    BaseListBox* pList = pkList(m_pControl);
    if (pList) pList->Clear();
    JnPnlElem* pLead = pkGetLead();
    JnPnlElem* pField = pLead ? pLead->pkGetParentOfClass(6) : nullptr;
    JnObj* pFieldObj = pkObjValue(pField, kPropObject);
    // Without a field above the lead, or an object in that field, there are no values to offer;
    // the list is already empty by then.
    if (!pFieldObj) return 0;
    JnObj* pCurrent = pkObjValue(pLead, kPropValue);
    int iCurrent = -1;
    if (JnContainer<JnObj>* pValues = JnPnlElem::pGetFieldValues(pFieldObj))
        for (JnObj* pValue : *pValues) {
            const int i = pList ? pList->AddString(pValue->pszGetName()) : -1;
            if (pValue == pCurrent) iCurrent = i;
        }
    // With several elements no value is selected, even if they all hold the same one.
    if (pList) pList->ChangeCurrentIndex(m_elems.size() == 1 ? iCurrent : -1);
    return 1;
}

int JnIndFldValue::fStore(JnIndResults* pResults)
{
    JnPnlElem* pLead = pkGetLead();
    JnPnlElem* pField = pLead ? pLead->pkGetParentOfClass(6) : nullptr;
    // The field's model field (19), or its object (4) when that is not computed.
    JnObj* pFieldObj = pkObjValue(pField, kPropFieldObject);
    if (!pFieldObj) pFieldObj = pkObjValue(pField, kPropObject);
    if (!pFieldObj) return 0;
    const std::string strText = strControlText();
    JnContainer<JnObj>* pValues = JnPnlElem::pGetFieldValues(pFieldObj);
    if (!pValues) return 0;
    for (JnObj* pValue : *pValues) {
        // The first value whose name matches, whatever the case, is taken. If none does, 0 is
        // returned and no element is changed.
        if (RyStrCmpI(pValue->pszGetName(), strText.c_str()) != 0) continue;
        for (JnPnlElem* pElem : m_elems) {
            // The name serves only to find the value; what the property gets is the object.
            JnSvJnObj value;
            value.SetObj(pValue);
            const int f = pElem->fUISetPropertyValue(kPropValue, &value);
            if (pResults) pResults->push_back({f, pElem});
        }
        return 1;
    }
    return 0;
}

// ---- element references

JnIndPnlElem::JnIndPnlElem(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId)
    : JnInputDevice(pControl, elems, iPropId), m_pFilter(std::make_unique<JnPnlFilter>())
{
}

JnIndPnlElem::~JnIndPnlElem() = default;

std::vector<JnPnlElem*> JnIndPnlElem::Listed()
{
    std::vector<JnPnlElem*> out;
    std::vector<JnPnlElem*> todo;
    // Walks the trees depth first with a stack of its own. Roots and children are pushed in
    // reverse so that they come off in order: a root with children A and B, A holding A1, gives A,
    // A1, B. The roots themselves are not listed.
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it) {
        std::vector<JnPnlElem*> children((*it)->rkGetChildren().begin(), (*it)->rkGetChildren().end());
        todo.insert(todo.end(), children.rbegin(), children.rend());
    }
    while (!todo.empty()) {
        JnPnlElem* p = todo.back();
        todo.pop_back();
        // A refused element is skipped with everything below it, since its children are never
        // pushed.
        if (!m_pFilter->fIsValid(p)) continue;
        out.push_back(p);
        std::vector<JnPnlElem*> children(p->rkGetChildren().begin(), p->rkGetChildren().end());
        todo.insert(todo.end(), children.rbegin(), children.rend());
    }
    return out;
}

int JnIndPnlElem::Load()
{
    m_pCurrent = pkGetCurrentElement();
    BaseListBox* pList = pkList(m_pControl);
    if (pList) pList->Clear();
    int iCurrent = -1;
    for (JnPnlElem* p : Listed()) {
        const int i = pList ? pList->AddString(strGetItemText(p).c_str()) : -1;
        // The first matching row is kept, as two elements may both count as current in a class
        // that overrides fIsCurrent.
        if (iCurrent < 0 && fIsCurrent(p, m_pCurrent)) iCurrent = i;
    }
    if (pList) pList->ChangeCurrentIndex(m_elems.size() == 1 ? iCurrent : -1);
    return 1;
}

int JnIndPnlElem::fStore(JnIndResults* pResults)
{
    const std::string strText = strControlText();
    // The tree is walked again and compared by text, so the first of two elements with the same
    // text is chosen. A text that matches none returns 0 and changes nothing.
    for (JnPnlElem* p : Listed())
        if (fTextsEqualNoCase(strGetItemText(p), strText)) return fSetChosenElement(p, pResults);
    return 0;
}

// Both Load and fStore go through this method, so an override changes the text shown and the text
// searched for together.
std::string JnIndPnlElem::strGetItemText(JnPnlElem* pElem) { return pElem->Name(PN_PATH); }

int JnIndPnlElem::fSetChosenElement(JnPnlElem* pChosen, JnIndResults* pResults)
{
    for (JnPnlElem* pElem : m_elems) {
        // As a user edit, so that the palette's undo step holds it.
        pElem->UISetIdProperty(m_iPropId, pChosen);
        if (pResults) pResults->push_back({1, pElem});
    }
    return 1;
}

JnPnlElem* JnIndPnlElem::pkGetCurrentElement()
{
    JnPnlElem* pLead = pkGetLead();
    return pLead ? pLead->pkGetIdProperty(m_iPropId) : nullptr;
}

int JnIndPnlElem::fIsCurrent(JnPnlElem* pElem, JnPnlElem* pCurrent) { return pElem == pCurrent; }

JnIndEvent::JnIndEvent(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId)
    : JnIndPnlElem(pControl, elems, iPropId)
{
    JnPnlElem* pLead = pkGetLead();
    JnPanel* pPanel = pLead ? pLead->pkGetPanel() : nullptr;
    // If the panel has no such element there is no root, and the list stays empty.
    if (JnPnlElem* pEvents = pPanel ? pPanel->pkGetElementByType(14, pPanel) : nullptr) m_roots.push_back(pEvents);
}

std::string JnIndEvent::strGetItemText(JnPnlElem* pElem) { return pElem->Name(PN_SIMPLE); }

JnIndMenu::JnIndMenu(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId, int fWithEvents)
    : JnIndPnlElem(pControl, elems, iPropId)
{
    JnPnlElem* pLead = pkGetLead();
    JnPanel* pPanel = pLead ? pLead->pkGetPanel() : nullptr;
    if (!pPanel) return;
    // The order of the roots is the order in the list: the menu's elements come before the events.
    if (JnPnlElem* pMenu = pPanel->pkGetElementByType(24, pPanel)) m_roots.push_back(pMenu);
    if (fWithEvents)
        if (JnPnlElem* pEvents = pPanel->pkGetElementByType(14, pPanel)) m_roots.push_back(pEvents);
}

std::string JnIndMenu::strGetItemText(JnPnlElem* pElem)
{
    const std::string str = pElem->Name(PN_PATH);
    const size_t iDot = str.find('.');
    // Cuts the path's first part: "Main.File.Open" is listed as "File.Open". A path without a dot
    // is kept whole.
    return iDot == std::string::npos ? str : str.substr(iDot + 1);
}

JnPnlElem* JnIndMenu::pkGetCurrentElement()
{
    JnPnlElem* pLead = pkGetLead();
    JnPanel* pPanel = pLead ? pLead->pkGetPanel() : nullptr;
    if (!pPanel) return nullptr;
    JnPnlFilter* pOld = pPanel->pkGetCurrentFilter();
    // The panel's filter is taken off so that it has no say in the lookup. It has to be put back
    // before any return, or the panel would stay unfiltered.
    pPanel->SetCurrentFilter(nullptr);
    JnPnlElem* p = pLead->pkGetIdProperty(m_iPropId);
    pPanel->SetCurrentFilter(pOld);
    return p;
}

JnIndMenuAndEvent::JnIndMenuAndEvent(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId)
    : JnIndMenu(pControl, elems, iPropId, 1)
{
}

// With elements of two roots in one list, the first part of the path is kept.
std::string JnIndMenuAndEvent::strGetItemText(JnPnlElem* pElem) { return pElem->Name(PN_PATH); }

JnIndField::JnIndField(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId)
    : JnIndPnlElem(pControl, elems, iPropId)
{
    m_pFilter = std::make_unique<JnPnlFilterClass>(6);
    // The selected elements are themselves the roots, so the fields offered are those below them.
    m_roots = elems;
}

std::string JnIndField::strGetItemText(JnPnlElem* pElem) { return pElem->Name(PN_SIMPLE); }

int JnIndField::fSetChosenElement(JnPnlElem* pChosen, JnIndResults* pResults)
{
    // The property gets the object of the chosen element, not a reference to the element; the
    // value is empty if that element has none.
    JnObj* pField = pkObjValue(pChosen, kPropObject);
    for (JnPnlElem* pElem : m_elems) {
        JnSvJnObj value;
        value.SetObj(pField);
        const int f = pElem->fUISetPropertyValue(m_iPropId, &value);
        if (pResults) pResults->push_back({f, pElem});
    }
    return 1;
}

JnPnlElem* JnIndField::pkGetCurrentElement()
{
    JnObj* pField = pkObjValue(pkGetLead(), m_iPropId);
    if (!pField) return nullptr;
    // The property holds only an object, so the element is found by searching the listed fields
    // for the first one with that object.
    for (JnPnlElem* p : Listed())
        if (pkObjValue(p, kPropObject) == pField) return p;
    return nullptr;
}

int JnIndField::fIsCurrent(JnPnlElem* pElem, JnPnlElem* pCurrent)
{
    // Compared by object, so another element showing the same object is current too.
    return pElem && pCurrent && pkObjValue(pElem, kPropObject) == pkObjValue(pCurrent, kPropObject);
}

// ---- the factory

int iInputDeviceKind(const JnPropTypeInfo* pType)
{
    if (!pType) return 0;
    // The tests run from the most specific to the most general: a device named by the type itself
    // wins, then flags, then single properties, then the type of value.
    if (pType->iGetInputDevice()) return pType->iGetInputDevice();
    if (pType->eGetType() == PVT_INTEGER && fIsFlagPropertyId(pType->iGetId())) return kFlagInputDevice;
    switch (pType->iGetId()) {
    case 56:
    case 116:
    case 174:
    case 303:
    case 321: return 11;
    default: break;
    }
    switch (pType->eGetType()) {
    // Property 34 offers events, 93 menu items and events, and other element references menu items
    // only.
    case PVT_ELEMID: return pType->iGetId() == 34 ? 6 : pType->iGetId() == 93 ? 10 : 9;
    // Without values to list, an enumeration is edited as plain text.
    case PVT_ENUM: return pType->rkGetEnumValues().empty() ? 0 : 1;
    case PVT_FONT: return 2;
    case PVT_COLOUR: return 3;
    case PVT_OBJECT: return 7;
    case PVT_KEYCODE: return 8;
    case PVT_NPTCTRLS: return 12;
    case PVT_DSPATTR: return 13;
    default: return 0;
    }
}

int fInputDeviceUsesList(int iKind)
{
    // Must name the kinds whose classes work on a list: pkList gives them null if they are built
    // on a control that is not one, and they would then show no choices.
    switch (iKind) {
    case 1:
    case 5:
    case 6:
    case 9:
    case 10:
    case 14:
    case kFlagInputDevice: return 1;
    default: return 0;
    }
}

std::unique_ptr<JnInputDevice> pkCreateInputDevice(int iKind, const std::vector<JnPnlElem*>& elems, int iPropId,
                                                   Control* pValueText, Control* pValueList)
{
    // The device gets just one of the two controls, so the caller has to show the one
    // fInputDeviceUsesList names.
    Control* pControl = fInputDeviceUsesList(iKind) ? pValueList : pValueText;
    switch (iKind) {
    case 1: return std::make_unique<JnIndEnumerated>(pControl, elems, iPropId);
    case 2: return std::make_unique<JnIndFont>(pControl, elems, iPropId);
    case 3: return std::make_unique<JnIndColour>(pControl, elems, iPropId);
    case 5: return std::make_unique<JnIndFldValue>(pControl, elems, iPropId);
    case 6: return std::make_unique<JnIndEvent>(pControl, elems, iPropId);
    case 7: return std::make_unique<JnIndKtObj>(pControl, elems, iPropId);
    case 8: return std::make_unique<JnIndKeyCode>(pControl, elems, iPropId);
    case 9: return std::make_unique<JnIndMenu>(pControl, elems, iPropId);
    case 10: return std::make_unique<JnIndMenuAndEvent>(pControl, elems, iPropId);
    case 11: return std::make_unique<JnIndFileName>(pControl, elems, iPropId);
    case 12: return std::make_unique<JnIndNptCtrls>(pControl, elems, iPropId);
    case 13: return std::make_unique<JnIndNptDspAttr>(pControl, elems, iPropId);
    case 14: return std::make_unique<JnIndField>(pControl, elems, iPropId);
    case 15: return std::make_unique<JnIndVBXEvt>(pControl, elems, iPropId);
    // Kinds 17, 18 and 19 share one class and differ only in its last argument.
    case 17: return std::make_unique<RyInputDevActiveXProps>(pControl, elems, iPropId, 2);
    case 18:
    case 19: return std::make_unique<RyInputDevActiveXProps>(pControl, elems, iPropId, 1);
    case kFlagInputDevice: return std::make_unique<JnIndFlag>(pControl, elems, iPropId);
    // 0, 4, 16 and any other kind: the plain device.
    default: return std::make_unique<JnInputDevice>(pControl, elems, iPropId);
    }
}
