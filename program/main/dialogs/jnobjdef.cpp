// The older object definition dialog.
#include "program/main/dialogs/jnobjdef.h"

#include "program/main/dialogs/jnobjpermdlg.h"
#include "program/main/dialogs/objdetailspicture.h"
#include "program/main/jnwininfodlg.h"

#include "platform/rygui/ryconvbmp.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/ryimpctl.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jncanedittrans.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnvalidate.h"
#include "resources/ids/objdialogs.h"
#include "resources/ids/ui/objdialogs.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/stock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
// Shows one object's name, narrative, second text or expiry date, and picture, and writes the
// edits back on OK. The constructor picks the template by the object's type, loads the controls
// under m_fLoading and then calls Show. Until OK, reverted texts and picture changes exist only in
// the controls and in flags such as m_fNarrRemoved and m_fPictureDeleted. OKed turns them into
// model changes in a fixed order: name, narrative, text or date, picture. A name, text or date
// that can't be saved keeps the dialog open, and steps already done have cleared their flags, so a
// second OK skips them.
constexpr const char* kSource = "Objdef";
constexpr int kNameMax = 255;
constexpr COLORREF kMagenta = 0xFF00FF;

void Beep() { RyGetModalService()->Beep(); }

// A known type that is null matches nothing, so a chain of these tests falls through to its
// default.
bool fIsType(JnObj* pObj, JnObjType* pKnown) { return pKnown && pObj->pkGetObjType() == pKnown; }

// An object made in this model is whole here, as an extracted one.
int fIsExtracted(JnObj* pObj) { return pObj->fIsNewObject() || pObj->fIsObjectExtracted(); }

// Called after a failed save, before the dialog goes on; without a transaction object there is
// nothing to cancel.
void CancelEditCache()
{
    if (EDITTRANSACTION) EDITTRANSACTION->CancelTransactions();
}
} // namespace

// Runs in the constructor's initializer list, before the asserts there have tested the object. A
// null object or one without a type therefore gets the general template instead of being followed.
unsigned JnObjectDefinition::uTemplateFor(JnObj* pObj)
{
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    if (!pType) return kDlgObjDefOther;
    if (pType->fIsConstant()) return kDlgObjDefConstant;
    if (pType->IsValorLab()) return kDlgObjDefValue;
    if (fIsType(pObj, pk_TYPE_Message) || fIsType(pObj, pk_TYPE_SourceCode)) return kDlgObjDefMessage;
    if (fIsType(pObj, pk_TYPE_List)) return kDlgObjDefList;
    return kDlgObjDefOther;
}

