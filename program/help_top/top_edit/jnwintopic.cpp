// The help topic editor and its title and keywords dialogs.
#include "program/help_top/top_edit/jnwintopic.h"

#include "program/gen/helpgen/jngentopic.h"
#include "program/gen/base/jngentpc.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adproj.h"
#include "panel/prop/jnpropset.h"
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/utils/stock.h"
#include "program/main/dialogs/jnwinfinddlg.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/helptopics.h"
#include "resources/ids/msggen.h"
#include "resources/ids/ui/helptopics.h"
#include "resources/ids/ui/largeprop.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/winbase.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr int kEditId = 1;
constexpr int kStyleListId = 2;
constexpr int kEditorKind = 4;
// How far the reference check looks each way from the selection.
constexpr int kBoundaryReach = 60;
constexpr int kTitleChars = 32;
constexpr int kKeywordChars = 32;
// Length at which OKed cuts a keyword before storing it. Typed keywords already stop at
// kKeywordChars, so this cut concerns longer ones that were read in from the property.
constexpr int kKeywordStored = 128;
// Upper bound for the text that fDrop inserts for one drag object; anything beyond it is cut off.
constexpr size_t kInsertChars = 32752;
// Room for one statement's text. The buffer in fDrop is one character larger, which leaves space
// for the terminating zero.
constexpr size_t kLineChars = 32751;
// Drag kinds that count here: model objects, texts, items with a text form.
constexpr int kDragObjects = 1;
constexpr int kDragTexts = 3;
constexpr int kDragLines = 5;

// 1 for "@", 2 for "#", 3 for "$", 4 for "^".
int MarkerKind(char c)
{
    // fRefuseChange needs the kind just to tell "@" from the other markers, since that one gets a
    // message and the others a beep.
    switch (c) {
    case '@': return 1;
    case '#': return 2;
    case '$': return 3;
    case '^': return 4;
    default: return 0;
    }
}

// Each reference of the text whose content the rule says is unresolved.
template <class Fn> void ForEachReference(const std::string& str, Fn fn)
{
    // Written as i + 1 < size, not i < size - 1, because the unsigned size minus one would wrap
    // around on an empty text.
    for (size_t i = 0; i + 1 < str.size(); ++i) {
        if (!fIsTopicMarker(str[i]) || str[i + 1] != '<') continue;
        // In "@<Name>@" the marker is at 0 and ">" at 6, so fn gets the four characters from 2,
        // "Name", and the scan goes on at 7. Without a ">" ahead no later reference can be
        // complete either, so the whole scan ends.
        size_t iClose = str.find('>', i + 2);
        if (iClose == std::string::npos) return;
        fn(str.substr(i + 2, iClose - i - 2));
        i = iClose;
    }
}

// Gives the text one character per line break, which is how the edit widget counts its positions.
// Selection offsets can then index the string directly.
std::string WithoutCR(const std::string& str)
{
    std::string out;
    out.reserve(str.size());
    for (char c : str)
        if (c != '\r') out += c;
    return out;
}

// Takes the shell's files dropped on the edit to the editor.
class DropFilter : public QObject {
public:
    // The window owns this filter and takes it off the widgets in its destructor, so the plain
    // pointer back to the window is enough.
    explicit DropFilter(JnWinTopic* pWin) : m_pWin(pWin) {}
    bool eventFilter(QObject* pObj, QEvent* pEvent) override
    {
        // Qt delivers a drop just where the drag was accepted before, so enter and move have to be
        // accepted too. Both event classes derive from QDropEvent, which makes the one cast below
        // valid for either.
        if (pEvent->type() == QEvent::DragEnter || pEvent->type() == QEvent::DragMove) {
            auto* p = static_cast<QDropEvent*>(pEvent);
            if (p->mimeData() && p->mimeData()->hasUrls()) {
                p->acceptProposedAction();
                return true;
            }
        } else if (pEvent->type() == QEvent::Drop) {
            auto* p = static_cast<QDropEvent*>(pEvent);
            if (p->mimeData() && p->mimeData()->hasUrls()) {
                std::vector<std::string> paths;
                // A URL that is not a local file yields an empty path. DropFiles finds no
                // extension in it and answers with a beep.
                for (const QUrl& url : p->mimeData()->urls()) paths.push_back(RyFromQString(url.toLocalFile()));
                p->acceptProposedAction();
                m_pWin->DropFiles(paths);
                // Returning true keeps the event from the edit, which would otherwise handle the
                // URLs itself. Drags without URLs fall through to the base filter and reach the
                // edit as usual.
                return true;
            }
        }
        return QObject::eventFilter(pObj, pEvent);
    }

private:
    JnWinTopic* m_pWin;
};

