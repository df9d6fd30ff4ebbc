// The node, node style and link dialogs of the diagram elements window.
#include "program/main/diagtype/jnwindiagramelemdlg.h"

#include "program/main/diagtype/jnwindiagramtype.h"
#include "program/main/verbgrp/jnwinaddverbdialog.h"

#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/jnsurrogate.h"
#include "winbase/utils/stock.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/configwins.h"
#include "resources/ids/ui/diagramtypes.h"
#include "resources/ids/xml.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// The limits are set on the edits and applied again when OK reads them, so a stored name or text
// keeps within them either way.
constexpr int kNameChars = 32;
constexpr int kNodeDescriptionChars = 32;
constexpr int kLinkDescriptionChars = 64;
// What OK reads of the edits.
constexpr int kReadChars = 256;
constexpr int kDefaultFontPoints = 8;

// A null type gives an empty line instead of a null pointer.
const char* TypeName(JnObjType* pType, int) { return pType ? pType->pszGetName() : ""; }

const char* VerbLine(JnVerb* pVerb, int)
{
    // The caller gets a bare pointer, so the string has to outlive the call. It holds until the
    // next call on the same thread, which overwrites it.
    thread_local std::string strLine;
    strLine = VerbLineName(pVerb);
    return strLine.c_str();
}

// The face of the application's font at eight points.
LOGFONT DefaultFont()
{
    LOGFONT lf{};
    // Without an application font the face stays empty, since the structure starts zeroed.
    if (AppFont) std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", AppFont->LogFont().lfFaceName);
    // A negative height asks for character height, not cell height. At 96 pixels per inch, 8
    // points give 8 * 96 / 72 = 10.67, rounded to -11.
    lf.lfHeight = -MulDiv(kDefaultFontPoints, RyGetLogPixelsY(), 72);
    return lf;
}

// The callers pass 32 or 64, both below the general cut of 255, so their limit decides: a name of
// 40 characters comes back with its first 32.
std::string Read(const SingleLineEdit& edit, size_t nLimit)
{
    std::string str = edit.GetText().str();
    if (str.size() > kReadChars - 1) str.resize(kReadChars - 1);
    if (str.size() > nLimit) str.resize(nLimit);
    return str;
}

// Shared by the node and link dialogs. Verbs whose source is missing or terminal, or which have no
// target, are left out. With a target type the verb must lead to exactly that type, which may
// itself be terminal. Without one, fAnyWhenNone admits the verbs between non-terminal types, and 0
// would leave the list empty.
void FillVerbList(ItemBox<ListBox, JnVerb>& box, JnObjType* pTarget, int fAnyWhenNone, JnVerb* pSelect)
{
    box.ClearItems(0);
    std::vector<JnVerb*> verbs;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnVerb* pVerb : pMeta->Verbs().Elements()) {
            JnObjType* pSource = pVerb->pkGetSourceType();
            JnObjType* pTo = pVerb->pkGetTargetType();
            if (!pSource || !pSource->NonTerminalObjType() || !pTo) continue;
            if (pTarget ? pTo == pTarget : fAnyWhenNone && pTo->NonTerminalObjType()) verbs.push_back(pVerb);
        }
    // Verbs that compare equal keep the order in which the metadata lists them.
    std::stable_sort(verbs.begin(), verbs.end(), [](JnVerb* a, JnVerb* b) { return AlphaSortVerbLine(a, b) < 0; });
    for (JnVerb* pVerb : verbs) box.rkGetItems().AddToTail(pVerb);
    box.Refill();
    // The selection comes after the refill, because the verb's line has to exist before it can be
    // made current.
    if (pSelect) box.SetCurrentItem(pSelect);
}
} // namespace

// Packs font and text into the one description string an element has. Arial at -11, weight 400,
// with the text Order becomes Arial, a vertical tab, "0,0,0,-11,0,400:", a vertical tab, Order.
// DiagramElemFont reads the first two fields back, so the order of the numbers must stay the same
// in both. A result longer than the buffer is cut at its end.
std::string DiagramElemDescription(const LOGFONT& lf, const std::string& strText)
{
    char sz[JnBasicObject::kLineLen * 2];
    std::snprintf(sz, sizeof sz, "%s\v%i,%i,%i,%i,%i,%i:\v%s", lf.lfFaceName, lf.lfItalic, lf.lfUnderline,
                  lf.lfStrikeOut, static_cast<int>(lf.lfHeight), static_cast<int>(lf.lfWidth),
                  static_cast<int>(lf.lfWeight), strText.c_str());
    return sz;
}