JnObjectDefinition::JnObjectDefinition(Window* pOwner, JnObj* pObj)
    : JnWinDialog(pOwner, uTemplateFor(pObj)), m_pObj(pObj)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
    RY_ASSERT_AT(pOwner, 60, return);
    RY_ASSERT_AT(m_pObj, 61, return);
    JnObjType* pType = m_pObj->pkGetObjType();
    RY_ASSERT_AT(pType, 63, return);
    SingleLineEdit name(this, kCtlObjDefName);
    // EditChange leaves the override boxes alone while this is set, so text loaded by code is not
    // taken for typing.
    m_fLoading = 1;
    if (pType->fIsConstant()) {
        name.SetText(m_pObj->pszGetName());
        ShowIcons(0);
    } else {
        // A name that comes from a qualifier is read from that object, and ShowNames makes the
        // field read-only for it.
        JnObj* pQualifier = m_pObj->fHasQualifierAsName() ? m_pObj->pobjGetQualifierAsName() : nullptr;
        if (pQualifier) {
            char sz[JnObj::kNameBufLen] = "";
            pQualifier->pszName(sz, 0, nullptr);
            name.SetText(sz);
        } else {
            name.SetText(m_pObj->pszGetName());
        }
        MultiLineEdit narrative(this, kCtlObjDefNarrative);
        ControlText narrText(narrative);
        m_pObj->LoadToCtrl(LP_NARRATIVE, &narrText, 0);
        // fSaveText goes by the modified flag. Left set by the load, it would make OK store a text
        // nobody had changed.
        narrative.SetModified(0);
        ShowIcons(0);
        // One box stands for the narrative's and the picture's override: it is set while
        // either has its own beside an inherited one.
        m_fNarrOwn = m_pObj->fHasRealLP(LP_NARRATIVE);
        m_fNarrInherited = m_pObj->fHasInheritedLP(LP_NARRATIVE);
        const int fPictureOwn = m_pObj->fHasRealLP(LP_PICTURE);
        m_fPictureInherited = m_pObj->fHasInheritedLP(LP_PICTURE);
        CheckBox override(this, kCtlObjDefOverride);
        // An own narrative over an inherited one ticks the box, even with no own picture. An own
        // narrative with nothing inherited leaves it clear and disabled, since clearing it would
        // uncover no other text.
        const int fOverride = (m_fNarrOwn && m_fNarrInherited) || (fPictureOwn && m_fPictureInherited);
        override.SetChecked(fOverride);
        if (fOverride)
            override.Enable();
        else
            override.Disable();
        Control deleteIcon(this, kCtlObjDefDeleteIcon);
        if (fPictureOwn)
            deleteIcon.Enable();
        else
            deleteIcon.Disable();
        // An object neither new nor extracted can't have its picture changed here, so this comes
        // after the own-picture test and overrules it.
        if (!fIsExtracted(m_pObj)) {
            Control(this, kCtlObjDefChangeIcon).Disable();
            deleteIcon.Disable();
        }
        // The label and the property behind the second text are chosen together. Messages and
        // source code share LP_MESSAGE, which is also what makes FillParameters run for both; a
        // list has a date in place of the text.
        int iLabel = kTxtObjDefNarrative;
        if (fIsType(m_pObj, pk_TYPE_Value)) {
            iLabel = kTxtObjDefLiteral;
            m_eTextType = LP_VALUE;
        } else if (fIsType(m_pObj, pk_TYPE_Label)) {
            iLabel = kTxtObjDefLabel;
            m_eTextType = LP_LABEL;
        } else if (fIsType(m_pObj, pk_TYPE_Message)) {
            iLabel = kTxtObjDefMessage;
            m_eTextType = LP_MESSAGE;
        } else if (fIsType(m_pObj, pk_TYPE_SourceCode)) {
            iLabel = kTxtObjDefSourceCode;
            m_eTextType = LP_MESSAGE;
            if (AppFixedFont) MultiLineEdit(this, kCtlObjDefText).ChangeFont(AppFixedFont);
        } else if (fIsType(m_pObj, pk_TYPE_List)) {
            m_fList = 1;
        }
        FixedText(this, kCtlObjDefTextLabel).SetText(RyResText(iLabel));
        if (m_eTextType == LP_MESSAGE) FillParameters();
        // For a list the second override box has another meaning: ticked is no expiry date, clear
        // is the date in the picker.
        if (m_fList) {
            JnLargeProperty* pProp = m_pObj->pkFindLargeProperty(LP_EXPIRYDATE, 1);
            std::unique_ptr<unsigned char[]> pBlock(pProp ? static_cast<unsigned char*>(pProp->pGetDataBlock())
                                                          : nullptr);
            // The block holds 16-bit little-endian words: year at byte 0, month at 2, day at 6. A
            // missing block or a zero year counts as no date.
            if (pBlock && RyGetLE16(pBlock.get())) {
                DateEdit(this, kCtlObjDefExpiry)
                    .SetDate(RyGetLE16(pBlock.get()), RyGetLE16(pBlock.get() + 2), RyGetLE16(pBlock.get() + 6));
                CheckBox(this, kCtlObjDefTextOverride).SetChecked(0);
            } else {
                CheckBox(this, kCtlObjDefTextOverride).SetChecked(1);
            }
        } else if (m_eTextType) {
            MultiLineEdit text(this, kCtlObjDefText);
            ControlText textCtl(text);
            m_pObj->LoadToCtrl(static_cast<PropType>(m_eTextType), &textCtl, 0);
            text.SetModified(0);
            m_fTextOwn = m_pObj->fHasRealLP(static_cast<PropType>(m_eTextType));
            m_fTextInherited = m_pObj->fHasInheritedLP(static_cast<PropType>(m_eTextType));
            CheckBox textOverride(this, kCtlObjDefTextOverride);
            textOverride.SetChecked(m_fTextOwn && m_fTextInherited);
            if (m_fTextOwn && m_fTextInherited)
                textOverride.Enable();
            else
                textOverride.Disable();
        }
        // Comes after the boxes are set, because it disables them again for a locked object.
        ShowNames();
    }
    m_fLoading = 0;
    RyString strCaption = pType->pszGetName();
    if (!m_pObj->fCanEdit(0, 1)) {
        strCaption += RyResText(kTxtObjDefReadOnly);
        Control(this, kCtlObjDefChangeIcon).Disable();
        Control(this, kCtlObjDefDeleteIcon).Disable();
    } else {
        name.SetFocus();
        name.SelectAll();
    }
    SetCaption(strCaption.c_str());
    SingleLineEdit original(this, kCtlObjDefOriginal);
    original.Hide();
    Control(this, kCtlObjDefOriginalLabel).Hide();
    // The original name was hidden above and comes back only for a component or component
    // connection that has such a name of its own.
    if (RyComponentManager::IsComObj(m_pObj) || RyComponentManager::IsComConnObj(m_pObj)) {
        if (m_pObj->fHasRealLP(LP_ORIGINALNAME)) {
            ControlText text(original);
            m_pObj->LoadToCtrl(LP_ORIGINALNAME, &text, 0);
            original.Show();
            Control(this, kCtlObjDefOriginalLabel).Show();
        }
        if (!m_pObj->fCanEdit(0, 1)) {
            name.SetReadOnly(1);
            MultiLineEdit(this, kCtlObjDefText).SetReadOnly(1);
            MultiLineEdit(this, kCtlObjDefNarrative).SetReadOnly(1);
            Control(this, kCtlObjDefOverride).Disable();
            Control(this, kCtlObjDefTextOverride).Disable();
        }
    }
    Show();
}