// Creates both child controls and hands the window back, so that the call can stand inside the
// initializer of m_pEdit. Initializers run in the order the class declares its members, so m_pEdit
// has to be declared ahead of m_pStyles for the combo box to exist when it is wrapped.
Window* WithControls(Window* pWindow)
{
    pWindow->CreateItem(kStyleListId, RYC_COMBO, 0, Rectangle(2, 2, 262, 164));
    pWindow->CreateItem(kEditId, RYC_MULTIEDIT, 0, pWindow->CanvasRect());
    return pWindow;
}
} // namespace

// Gives one editor per topic: a window already open for it is brought to the front and returned
// instead of a second one. Null comes back when there is no topic or when it yields no topic text
// property.
Window* pkCreateWinTopic(JnObj* pTopic)
{
    if (!pTopic) return nullptr;
    if (JnWinMDIBase* pFrame = JnAppMainFrame())
        if (Window* pOpen = pFrame->poFindWindowByObj(pTopic, kMenuTopicEditor)) {
            if (QWidget* p = pOpen->Handle()) p->raise();
            pOpen->Show();
            return pOpen;
        }
    JnLargeProperty* pProp = pTopic->pkGetLargeProperty(LP_TOPIC);
    if (!pProp) return nullptr;
    return new JnWinTopic(pProp, pTopic);
}

// ---- JnWinTopic ----

JnWinTopic::JnWinTopic(JnLargeProperty* pTopicText, JnObj* pTopic)
    : JnWinLargePropEditor(kMenuTopicEditor, kEditorKind, pTopicText, pTopic),
      m_pEdit(std::make_unique<MultiLineEdit>(WithControls(this), ResID(kEditId))),
      m_pStyles(std::make_unique<ComboBox>(this, ResID(kStyleListId))), m_pTopic(pTopic)
{
    // Comes before the early return below, so the destructor's JNUnRegisterTopic has its
    // counterpart even when no topic type is found.
    JNRegisterTopic();
    // The set belongs to the object that owns the text property; the topic itself stands in when
    // no property was passed.
    m_pSet = std::make_unique<JnPropSet>(pTopicText ? pTopicText->pobjGetObject() : pTopic, 0);
    // The type as a generation run chooses it, held here.
    if (fChooseTopicType()) m_pType = pkGetChosenTopicType();
    if (!m_pType) {
        // The close request is posted, not carried out here, because the object is still under
        // construction. Nothing after this point has run then: no styles, no drop filter and no
        // loaded text.
        PostMessage(WM_CLOSE);
        return;
    }
    for (JnBasicObject* p : m_pType->Styles()) {
        auto* pStyle = dynamic_cast<JnTopicStyle*>(p);
        if (!pStyle) continue;
        std::string strName = pStyle->pszGetSimpleName();
        size_t iTab = strName.find('\v');
        // The key is the part of the simple name behind the vertical tab. A name "X\vkey" with the
        // description "Bold text" is listed as "key Bold text", and InsertStyle later takes the
        // key back from the front of that entry. Without a tab the key is empty and the entry
        // starts with the blank.
        const std::string strKey = DecodeBlanks(iTab == std::string::npos ? "" : strName.c_str() + iTab + 1);
        m_pStyles->AddString((strKey + " " + DecodeBlanks(pStyle->Description())).c_str());
    }
    if (m_pStyles->GetCount() > 1)
        m_pStyles->ChangeCurrentIndex(1);
    else if (m_pStyles->GetCount() > 0)
        m_pStyles->ChangeCurrentIndex(0);
    m_pStyles->ChangeFont(AppFont);
    m_pEdit->ChangeFont(AppFont);
    m_pEdit->SetTextLimit(kTopicEditLimit);
    if (fIsReadOnly()) m_pEdit->SetReadOnly(1);
    if (QWidget* pWidget = m_pEdit->Handle()) {
        QFontMetrics metrics(pWidget->font());
        // Depends on the font set just above, so it must follow ChangeFont. A font height of 16
        // gives a strip of 29: Layout then makes the combo box 25 high from 2 and starts the edit
        // at 28.
        m_iStripHeight = metrics.height() + 13;
        m_pDropFilter = std::make_unique<DropFilter>(this);
        pWidget->setAcceptDrops(true);
        if (auto* pPlain = qobject_cast<QPlainTextEdit*>(pWidget)) {
            // QPlainTextEdit is a scroll area whose drag and drop events arrive at its viewport,
            // so the viewport needs the filter as well as the widget itself.
            pPlain->viewport()->setAcceptDrops(true);
            pPlain->viewport()->installEventFilter(m_pDropFilter.get());
        }
        pWidget->installEventFilter(m_pDropFilter.get());
    }
    const Rectangle client = CanvasRect();
    Layout(client.Width(), client.Height());
    m_pStyles->Show();
    m_pEdit->Show();
    LoadText();
    SetWindowCaption();
    Show();
    m_pEdit->SetFocus();
}