// The reverse of DiagramElemDescription for the font part. A null text gives a zeroed font, and
// numbers that are absent stay 0.
LOGFONT DiagramElemFont(const char* pszDescription)
{
    LOGFONT lf{};
    if (!pszDescription) return lf;
    std::string strSource(pszDescription);
    std::vector<char> source(strSource.begin(), strSource.end());
    source.push_back('\0');
    char szFace[JnBasicObject::kLineLen] = "", szNumbers[JnBasicObject::kLineLen] = "";
    // A field can't be longer than the text it comes from, so this one check on the whole text
    // keeps both extractions within their buffers. A longer text is not split and leaves the face
    // empty and the numbers 0.
    if (std::strlen(source.data()) < sizeof szFace) {
        GetField(source.data(), szFace, 1, '\v');
        GetField(source.data(), szNumbers, 2, '\v');
    }
    // A face name longer than the font's field is cut to it.
    const size_t nFace = std::min(std::strlen(szFace), sizeof lf.lfFaceName - 1);
    std::memcpy(lf.lfFaceName, szFace, nFace);
    lf.lfFaceName[nFace] = '\0';
    int aiValues[6] = {};
    const char* p = szNumbers;
    // Reads up to six comma-separated numbers and stops at the colon or at anything that is no
    // number. From "0,1,0,-11,0,400:" it takes 0, 1, 0, -11, 0 and 400; from "1,x" it takes 1 and
    // leaves the other five at 0.
    for (int i = 0; i < 6 && *p && *p != ':'; ++i) {
        char* pEnd = nullptr;
        aiValues[i] = static_cast<int>(std::strtol(p, &pEnd, 10));
        if (pEnd == p) break;
        p = *pEnd == ',' ? pEnd + 1 : pEnd;
    }
    lf.lfItalic = static_cast<BYTE>(aiValues[0]);
    lf.lfUnderline = static_cast<BYTE>(aiValues[1]);
    lf.lfStrikeOut = static_cast<BYTE>(aiValues[2]);
    lf.lfHeight = aiValues[3];
    lf.lfWidth = aiValues[4];
    lf.lfWeight = aiValues[5];
    return lf;
}

// ---- the node dialog ----

JnWinAddDiagramNodeDialog::JnWinAddDiagramNodeDialog(JnWinDiagramElem* pWin, JnDiagramElem* pElem)
    : JnWinDialog(pWin, kDlgAddDiagramNode), m_pWin(pWin), m_pElem(pElem), m_name(this, kCtlDiagramNodeName),
      m_description(this, kCtlDiagramNodeDescription), m_layers{{{this, kCtlDiagramElemLayer1},
                                                                 {this, kCtlDiagramElemLayer2},
                                                                 {this, kCtlDiagramElemLayer3},
                                                                 {this, kCtlDiagramElemLayer4}}},
      m_types(this, kCtlDiagramNodeType), m_verbs(this, kCtlDiagramElemVerbs), m_subNode(this, kCtlDiagramNodeSubNode)
{
    m_name.SetTextLimit(kNameChars);
    m_description.SetTextLimit(kNodeDescriptionChars);
    // Serves a new element; a changed one replaces it with its own font further down.
    Font = DefaultFont();
    m_types.InitBox(TypeName, 1, 0);
    m_verbs.InitBox(VerbLine, 1, 0);
    // Triples and the HTML, WML, XML and ZEncrypted types are not offered for a node.
    std::vector<JnObjType*> types;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next())
            if (!pType->fIsTriple() && pType != pk_TYPE_HTML && pType != pk_TYPE_WML && pType != pk_TYPE_XML &&
                pType != pk_TYPE_ZEncrypted)
                types.push_back(pType);
    std::stable_sort(types.begin(), types.end(), [](JnObjType* a, JnObjType* b) { return AlphaSortType(a, b) < 0; });
    for (JnObjType* pType : types) m_types.rkGetItems().AddToTail(pType);
    // Filling the lists and setting their current lines must not pass for the user's choice, or
    // ListBoxSel would refill the verbs while the dialog is half built.
    m_fQuiet = 1;
    m_types.Refill();
    m_subNode.SetChecked(0);
    // The verb list is usable while the sub-node box is checked. A changed element that has a verb
    // checks the box and enables the list below.
    m_verbs.Disable();
    int iLayer = 0;
    if (pElem) {
        SetCaption(RyResText(kTxtChangeDiagramNode));
        m_name.SetText(pElem->pszGetSimpleName());
        m_description.SetText(pElem->Description());
        m_types.SetCurrentItem(pElem->pkGetType());
        if (pElem->GetVerb()) {
            m_subNode.SetChecked(1);
            m_verbs.Enable();
        }
        iBrush = pElem->GetBrush();
        iShape = pElem->GetShape();
        fFullName = pElem->fShowFullName();
        // The layer indexes the four radio buttons, so a stored value outside 0 to 3 is brought to
        // the nearer end: 7 checks the last button.
        iLayer = std::clamp(static_cast<int>(pElem->bGetLayer()), 0, 3);
        Font = pElem->GetFont();
    }
    m_layers[static_cast<size_t>(iLayer)].SetChecked(1);
    // Has to follow the type and the sub-node box, since it reads both to choose the verbs and the
    // selected line.
    FillVerbs();
    m_fQuiet = 0;
    // Clears what the filling above may have marked as changed, so that OK without an edit closes
    // and stores nothing.
    SetNeedUpdate(0);
    // The dialog runs inside this call, so all the controls must be ready before it. When the
    // constructor returns, the dialog is over and fStored has its answer.
    Show();
}