JnObjectDefinition::~JnObjectDefinition() = default;

// With fInherited 0 this shows the object's present picture, with 1 the one that remains once its
// own is gone. In the second case nothing is loaded unless a picture is inherited. When either
// size is missing, both are made from the type's bitmap, so the two icons never show different
// pictures.
void JnObjectDefinition::ShowIcons(int fInherited)
{
    const COLORREF lFace = GetSysColor(COLOR_BTNFACE);
    RyString strName;
    std::unique_ptr<Bitmap> pSmall;
    std::unique_ptr<Bitmap> pLarge;
    if (!fInherited || m_fPictureInherited) {
        pSmall.reset(m_pObj->LoadPicture(strName, 16, 16, lFace, fInherited));
        if (pSmall) pLarge.reset(m_pObj->LoadPicture(strName, 32, 32, lFace, fInherited));
    }
    if (!pSmall || !pLarge) {
        HBITMAP hType = GetDisplayBmp(m_pObj, 0);
        pSmall = FitObjectPicture(hType, 16, lFace);
        pLarge = FitObjectPicture(hType, 32, lFace);
    } else if (!fInherited) {
        // Kept only for the present picture, as ChangeIcon offers this name as the initial file.
        m_strPictureFile = strName;
    }
    if (FixedIcon(this, kCtlObjDefIcon16).Handle()) FixedIcon(this, kCtlObjDefIcon16).SetBitmap(pSmall.get());
    FixedIcon(this, kCtlObjDefIcon32).SetBitmap(pLarge.get());
}

// Called by the constructor and again after the permissions dialog, so it reads the edit right
// afresh. The edits are enabled and then made read-only where needed, rather than disabled.
void JnObjectDefinition::ShowNames()
{
    FixedText(this, kCtlObjDefType).SetText(m_pObj->pkGetObjType()->pszGetName());
    char szFull[JnObj::kNameBufLen] = "";
    FixedText(this, kCtlObjDefFullName).SetText(m_pObj->pszGetFullName(szFull));
    const int fEditable = m_pObj->fCanEdit(0, 1);
    const int fQualifier = m_pObj->fHasQualifierAsName() && m_pObj->pobjGetQualifierAsName();
    SingleLineEdit name(this, kCtlObjDefName);
    name.Enable();
    name.SetReadOnly(!fEditable || fQualifier);
    // The texts need more than the name does: an object that may be edited but is not extracted
    // keeps its narrative and text read-only, while its name can still be changed unless it comes
    // from a qualifier.
    const int fLocked = !fEditable || !fIsExtracted(m_pObj);
    for (int iId : {kCtlObjDefNarrative, kCtlObjDefText}) {
        MultiLineEdit edit(this, iId);
        edit.Enable();
        edit.SetReadOnly(fLocked);
    }
    if (fLocked) {
        Control(this, kCtlObjDefOverride).Disable();
        if (!m_fList) Control(this, kCtlObjDefTextOverride).Disable();
    }
}