JnWinTopic::~JnWinTopic()
{
    // The filter has to come off while the widget still exists, that is before m_pEdit is
    // released.
    if (QWidget* pWidget = m_pEdit ? m_pEdit->Handle() : nullptr) {
        pWidget->removeEventFilter(m_pDropFilter.get());
        if (auto* pPlain = qobject_cast<QPlainTextEdit*>(pWidget))
            pPlain->viewport()->removeEventFilter(m_pDropFilter.get());
    }
    m_pEdit.reset();
    m_pStyles.reset();
    JNUnRegisterTopic();
}

// Returns the raw text of a property, or "" when the property is missing, empty or cannot be
// copied; callers cannot tell these cases apart.
std::string JnWinTopic::PropText(int iProp)
{
    if (!m_pSet || !m_pSet->pkGetProperty(iProp)) return "";
    int iLen = m_pSet->iGetPropertyTextLength(iProp);
    if (iLen < 1) return "";
    // One character more than the length, zero filled, so the copy stays terminated. The resize
    // afterwards drops everything from the first zero on.
    std::string str(static_cast<size_t>(iLen) + 1, '\0');
    if (!m_pSet->fCopyPropertyValue(iProp, str.data(), PVV_RAW)) return "";
    str.resize(std::strlen(str.c_str()));
    return str;
}

// Changes the property set in memory, adding the property if needed and taking null as "". It
// neither marks the window as changed nor writes the file: the first is up to the caller, the
// second to fSave.
void JnWinTopic::SetPropText(int iProp, const char* pszText)
{
    if (!m_pSet) return;
    if (!m_pSet->pkGetProperty(iProp)) m_pSet->fAddProperty(iProp, PVT_TEXT, 0);
    m_pSet->fSetPropertyValue(iProp, pszText ? pszText : "");
}

// Stored text goes through the property set to ShowText. A topic without stored text gets empty
// properties instead, with its own name as the title.
void JnWinTopic::LoadText()
{
    JnLargeProperty* pProp = pLrgProp();
    if (pProp && pProp->iGetLength() > 0) {
        JnFileDesc file;
        // The || runs the load just when the open succeeded. A failure of either is logged and the
        // window still shows what the set holds.
        if (!pProp->fOpen(file, IO_READ) || !m_pSet->fLoad(file, 0, pProp))
            fJnErrorLog(m_pTopic, nullptr, kMsgPropSetLoadFailed);
        ShowText();
        Refresh();
        return;
    }
    // No text was read, so m_references is still empty here and the topics this one is linked to
    // are reported as unreferenced.
    CheckUnreferenced();
    SetLoading(1);
    for (int iProp : {kTopicBodyProp, kTopicTitleProp, kTopicKeywordsProp}) SetPropText(iProp, "");
    // Must follow the loop, which blanks the title along with the other two.
    SetPropText(kTopicTitleProp, m_pTopic ? m_pTopic->pszGetName() : "");
    SetLoading(0);
}

// Turns the stored body into the form the user edits, with names in place of stored references,
// and rebuilds m_references from the objects found on the way. fSave needs that list to turn the
// names back.
void JnWinTopic::ShowText()
{
    m_references.clear();
    JnGenTpc gen(m_pTopic, nullptr);
    gen.rGetBodyText() = PropText(kTopicBodyProp).c_str();
    JnContainer<JnObj> found;
    RyString strEdited;
    gen.ResolveReferences(strEdited, &found);
    // Other objects can be referenced too, but just topics are kept, since MakeTriples links topic
    // to topic.
    for (JnObj* pObj : found)
        if (pObj && pObj->pkGetObjType() == pk_TYPE_Topic) m_references.push_back(pObj);
    // A reference still in stored form did not resolve.
    ForEachReference(strEdited.str(), [&](const std::string& strRef) {
        if (strRef.find('\v') != std::string::npos)
            fJnErrorLog(m_pTopic, nullptr, kMsgTopicObjectMissing, strRef.c_str());
    });
    // The flag makes EditChange ignore the notification, so filling the edit is not taken for
    // typing.
    m_fInternal = 1;
    m_pEdit->SetText(strEdited.c_str());
    m_fInternal = 0;
    // Baseline that fRefuseChange puts back when it rejects an edit. Each accepted change has to
    // renew it.
    m_strPrevious = PlainText();
}

void JnWinTopic::Layout(int iWidth, int iHeight)
{
    // The combo box is as wide as the window allows, up to 260: a window 200 wide gives 196.
    if (QWidget* p = m_pStyles->Handle()) p->setGeometry(2, 2, std::min(iWidth - 4, 260), m_iStripHeight - 4);
    if (QWidget* p = m_pEdit->Handle()) {
        p->setUpdatesEnabled(false);
        // One pixel hangs over at the left and at the right, and the bottom ends flush. For a
        // window of 400 by 300 with a strip of 29 the edit lies at -1, 28 and is 402 by 272.
        // Updates are off meanwhile so that no half-done state is drawn.
        p->setGeometry(-1, m_iStripHeight - 1, iWidth + 2, std::max(0, iHeight - m_iStripHeight + 1));
        p->setUpdatesEnabled(true);
    }
}