void JnWinAddDiagramNodeDialog::FillVerbs()
{
    // The old value is put back rather than 0, because the constructor calls this with the flag
    // already set and still needs it afterwards.
    const int fQuiet = m_fQuiet;
    m_fQuiet = 1;
    FillVerbList(m_verbs, m_types.GetCurrentItem(), 1, m_pElem && m_subNode.isChecked() ? m_pElem->GetVerb() : nullptr);
    m_fQuiet = fQuiet;
}

// The index of the checked button, 0 to 3, or 0 when none is checked.
int JnWinAddDiagramNodeDialog::iLayer()
{
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].isChecked()) return static_cast<int>(i);
    return 0;
}

void JnWinAddDiagramNodeDialog::ListBoxSel(ControlEvt& evt)
{
    if (m_fQuiet) return;
    SetNeedUpdate(1);
    // Another type means other verbs lead to it, so the list is rebuilt. A verb picked before
    // stays selected only if it is the changed element's own and the new list has it.
    if (evt.GetControlID() == kCtlDiagramNodeType) {
        FillVerbs();
        return;
    }
    if (evt.GetControlID() != kCtlDiagramElemVerbs) return;
    JnVerb* pVerb = m_verbs.GetCurrentItem();
    if (!pVerb) return;
    // Picking a verb is what makes the node a sub-node, so the box follows the choice.
    m_subNode.SetChecked(1);
    // A verb to another type makes that type the chosen one, the verb still selected.
    if (JnObjType* pTarget = pVerb->pkGetTargetType(); pTarget && pTarget != m_types.GetCurrentItem()) {
        // Setting the type would otherwise come back here and refill the list without the picked
        // verb. With no type chosen, picking a verb that leads to type B selects B and narrows the
        // list to the verbs into B. The flag was 0 on entry, so 0 is right at the end.
        m_fQuiet = 1;
        m_types.SetCurrentItem(pTarget);
        FillVerbList(m_verbs, pTarget, 1, pVerb);
        m_fQuiet = 0;
    }
}

void JnWinAddDiagramNodeDialog::Pressed(int iControlId)
{
    // Set before the style dialog opens, so a change of style or font alone is enough for OK to
    // store the element.
    SetNeedUpdate(1);
    if (iControlId == kCtlDiagramNodeSubNode) {
        m_fQuiet = 1;
        if (!m_subNode.isChecked()) {
            m_verbs.ChangeCurrentIndex(-1);
            m_verbs.Disable();
        } else {
            m_verbs.Enable();
            // The first verb is the default for a fresh check; the element's own verb, if it has
            // one, then takes its place.
            m_verbs.ChangeCurrentIndex(0);
            if (m_pElem && m_pElem->GetVerb()) m_verbs.SetCurrentItem(m_pElem->GetVerb());
        }
        m_fQuiet = 0;
    } else if (iControlId == kCtlDiagramNodeStyle) {
        // The temporary runs the whole style dialog in its constructor and writes to this dialog's
        // public style fields.
        JnWinNodeStyleDialog{this};
    }
}