// Adds one line for each triple the query returns, in that order. ListBoxClk derives the parameter
// number from the row, so a skipped or sorted line would make it insert the wrong number. Without
// a verb, a query store or a query object the list stays empty.
void JnObjectDefinition::FillParameters()
{
    ListBox list(this, kCtlObjDefParameters);
    list.Clear();
    JnVerb* pVerb = fIsType(m_pObj, pk_TYPE_Message) ? pk_VERB_MsgParameterFld : pk_VERB_SrcParameterFld;
    RyQueryStoreClient client(0);
    JnQryObj* pQry = pVerb && client.GetQueryStore() ? client.GetQueryStore()->pkQueryReal(m_pObj) : nullptr;
    if (!pQry) return;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* pTriple : triples) {
        char szName[JnObj::kNameBufLen] = "";
        std::string strLine;
        // The qualifier names the parameter only when the verb has one and the triple carries it;
        // otherwise the line gets a number.
        JnQryObj* pQualifier = pVerb->Qualifier() ? pTriple->pkGetQualifier() : nullptr;
        if (pQualifier) {
            strLine = pQualifier->pszGetCompName(szName, 0, 1, 1);
            strLine += " | ";
        } else {
            char szNumber[32];
            // The number is the count of lines so far plus one: with two lines present the next
            // starts with "&(3:)".
            std::snprintf(szNumber, sizeof szNumber, "&(%d:)  ", list.GetCount() + 1);
            strLine = szNumber;
        }
        // A triple without a target still gets its line, which keeps the rows after it in step
        // with their numbers.
        if (JnQryObj* pTarget = pTriple->pkGetTarget()) strLine += pTarget->pszGetCompName(szName, 0, 1, 1);
        list.AddString(strLine.c_str());
    }
}

// Changes the control only: it shows the inherited text, and the object's own text goes when OKed
// sees m_fNarrRemoved. m_fLoading must be set around the two text changes, or EditChange would
// take them for typing and could tick the override box again.
void JnObjectDefinition::RevertNarrative()
{
    MultiLineEdit narrative(this, kCtlObjDefNarrative);
    ControlText text(narrative);
    m_fLoading = 1;
    narrative.SetText("");
    m_pObj->LoadToCtrl(LP_NARRATIVE, &text, 1);
    narrative.SetModified(0);
    m_fLoading = 0;
    m_fNarrRemoved = 1;
}

// The same steps for the second text. m_eTextType must name a property here; both callers test it
// first.
void JnObjectDefinition::RevertText()
{
    MultiLineEdit edit(this, kCtlObjDefText);
    ControlText text(edit);
    m_fLoading = 1;
    edit.SetText("");
    m_pObj->LoadToCtrl(static_cast<PropType>(m_eTextType), &text, 1);
    edit.SetModified(0);
    m_fLoading = 0;
    m_fTextRemoved = 1;
}

// Keeps the override box in step with typing, for a text that has an inherited one beneath it.
// Deleting the last character brings the inherited text back and sets the removed flag. Typing "x"
// after that ticks the box and clears the flag, so OK saves the new text as an ordinary edit.
void JnObjectDefinition::EditChange(ControlEvt& evt)
{
    if (!m_fLoading && m_pObj) {
        const int iId = evt.GetControlID();
        const bool fNarrative = iId == kCtlObjDefNarrative && m_fNarrInherited;
        const bool fText = iId == kCtlObjDefText && m_eTextType && m_fTextInherited;
        if (fNarrative || fText) {
            MultiLineEdit edit(this, iId);
            CheckBox check(this, fNarrative ? kCtlObjDefOverride : kCtlObjDefTextOverride);
            if (edit.isModified() && edit.GetTextLen() == 0) {
                check.SetChecked(0);
                check.Disable();
                if (fNarrative)
                    RevertNarrative();
                else
                    RevertText();
            } else {
                check.SetChecked(1);
                check.Enable();
                (fNarrative ? m_fNarrRemoved : m_fTextRemoved) = 0;
            }
        }
    }
    JnWinDialog::EditChange(evt);
}