// Records each referenced topic as a triple in the local model. It just adds: a triple whose topic
// is no longer referenced stays and is left for CheckUnreferenced to report.
void JnWinTopic::MakeTriples()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !m_pTopic) return;
    for (JnObj* pRef : m_references) pMdl->HasOrCreateTriple(m_pTopic, pk_VERB_TpcReferencesTpc, pRef);
}

// The check opposite to MakeTriples: it logs topics that the model links to this one but that
// m_references lacks. It compares with that list, not with the text in the edit.
void JnWinTopic::CheckUnreferenced()
{
    if (!m_pTopic) return;
    JnGenObj gen(m_pTopic, nullptr, 0);
    JnQryObj* pQry = gen.pkGetQueryObject();
    if (!pQry || pQry->fHasCircularity(1)) return;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pk_VERB_TpcReferencesTpc, 0, 0);
    for (JnQryTrp* pTrp : triples) {
        JnQryObj* pTarget = pTrp->pkGetTarget();
        // m_references holds the model's own objects, so the query's object has to be traced back
        // to its real one before pointers can be compared.
        JnObj* pReal = pTarget ? pTarget->pobjGetBaseReal() : nullptr;
        if (!pReal || pReal->pkGetObjType() != pk_TYPE_Topic) continue;
        if (std::find(m_references.begin(), m_references.end(), pReal) != m_references.end()) continue;
        fJnErrorLog(m_pTopic, nullptr, kMsgUnreferencedTopic, FullName(pReal).c_str());
    }
}

// Works on m_references as ShowText and drops have left it; the text in the edit is not read
// again.
void JnWinTopic::Refresh()
{
    SetWindowCaption();
    MakeTriples();
    CheckUnreferenced();
}

// Converts the edited text to stored form, puts it into the property set and writes the whole set,
// title and keywords included. It returns 1 on success and 0 on failure. Unresolved names are
// logged but do not stop the save.
int JnWinTopic::fSave()
{
    Progressf("%s", "");
    MakeTriples();
    const std::string strEdited = m_pEdit->GetText().str();
    RyString strStored = TopicTextToStored(strEdited.c_str(), m_references);
    // A name left as it was did not resolve.
    ForEachReference(strStored.str(), [&](const std::string& strRef) {
        if (strRef.find('\v') == std::string::npos)
            fJnErrorLog(m_pTopic, nullptr, kMsgTopicObjectMissing, strRef.c_str());
    });
    JnLargeProperty* pProp = pLrgProp();
    if (!pProp || !m_pSet) return 0;
    if (!m_pSet->pkGetProperty(kTopicBodyProp) && !m_pSet->fAddProperty(kTopicBodyProp, PVT_TEXT, 0)) return 0;
    if (!m_pSet->fSetPropertyValue(kTopicBodyProp, strStored.c_str())) return 0;
    JnFileDesc file;
    if (!pProp->fOpen(file, IO_WRITE)) return 0;
    LONG lStart = file.Where();
    int fOk = m_pSet->fSave(file, 0);
    // The length is what the write moved the file position by: from 12 to 512 it is 500. LoadText
    // relies on it, as a length of 0 makes it treat the topic as new.
    pProp->iGetLength() = file.Where() - lStart;
    JnLargeProperty::ReSetLPhdrVer(pProp->GetLoadProp());
    pProp->SetModified();
    // Leaves before ClearChanged, so after a failed write the window still counts as changed.
    if (!fOk) return 0;
    ClearChanged();
    return 1;
}

std::string JnWinTopic::PlainText() { return WithoutCR(m_pEdit->GetText().str()); }

// Puts text in place of the selection, or at the cursor when nothing is selected. The editor's own
// insertions pass through here and skip the reference guard, because m_fInternal silences
// EditChange. For that reason the baseline and the changed mark, normally EditChange's work, are
// set by hand.
void JnWinTopic::ReplaceSelection(const std::string& str)
{
    auto* p = qobject_cast<QPlainTextEdit*>(m_pEdit->Handle());
    if (!p) return;
    m_fInternal = 1;
    QTextCursor cursor = p->textCursor();
    cursor.insertText(RyQString(WithoutCR(str)));
    p->setTextCursor(cursor);
    m_fInternal = 0;
    m_strPrevious = PlainText();
    SetChanged();
}