// Stores the element through the owner window. Beeps, or a name the window refuses, leave the
// dialog open with the entries intact.
void JnWinAddDiagramNodeDialog::OKed()
{
    if (!NeedUpdate()) {
        EndDlg(IDOK);
        return;
    }
    const std::string strName = Read(m_name, kNameChars);
    const std::string strText = DiagramElemDescription(Font, Read(m_description, kNodeDescriptionChars));
    JnObjType* pType = m_types.GetCurrentItem();
    JnVerb* pVerb = m_subNode.isChecked() ? m_verbs.GetCurrentItem() : nullptr;
    // A node needs a name, a type and a brush. The brush index is negative when no brush line is
    // current.
    if (strName.empty() || !pType || iBrush < 0) {
        RyGetModalService()->Beep();
        return;
    }
    // A new element has its name checked and its number drawn here, but it is in no list until
    // AddElem below.
    JnDiagramElem* pElem = m_pElem ? m_pElem : m_pWin->pkNewElem(strName.c_str(), strText.c_str(), 1);
    if (!pElem) return;
    // The name is checked before SetNode, so a refused name leaves the existing element untouched.
    if (m_pElem && !m_pWin->fCheckElemName(strName.c_str(), m_pElem, 1)) return;
    pElem->SetNode(pType, pVerb, iBrush, iShape, fFullName, static_cast<short>(iLayer()));
    if (m_pElem)
        m_pWin->fChangeElem(pElem, strName.c_str(), strText.c_str());
    else
        m_pWin->AddElem(pElem);
    m_fStored = 1;
    EndDlg(IDOK);
}

// ---- the node style dialog ----

JnWinNodeStyleDialog::JnWinNodeStyleDialog(JnWinAddDiagramNodeDialog* pNode)
    : JnWinDialog(pNode, kDlgDiagramNodeStyle), m_pNode(pNode), m_fullName(this, kCtlNodeStyleFullName),
      m_brush(this, kCtlNodeStyleBrush), m_shape(this, kCtlNodeStyleShape)
{
    // The line number is used as the index into BRUSHES, so a brush without a name still takes an
    // empty line to keep the later ones in step.
    for (const DiagBrush& brush : BRUSHES) m_brush.AddString(brush.pszName ? brush.pszName : "");
    // The order is the meaning of iShape: 0 is the rectangle, 1 the rounded rectangle, 2 the
    // ellipse.
    for (int iText : {kTxtDiagramShapeRectangle, kTxtDiagramShapeRoundedRectangle, kTxtDiagramShapeEllipse})
        m_shape.AddString(RyResText(iText));
    m_brush.ChangeCurrentIndex(pNode->iBrush);
    m_shape.ChangeCurrentIndex(pNode->iShape);
    m_fullName.SetChecked(pNode->fFullName);
    SetNeedUpdate(0);
    Show();
}

void JnWinNodeStyleDialog::ListBoxSel(ControlEvt&) { SetNeedUpdate(1); }

void JnWinNodeStyleDialog::Pressed(int iControlId)
{
    SetNeedUpdate(1);
    if (iControlId == kCtlDiagramElemFont) RyGetModalService()->FontDialog(this, m_pNode->Font);
}

void JnWinNodeStyleDialog::OKed()
{
    // Copies the style to the node dialog's fields; the element itself gets it when that dialog is
    // confirmed.
    m_pNode->iBrush = m_brush.GetCurrentIndex();
    m_pNode->iShape = m_shape.GetCurrentIndex();
    m_pNode->fFullName = m_fullName.isChecked();
    EndDlg(IDOK);
}

// ---- the link dialog ----

JnWinAddDiagramLinkDialog::JnWinAddDiagramLinkDialog(JnWinDiagramElem* pWin, JnDiagramElem* pElem)
    : JnWinDialog(pWin, kDlgAddDiagramLink), m_pWin(pWin), m_pElem(pElem), m_name(this, kCtlDiagramLinkName),
      m_description(this, kCtlDiagramLinkDescription),
      m_verbs(this, kCtlDiagramElemVerbs), m_layers{{{this, kCtlDiagramElemLayer1},
                                                     {this, kCtlDiagramElemLayer2},
                                                     {this, kCtlDiagramElemLayer3},
                                                     {this, kCtlDiagramElemLayer4}}},
      m_rect(this, kCtlDiagramLinkRect), m_key(this, kCtlDiagramLinkKey), m_bold(this, kCtlDiagramLinkBold),
      m_crowsFeet(this, kCtlDiagramLinkCrowsFeet), m_arrow(this, kCtlDiagramLinkArrow),
      m_noArrow(this, kCtlDiagramLinkNoArrow), m_targetAbove(this, kCtlDiagramLinkTargetAbove),
      m_sourceAbove(this, kCtlDiagramLinkSourceAbove)
{
    m_name.SetTextLimit(kNameChars);
    m_description.SetTextLimit(kLinkDescriptionChars);
    m_font = DefaultFont();
    m_verbs.InitBox(VerbLine, 1, 0);
    // A new link starts without an arrow and with the target above. The direction buttons stay
    // disabled until the rectangle box is checked.
    m_noArrow.SetChecked(1);
    m_targetAbove.SetChecked(1);
    EnableDirection(0);
    int iLayer = 0;
    if (pElem) {
        SetCaption(RyResText(kTxtChangeDiagramLink));
        m_name.SetText(pElem->pszGetSimpleName());
        m_description.SetText(pElem->Description());
        m_rect.SetChecked(pElem->IsRect());
        m_key.SetChecked(pElem->fIsKey());
        m_bold.SetChecked(pElem->IsBold());
        // The three tests exclude one another, so at most one arrow button ends up checked.
        m_noArrow.SetChecked(pElem->Arrow() == ARROW_NONE);
        m_arrow.SetChecked(pElem->Arrow() == ARROW_HEAD);
        m_crowsFeet.SetChecked(pElem->Arrow() == ARROW_CROWSFEET);
        // The stored direction is shown for rectangular links alone; other links keep the default
        // of target above.
        if (pElem->IsRect()) {
            EnableDirection(1);
            m_targetAbove.SetChecked(pElem->ChildToParent() == 1);
            m_sourceAbove.SetChecked(pElem->ChildToParent() != 1);
        }
        iLayer = std::clamp(static_cast<int>(pElem->bGetLayer()), 0, 3);
        m_font = pElem->GetFont();
    }
    m_layers[static_cast<size_t>(iLayer)].SetChecked(1);
    FillVerbs();
    SetNeedUpdate(0);
    Show();
}