void JnObjectDefinition::ChangeIcon()
{
    RyFileRequest request;
    request.pParent = this;
    request.filters = ObjectPictureFilters();
    request.strDefaultExt = "ico";
    request.fMustExist = 1;
    request.strInitialFile = m_strPictureFile.c_str();
    std::string strPath;
    if (!RyGetModalService()->FileDialog(request, strPath)) return;
    int fReadable = 0, fToolbox = 0;
    std::unique_ptr<Bitmap> pPicture = ObjectPictureFromFile(m_pObj, strPath.c_str(), fReadable, fToolbox);
    // A file that gives no picture changes nothing.
    if (!pPicture || pPicture->isNull()) return;
    // OKed reads the picture from this path again, so the icons set below are only a preview and
    // the file must still be there on OK.
    m_strPictureFile = strPath.c_str();
    const COLORREF lFace = GetSysColor(COLOR_BTNFACE);
    FixedIcon(this, kCtlObjDefIcon16).SetBitmap(FitObjectPicture(pPicture.get(), 16, lFace).get());
    FixedIcon(this, kCtlObjDefIcon32).SetBitmap(FitObjectPicture(pPicture.get(), 32, lFace).get());
    // A new picture cancels a pending delete. OKed tests m_fPictureUnchanged first, and 0 there
    // means a file waits to be stored.
    m_fPictureUnchanged = 0;
    m_fPictureDeleted = 0;
    CheckBox override(this, kCtlObjDefOverride);
    // An own picture over an inherited one is an override, even when the narrative is still the
    // inherited one.
    if (m_fPictureInherited && !override.isChecked()) {
        override.SetChecked(1);
        override.Enable();
    }
    Control(this, kCtlObjDefDeleteIcon).Enable();
    SetNeedUpdate(1);
}

void JnObjectDefinition::DeleteIcon()
{
    // Only marked: the model's picture goes on OK, so Cancel keeps it.
    m_fPictureDeleted = m_pObj->fHasRealLP(LP_PICTURE);
    // Also gives up a picture that was chosen but not yet stored; OKed would otherwise still store
    // it.
    m_fPictureUnchanged = 1;
    ShowIcons(1);
    Control(this, kCtlObjDefDeleteIcon).Disable();
    CheckBox override(this, kCtlObjDefOverride);
    // The box stands for the narrative too, so it stays ticked while an own narrative over an
    // inherited one is being kept.
    if (!(m_fNarrOwn && m_fNarrInherited && !m_fNarrRemoved)) {
        override.SetChecked(0);
        override.Disable();
    }
}

void JnObjectDefinition::Pressed(int iId)
{
    if (!m_pObj) return;
    switch (iId) {
    case kCtlObjDefOverride:
        // Only clearing the box does something here. It is ticked by typing in EditChange or by a
        // new picture in ChangeIcon.
        if (CheckBox(this, kCtlObjDefOverride).isChecked()) return;
        Control(this, kCtlObjDefOverride).Disable();
        // Clearing the box gives up both overrides. A narrative with no inherited text beneath it
        // is left as it is.
        if (m_fNarrInherited) RevertNarrative();
        // True for a stored picture of its own as well as for one just chosen, but only the stored
        // one needs a delete on OK.
        if (m_pObj->fHasRealLP(LP_PICTURE) || !m_fPictureUnchanged) {
            m_fPictureDeleted = m_pObj->fHasRealLP(LP_PICTURE);
            m_fPictureUnchanged = 1;
            ShowIcons(1);
        }
        Control(this, kCtlObjDefDeleteIcon).Disable();
        SetNeedUpdate(1);
        break;
    case kCtlObjDefTextOverride:
        // For a list the box only switches the expiry date, and fSaveExpiry reads its state on OK.
        if (m_fList) {
            SetNeedUpdate(1);
            return;
        }
        if (CheckBox(this, kCtlObjDefTextOverride).isChecked() || !m_eTextType) return;
        Control(this, kCtlObjDefTextOverride).Disable();
        RevertText();
        SetNeedUpdate(1);
        break;
    case kCtlObjDefChangeIcon: ChangeIcon(); break;
    case kCtlObjDefDeleteIcon:
        DeleteIcon();
        SetNeedUpdate(1);
        break;
    case kCtlObjDefInformation: ShowObjectInfo(m_pObj, this); break;
    case kCtlObjDefPermissions: {
        JnObjPermissionDialog permissions(this, m_pObj);
        // Changed permissions can change what may be edited, so the names and locks are set again.
        if (permissions.NeedUpdate()) ShowNames();
        break;
    }
    default: JnWinDialog::Pressed(iId); break;
    }
}