// Called after the edit has happened, it undoes a change made inside a reference and returns 1, or
// returns 0 to let it stand. Typing x into "@<Name>@" gives "@<Naxme>@" with the cursor at 5: the
// opening is found behind at 0, the closing ahead at 8, so the change is refused.
int JnWinTopic::fRefuseChange()
{
    const std::string str = PlainText();
    int s = 0, e = 0;
    m_pEdit->GetSelection(s, e);
    const int n = static_cast<int>(str.size());
    // Yields a zero character outside the text, so the looks at i - 1 and i + 1 below need no
    // bounds checks of their own.
    auto At = [&](int i) { return i >= 0 && i < n ? str[static_cast<size_t>(i)] : '\0'; };
    // Backward: an opening ("@<") or a closing (">@"), whichever comes first.
    int iAb = -1, iZb = -1, iKb = 0;
    for (int i = s - 1; i >= 0 && i >= s - kBoundaryReach; --i) {
        if (fIsTopicMarker(At(i)) && At(i + 1) == '<') {
            iAb = i;
            iKb = MarkerKind(At(i));
            break;
        }
        // A closing met first means the cursor is behind a finished reference. In "@<Name>@x" with
        // the cursor at 9 the search stops at 7, iAb stays -1 and the change is allowed.
        if (fIsTopicMarker(At(i)) && At(i - 1) == '>') {
            iZb = i;
            break;
        }
    }
    // Forward from the end of the selection: the same.
    int iAf = -1, iZf = -1, iKf = 0;
    for (int i = e; i < n && i < e + kBoundaryReach; ++i) {
        // An opening met first belongs to the next reference, so the cursor is not inside one and
        // iZf stays -1.
        if (fIsTopicMarker(At(i)) && At(i + 1) == '<') {
            iAf = i;
            break;
        }
        if (fIsTopicMarker(At(i)) && At(i - 1) == '>') {
            iZf = i;
            iKf = MarkerKind(At(i));
            break;
        }
    }
    (void)iZb;
    (void)iAf;
    // Inside a reference: its opening behind, its closing ahead.
    if (iAb == -1 || iZf == -1) return 0;
    m_fInternal = 1;
    m_pEdit->SetText(m_strPrevious.c_str());
    // Setting the text loses the cursor, so it is put one position back, where it stood before a
    // single typed character; max keeps it from going below 0.
    m_pEdit->SetSelection(std::max(0, s - 1), std::max(0, e - 1));
    m_fInternal = 0;
    if (iKb == 1 && iKf == 1)
        RyGetModalService()->MessageBox(RyResText(kMsgTopicHotspotEdit), RyResText(kTxtInformationKey),
                                        MB_OK | MB_ICONINFORMATION, this);
    else
        RyGetModalService()->Beep();
    return 1;
}

void JnWinTopic::EditChange(ControlEvt& evt)
{
    if (evt.GetControlID() != kEditId || m_fInternal) return;
    if (!m_pEdit->isModified()) return;
    // Has to run before the next line, since it restores the old m_strPrevious. A refused edit
    // also must not mark the window as changed.
    if (fRefuseChange()) return;
    m_strPrevious = PlainText();
    SetChanged();
}

void JnWinTopic::InsertStyle()
{
    const int i = m_pStyles->GetCurrentIndex();
    if (i < 0) return;
    std::string str = m_pStyles->GetString(i).str();
    size_t iBlank = str.find(' ');
    // Keeps the key and the blank after it, so "key Bold text" inserts "key " and the user can
    // type on directly.
    if (iBlank != std::string::npos) str.resize(iBlank + 1);
    ReplaceSelection(str);
    m_pEdit->SetFocus();
}

// Looks for m_strSearch from m_iSearchPos to the end, ignoring case and without wrapping round,
// and selects the hit. For "top" in "Topic top" the first hit is 0 to 3; SearchAgain goes on from
// 3 and finds 6 to 9.
int JnWinTopic::fSearch()
{
    const std::string str = PlainText();
    if (m_strSearch.empty()) return 0;
    const size_t nFind = m_strSearch.size();
    for (size_t i = static_cast<size_t>(std::max(0, m_iSearchPos)); i + nFind <= str.size(); ++i) {
        if (RyStrNCmpI(str.c_str() + i, m_strSearch.c_str(), static_cast<int>(nFind)) != 0) continue;
        m_pEdit->SetSelection(static_cast<int>(i), static_cast<int>(i + nFind));
        m_iSearchPos = static_cast<int>(i) + 1;
        return 1;
    }
    return 0;
}

namespace {
void NotFound(Window* pOwner, const std::string& strText)
{
    char sz[512];
    std::snprintf(sz, sizeof sz, RyResText(kMsgTopicTextNotFound), strText.c_str());
    RyGetModalService()->MessageBox(sz, RyResText(kTxtSearchCompleteCaption), MB_OK | MB_ICONINFORMATION, pOwner);
}
} // namespace

void JnWinTopic::Find()
{
    JnWinFindTextDialog dlg(this, m_strSearch.c_str());
    if (dlg.Result() != IDOK || dlg.GetFindText().empty()) return;
    m_strSearch = dlg.GetFindText();
    // Remembered for SearchAgain: 1 repeats a plain search, 2 also offers the replacement, 0 means
    // nothing was searched yet.
    m_iSearchKind = 1;
    // A new search begins at the top of the text, wherever the cursor is.
    m_iSearchPos = 0;
    if (!fSearch()) NotFound(this, m_strSearch);
}