void JnWinAddDiagramLinkDialog::FillVerbs()
{
    Progressf("%s", "");
    // No target type is given, so the list holds the verbs between non-terminal types, whatever
    // they lead to.
    FillVerbList(m_verbs, nullptr, 1, m_pElem ? m_pElem->GetVerb() : nullptr);
}

int JnWinAddDiagramLinkDialog::iLayer()
{
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].isChecked()) return static_cast<int>(i);
    return 0;
}

void JnWinAddDiagramLinkDialog::EnableDirection(int fEnable)
{
    for (RadioButton* p : {&m_targetAbove, &m_sourceAbove}) fEnable ? p->Enable() : p->Disable();
}

void JnWinAddDiagramLinkDialog::ListBoxSel(ControlEvt&) { SetNeedUpdate(1); }

void JnWinAddDiagramLinkDialog::Pressed(int iControlId)
{
    SetNeedUpdate(1);
    if (iControlId == kCtlDiagramElemFont) {
        RyGetModalService()->FontDialog(this, m_font);
    } else if (iControlId == kCtlDiagramLinkRect) {
        if (m_rect.isChecked()) {
            EnableDirection(1);
        } else {
            // Direction goes with the rectangle: unchecking it returns to target above, and OK
            // then stores 1 whatever was chosen before.
            m_targetAbove.SetChecked(1);
            m_sourceAbove.SetChecked(0);
            EnableDirection(0);
        }
    }
}

void JnWinAddDiagramLinkDialog::OKed()
{
    if (!NeedUpdate()) {
        EndDlg(IDOK);
        return;
    }
    const std::string strName = Read(m_name, kNameChars);
    const std::string strText = DiagramElemDescription(m_font, Read(m_description, kLinkDescriptionChars));
    JnVerb* pVerb = m_verbs.GetCurrentItem();
    // Unlike a node, a link can't do without a verb.
    if (strName.empty() || !pVerb) {
        RyGetModalService()->Beep();
        return;
    }
    JnDiagramElem* pElem = m_pElem ? m_pElem : m_pWin->pkNewElem(strName.c_str(), strText.c_str(), 0);
    if (!pElem) return;
    if (m_pElem && !m_pWin->fCheckElemName(strName.c_str(), m_pElem, 0)) return;
    // The head is tested first, then the crow's feet; with neither checked the link has no arrow.
    const ArrowType eArrow = m_arrow.isChecked() ? ARROW_HEAD : m_crowsFeet.isChecked() ? ARROW_CROWSFEET : ARROW_NONE;
    // The direction is stored as 1 for target above and 0 for source above, matching the
    // ChildToParent test in the constructor.
    pElem->SetLink(pVerb, eArrow, m_rect.isChecked(), m_key.isChecked(), m_bold.isChecked(),
                   m_sourceAbove.isChecked() ? 0 : 1, static_cast<short>(iLayer()));
    if (m_pElem)
        m_pWin->fChangeElem(pElem, strName.c_str(), strText.c_str());
    else
        m_pWin->AddElem(pElem);
    // Reached after storing alone, so cancelling or closing without edits leaves it 0 for the
    // caller.
    m_fStored = 1;
    EndDlg(IDOK);
}