// Puts the clicked parameter's mark in place of the selection. With "abcdef", characters 2 to 4
// selected and the first row clicked, the text becomes "ab&(1:)ef" and the caret stands at 2 + 5 =
// 7. A read-only text is left alone.
void JnObjectDefinition::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() != kCtlObjDefParameters) return;
    MultiLineEdit edit(this, kCtlObjDefText);
    const int iIndex = ListBox(this, kCtlObjDefParameters).GetCurrentIndex();
    if (iIndex < 0 || edit.isReadOnly()) return;
    char sz[32];
    std::snprintf(sz, sizeof sz, "&(%d:)", iIndex + 1);
    int iStart = 0, iEnd = 0;
    edit.GetSelection(iStart, iEnd);
    std::string strText = edit.GetText().c_str();
    // The selection's ends may come in either order and may lie past the text. They are sorted and
    // limited to its length, because replace throws for a start beyond the end.
    const size_t nStart = std::min(static_cast<size_t>(std::max(0, std::min(iStart, iEnd))), strText.size());
    const size_t nEnd = std::min(static_cast<size_t>(std::max(iStart, iEnd)), strText.size());
    strText.replace(nStart, nEnd - nStart, sz);
    edit.SetText(strText.c_str());
    // Set by hand so that fSaveText sees the inserted mark as an edit.
    edit.SetModified(1);
    const int iCaret = static_cast<int>(nStart + std::strlen(sz));
    edit.SetSelection(iCaret, iCaret);
}

// Returns 1 when the text is saved or nothing was to be done, 0 after a failed save. An untouched
// text is not written. A reverted one is saved as empty, which drops the object's own text, and
// the control's inherited text is not stored in its place.
int JnObjectDefinition::fSaveText(int iEdit, int eType, int fRemoved)
{
    MultiLineEdit edit(this, iEdit);
    if (!edit.isModified() && !fRemoved) return 1;
    const auto eProp = static_cast<PropType>(eType);
    if (fRemoved) m_pObj->SaveFromBuf(eProp, "", 0);
    // A text reverted to the inherited one is no own text.
    if (!fRemoved || edit.isModified()) {
        ControlText text(edit);
        if (!m_pObj->SaveFromCtrl(eProp, &text)) {
            CancelEditCache();
            return 0;
        }
    }
    edit.SetModified(0);
    SetNeedUpdate(1);
    return 1;
}

// Returns 1 also when there is nothing to change, and 0 only when the date can't be stored.
int JnObjectDefinition::fSaveExpiry()
{
    JnLargeProperty* pOwn = m_pObj->pkFindLargeProperty(LP_EXPIRYDATE, 1);
    int iYear = 0, iMonth = 0, iDay = 0;
    DateEdit(this, kCtlObjDefExpiry).GetDate(iYear, iMonth, iDay);
    // A value outside these ranges counts as no date and, like the ticked box, marks an own date
    // as deleted. The day is checked against 31 only, whatever the month.
    const bool fDate = iYear >= 1601 && iYear <= 9999 && iMonth >= 1 && iMonth <= 12 && iDay >= 1 && iDay <= 31;
    if (CheckBox(this, kCtlObjDefTextOverride).isChecked() || !fDate) {
        if (pOwn) {
            pOwn->SetDeleted();
            SetNeedUpdate(1);
        }
        return 1;
    }
    std::unique_ptr<unsigned char[]> pBlock(pOwn ? static_cast<unsigned char*>(pOwn->pGetDataBlock()) : nullptr);
    // The picker holds a day: the same day keeps the stored date and time.
    if (pBlock && RyGetLE16(pBlock.get()) == iYear && RyGetLE16(pBlock.get() + 2) == iMonth &&
        RyGetLE16(pBlock.get() + 6) == iDay)
        return 1;
    // Filled in the order the constructor reads, with the weekday at byte 4. The year 2024 is
    // stored as the bytes E8 07. The words from byte 8 on stay zero, so a newly picked day carries
    // no time.
    unsigned char abDate[16] = {};
    RyPutLE16(abDate, static_cast<uint16_t>(iYear));
    RyPutLE16(abDate + 2, static_cast<uint16_t>(iMonth));
    RyPutLE16(abDate + 4, static_cast<uint16_t>(iDayOfWeek(iYear, iMonth, iDay)));
    RyPutLE16(abDate + 6, static_cast<uint16_t>(iDay));
    // An own property is filled again; only an object without one is asked for a new place to
    // store the date.
    JnLargeProperty* pProp = pOwn ? pOwn : m_pObj->pkGetLargeProperty(LP_EXPIRYDATE);
    if (!pProp || !pProp->fSetDataBlock(abDate)) {
        CancelEditCache();
        return 0;
    }
    SetNeedUpdate(1);
    return 1;
}