namespace {
// Asks whether the selected occurrence is replaced; Yes replaces it.
int fConfirmReplace(Window* pOwner, const std::string& strFind, const std::string& strReplace)
{
    char szText[600], szCaption[300];
    std::snprintf(szText, sizeof szText, RyResText(kMsgTopicConfirmReplace), strFind.c_str(), strReplace.c_str());
    std::snprintf(szCaption, sizeof szCaption, RyResText(kTxtConfirmReplaceCaption), strFind.c_str());
    return RyGetModalService()->MessageBox(szText, szCaption, MB_YESNO | MB_ICONQUESTION, pOwner) == IDYES;
}
} // namespace

void JnWinTopic::Replace()
{
    JnWinFindReplaceTextDialog dlg(this, m_strSearch.c_str(), m_strReplace.c_str());
    if (dlg.Result() != IDOK || dlg.GetFindText().empty()) return;
    m_strSearch = dlg.GetFindText();
    m_strReplace = dlg.GetReplaceText();
    m_iSearchKind = 2;
    m_iSearchPos = 0;
    if (!fSearch()) {
        NotFound(this, m_strSearch);
        return;
    }
    // One occurrence is handled per command; SearchAgain moves on to the next. fSearch has left
    // the hit selected, which is what ReplaceSelection overwrites.
    if (fConfirmReplace(this, m_strSearch, m_strReplace)) ReplaceSelection(m_strReplace);
}

void JnWinTopic::SearchAgain()
{
    if (m_iSearchKind == 0) {
        RyGetModalService()->Beep();
        return;
    }
    int s = 0, e = 0;
    m_pEdit->GetSelection(s, e);
    // The end of the selection lies behind the last hit, or behind the text that replaced it. A
    // replacement containing the search text is therefore not found again, and a cursor moved by
    // the user is respected.
    m_iSearchPos = e;
    if (!fSearch()) {
        NotFound(this, m_strSearch);
        return;
    }
    if (m_iSearchKind == 2 && fConfirmReplace(this, m_strSearch, m_strReplace)) ReplaceSelection(m_strReplace);
}

void JnWinTopic::TitleCommand()
{
    JnWinTopicTitleDialog dlg(this);
    // The dialog's OKed has already put the title into the property set; what is left is to mark
    // the window so that it gets saved.
    if (dlg.Result() == IDOK && dlg.NeedUpdate()) SetChanged();
}

void JnWinTopic::KeywordsCommand()
{
    JnWinTopicKeyDialog dlg(this);
    if (dlg.Result() == IDOK && dlg.NeedUpdate()) SetChanged();
}

// Accepts exactly one file with the extension .bmp in either case and inserts a bitmap reference
// by file name alone: "/pics/Logo.BMP" becomes "\{bmc Logo.BMP\}".
void JnWinTopic::DropFiles(const std::vector<std::string>& paths)
{
    if (paths.size() != 1) {
        RyGetModalService()->Beep();
        return;
    }
    std::string strFile = paths[0];
    size_t iSlash = strFile.find_last_of("/\\");
    if (iSlash != std::string::npos) strFile = strFile.substr(iSlash + 1);
    size_t iDot = strFile.find_last_of('.');
    const std::string strExt = iDot == std::string::npos ? "" : strFile.substr(iDot);
    if (RyStrCmpI(strExt.c_str(), ".BMP") != 0) {
        RyGetModalService()->Beep();
        return;
    }
    // The name and the extension joined with one period.
    ReplaceSelection("\\{bmc " + strFile.substr(0, iDot) + "." + strExt.substr(1) + "\\}");
}

// Needs an editable text and at least one item of a usable kind. A drag whose last item is this
// very topic is refused; if the topic comes earlier among other objects, the drop is allowed and
// fDrop skips it.
int JnWinTopic::fCanDrop(POINT)
{
    if (fIsReadOnly() || m_pEdit->isReadOnly()) return 0;
    JnContainer<JnDragObject>* pObjects = rkGetDragObjects();
    if (!pObjects) return 0;
    JnObj* pLast = nullptr;
    int fAny = 0;
    for (JnDragObject* pDrag : *pObjects) {
        const int iType = pDrag->iGetType();
        if (iType != kDragObjects && iType != kDragTexts && iType != kDragLines) continue;
        for (JnObj* p : pDrag->rctGetData()) {
            fAny = 1;
            // Data of the other two kinds are not model objects behind their pointers, so they are
            // not kept for the comparison with the topic.
            pLast = iType == kDragObjects ? p : nullptr;
        }
    }
    return fAny && (!pLast || pLast != m_pTopic);
}

// Builds one text per drag object and inserts it at the cursor, so several drag objects follow one
// another. The result is 1 as soon as one of them contributed text.
int JnWinTopic::fDrop(POINT pt)
{
    if (!fCanDrop(pt)) return 0;
    int fInserted = 0;
    for (JnDragObject* pDrag : *rkGetDragObjects()) {
        std::string strBuf;
        if (pDrag->iGetType() == kDragTexts) {
            strBuf = "@";
            // The items are character strings carried as JnObj pointers. They are joined without a
            // separator inside one pair of markers: "a" and "b" give "@ab@".
            for (JnObj* p : pDrag->rctGetData())
                if (p) strBuf += reinterpret_cast<const char*>(p);
            strBuf += "@";
        } else if (pDrag->iGetType() == kDragLines) {
            // Action diagram lines: each statement's text on a line of its own.
            for (JnObj* p : pDrag->rctGetData()) {
                auto* pLine = reinterpret_cast<JnADTextItem*>(p);
                JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
                if (!pBlock) continue;
                std::vector<char> text(kLineChars + 1, '\0');
                pBlock->pszGetStatementText(text.data(), static_cast<int>(kLineChars));
                strBuf += std::string(text.data()) + "\r\n";
            }
        } else if (pDrag->iGetType() == kDragObjects) {
            for (JnObj* pObj : pDrag->rctGetData()) {
                if (!pObj || pObj == m_pTopic) continue;
                const bool fTopic = pObj->pkGetObjType() == pk_TYPE_Topic;
                // The user picks the form of the reference by its displayed name, and the choice
                // is compared with the same resource texts below. These texts therefore have to
                // differ from each other in every language.
                std::vector<std::string> types;
                if (fTopic)
                    types = {RyResText(kTxtDropTypePopup), RyResText(kTxtDropTypeJump),
                             RyResText(kTxtDropTypeNarrative), RyResText(kTxtDropTypeEmbedded)};
                else
                    types = {RyResText(kTxtDropTypeNarrative), RyResText(kTxtDropTypeName)};
                const std::string strName = FullName(pObj);
                JnWinGetDropTypeDialog dlg(this, strName.c_str(), types);
                const std::string& strType = dlg.GetTypeName();
                // Cancelling leaves out this object alone; the next one is still asked for.
                if (dlg.Result() != IDOK || strType.empty()) continue;
                if (fTopic) {
                    // fSave hands this list to TopicTextToStored along with the text, so a topic
                    // inserted by name has to be in it. A topic dropped twice is listed twice,
                    // which HasOrCreateTriple copes with.
                    m_references.push_back(pObj);
                    if (JnLocalMdl* pMdl = JnAppLocalMdl())
                        pMdl->HasOrCreateTriple(m_pTopic, pk_VERB_TpcReferencesTpc, pObj);
                }
                std::string strRef;
                if (strType == RyResText(kTxtDropTypePopup))
                    strRef = "{\\ul @<" + strName + ">@}^<" + strName + ">^";
                else if (strType == RyResText(kTxtDropTypeJump))
                    strRef = "{\\uldb @<" + strName + ">@}^<" + strName + ">^";
                else if (strType == RyResText(kTxtDropTypeNarrative))
                    strRef = "$<" + strName + ">$";
                else if (strType == RyResText(kTxtDropTypeEmbedded))
                    strRef = "#<" + strName + ">#";
                else
                    strRef = "@<" + strName + ">@";
                strBuf += strRef + "\r\n";
            }
        }
        // Empty when each object was skipped or cancelled; inserting then would delete the
        // selection and mark the window as changed for nothing.
        if (strBuf.empty()) continue;
        if (strBuf.size() > kInsertChars) strBuf.resize(kInsertChars);
        ReplaceSelection(strBuf);
        fInserted = 1;
    }
    return fInserted;
}

void JnWinTopic::Activate(Event& evt)
{
    m_pEdit->SetFocus();
    JnWinLargePropEditor::Activate(evt);
}

void JnWinTopic::FocusChange(FocusChangeEvt& evt)
{
    // The base class goes first, so that the edit ends up with the focus.
    JnWinLargePropEditor::FocusChange(evt);
    if (evt.gotFocus()) m_pEdit->SetFocus();
}

void JnWinTopic::ReSize(ReSizeEvt& evt)
{
    JnWinLargePropEditor::ReSize(evt);
    const Rectangle client = CanvasRect();
    Layout(client.Width(), client.Height());
}

void JnWinTopic::Close(Event& evt)
{
    m_fInternal = 1;
    m_pEdit->SetText("");
    m_fInternal = 0;
    JnWinLargePropEditor::Close(evt);
}

void JnWinTopic::MenuInit(MenuInitEvt& evt)
{
    if (Menu* pMenu = evt.GetMenu()) {
        pMenu->EnableItem(kCmdEditUndo, m_pEdit->CanUndo());
        int s = 0, e = 0;
        m_pEdit->GetSelection(s, e);
        // These three act on the selection, so they are offered just when there is one.
        for (int iId : {kCmdEditCopy, kCmdEditCut, kCmdEditDelete}) pMenu->EnableItem(iId, s != e);
        pMenu->EnableItem(kCmdTopicSearchAgain, m_iSearchKind != 0);
    }
    JnWinLargePropEditor::MenuInit(evt);
}