void JnObjectDefinition::OKed()
{
    if (!m_pObj) {
        EndDlg(IDOK);
        return;
    }
    SingleLineEdit name(this, kCtlObjDefName);
    if (name.isModified()) {
        // Room for 255 characters and the closing zero.
        char sz[kNameMax + 1] = "";
        name.GetText(sz, sizeof sz);
        comprs(sz, ' ');
        int iMsg = 0;
        // The test comes after comprs, so it judges the name in the form that will be stored. A
        // bad name beeps and leaves the dialog open, with nothing saved yet.
        if (!*sz || !ValidObjectName(sz, &iMsg, 0, 0)) {
            Beep();
            return;
        }
        if (!fJNRippleObjName(m_pObj, sz, this, 1)) {
            CancelEditCache();
            Beep();
            return;
        }
        // Cleared at once: if a later step fails and the dialog stays open, the next OK must not
        // rename the object again.
        name.SetModified(0);
        m_fNameChanged = 1;
        SetNeedUpdate(1);
        RefreshObjectEditors();
    }
    // The constructor loads nothing but the name for a constant, so there are no texts to save.
    if (!m_pObj->pkGetObjType()->fIsConstant()) {
        if (!fSaveText(kCtlObjDefNarrative, LP_NARRATIVE, m_fNarrRemoved)) return;
        // Cleared only after the save has worked, so a failed one is tried again on the next OK.
        m_fNarrRemoved = 0;
        if (m_fList) {
            if (!fSaveExpiry()) return;
        } else if (m_eTextType) {
            if (!fSaveText(kCtlObjDefText, m_eTextType, m_fTextRemoved)) return;
            m_fTextRemoved = 0;
        }
    }
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // A waiting picture file comes before a delete. Both paths repaint the diagrams, which may
    // show the object's picture.
    if (!m_fPictureUnchanged) {
        int fReadable = 0, fToolbox = 0;
        std::unique_ptr<Bitmap> pPicture = ObjectPictureFromFile(m_pObj, m_strPictureFile.c_str(), fReadable, fToolbox);
        if (pPicture && !pPicture->isNull()) {
            // A toolbox picture is stored at 16 by 16, another one at 32 by 32.
            const int iSize = fToolbox ? 16 : 32;
            std::unique_ptr<Bitmap> pStored =
                RyConvertGDItoBMP(pPicture.get(), PICTYPE_BITMAP, iSize, iSize, kMagenta, kMagenta);
            SaveObjBmp(m_pObj, pStored.get(), m_strPictureFile);
            SetNeedUpdate(1);
        }
        m_fPictureUnchanged = 1;
        if (pFrame) pFrame->RePaintDiag(0);
    } else if (m_fPictureDeleted) {
        DeleteObjBmpTableEntry(m_pObj);
        // The table entry and the object's own picture property are removed separately, and a
        // property that isn't there is skipped.
        if (JnLargeProperty* pOwn = m_pObj->pkFindLargeProperty(LP_PICTURE, 1)) pOwn->SetDeleted();
        m_fPictureDeleted = 0;
        SetNeedUpdate(1);
        if (pFrame) pFrame->RePaintDiag(0);
    }
    EndDlg(IDOK);
}