void JnWinTopic::MenuCommand(MenuCommandEvt& evt)
{
    switch (evt.GetItemID()) {
    case kCmdRefresh: Refresh(); break;
    case kCmdEditCopy: m_pEdit->Copy(); break;
    // Cutting, deleting, pasting and undoing run with m_fInternal clear, unlike ReplaceSelection,
    // so EditChange can check them against references as it does typing.
    case kCmdEditCut: m_pEdit->Cut(); break;
    case kCmdEditDelete: m_pEdit->DeleteSelection(); break;
    case kCmdEditPaste: m_pEdit->Paste(); break;
    // The length comes from PlainText because positions in the edit count a line break once.
    case kCmdEditSelectAll: m_pEdit->SetSelection(0, static_cast<int>(PlainText().size())); break;
    case kCmdEditUndo: m_pEdit->Undo(); break;
    case kCmdTopicInsertStyle: InsertStyle(); break;
    case kCmdTopicFind: Find(); break;
    case kCmdTopicReplace: Replace(); break;
    case kCmdTopicSearchAgain: SearchAgain(); break;
    case kCmdTopicKeywords: KeywordsCommand(); break;
    case kCmdTopicTitle: TitleCommand(); break;
    default: JnWinLargePropEditor::MenuCommand(evt); break;
    }
}

// ---- JnWinTopicTitleDialog ----

JnWinTopicTitleDialog::JnWinTopicTitleDialog(JnWinTopic* pWin)
    : JnWinDialog(pWin, kDlgTopicTitle), m_pWin(pWin), m_title(this, kCtlTopicTitle)
{
    m_title.SetTextLimit(kTitleChars);
    m_title.SetText(pWin->PropText(kTopicTitleProp).c_str());
    // Cleared after the field is filled, so that the initial text does not count as a change by
    // the user.
    SetNeedUpdate(0);
    Show();
}

void JnWinTopicTitleDialog::OKed()
{
    if (NeedUpdate()) {
        const std::string strTitle = m_title.GetText().str();
        if (strTitle.empty()) {
            RyGetModalService()->Beep();
            // Returns without EndDlg, so the dialog stays open until a title is entered or it is
            // cancelled.
            return;
        }
        m_pWin->SetPropText(kTopicTitleProp, strTitle.c_str());
    }
    EndDlg(IDOK);
}

// ---- JnWinTopicKeyDialog ----

JnWinTopicKeyDialog::JnWinTopicKeyDialog(JnWinTopic* pWin)
    : JnWinDialog(pWin, kDlgTopicKeywords), m_pWin(pWin), m_list(this, kCtlTopicKeywordList),
      m_keyword(this, kCtlTopicKeyword)
{
    m_keyword.SetTextLimit(kKeywordChars);
    const std::string strKeywords = pWin->PropText(kTopicKeywordsProp);
    size_t iStart = 0;
    // Every piece that ends with a vertical tab.
    for (size_t iTab = strKeywords.find(kTopicKeywordEnd); iTab != std::string::npos;
         iTab = strKeywords.find(kTopicKeywordEnd, iStart)) {
        // For "alpha\vbeta\v" the first round takes 0 to 5 and goes on at 6, the second takes 6 to
        // 10 and goes on at 11, where no tab is left. Text behind the last tab would not be
        // listed.
        m_list.AddString(strKeywords.substr(iStart, iTab - iStart).c_str());
        iStart = iTab + 1;
    }
    SetNeedUpdate(0);
    Show();
}

void JnWinTopicKeyDialog::Pressed(int iControlId)
{
    // Two flags with different readers: m_fChanged makes OKed rewrite the property, NeedUpdate
    // makes KeywordsCommand mark the window as changed.
    m_fChanged = 1;
    SetNeedUpdate(1);
    if (iControlId == kCtlTopicKeywordAdd) {
        const std::string str = m_keyword.GetText().str();
        // Empty and already listed keywords are refused with a beep, and the entry field keeps its
        // text for correction.
        if (str.empty() || m_list.FindStringExact(str.c_str()) >= 0) {
            RyGetModalService()->Beep();
            return;
        }
        m_list.AddString(str.c_str());
        m_keyword.SetText("");
    } else if (iControlId == kCtlTopicKeywordDelete) {
        const int i = m_list.GetCurrentIndex();
        if (i < 0) {
            RyGetModalService()->Beep();
            return;
        }
        m_list.DeleteString(i);
    } else {
        JnWinDialog::Pressed(iControlId);
    }
}

void JnWinTopicKeyDialog::OKed()
{
    if (m_fChanged) {
        std::string strKeywords;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            std::string str = m_list.GetString(i).str();
            if (str.size() > static_cast<size_t>(kKeywordStored)) str.resize(kKeywordStored);
            // Each keyword, the last one included, gets its end mark, because the constructor
            // lists just pieces that have one. An empty list stores "".
            strKeywords += str + kTopicKeywordEnd;
        }
        m_pWin->SetPropText(kTopicKeywordsProp, strKeywords.c_str());
    }
    EndDlg(IDOK);
}
