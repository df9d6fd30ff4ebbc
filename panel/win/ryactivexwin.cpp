// ActiveX elements in the designer: the placeholder control, its window element, insertion,
// naming and the property palette's device.
#include "panel/win/ryactivexwin.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/main/rypanelres.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/rytrashcan.h"

#include "platform/ryactivex/ryactivexctl.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryguidtemp.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "repository/metadata/jnknowntypes.h"
#include "tables/rypnpids.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/activex.h"
#include "resources/ids/ui/activex.h"

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

namespace {
// Placeholder value of the control name: pkInsertActiveXControl stores it on a new element, and
// RyActiveXWinCtrlObj::fCreate replaces it with a generated name once it meets it.
constexpr const char* kNewName = "...NEW...";
constexpr int kTypeRegion = 3;
// Elements of type 13 are read from, and added to, the panel's element of type 14; see
// EditProperties.
constexpr int kTypeEvent = 13;
constexpr int kTypeEvents = 14;
// Centred static text.
constexpr DWORD kCentre = 0x0001;
// Upper limit, in bytes, of each property text read from an element before it goes to the control
// or the placeholder.
constexpr size_t kMaxText = 2048;
constexpr DWORD kChild = 0x40000000;

// Shorter texts pass unchanged; of a text of 3000 bytes the first 2048 stay. The parameter is
// taken by value, so the element's own text is not touched.
std::string Cut(std::string str, size_t n = kMaxText)
{
    if (str.size() > n) str.resize(n);
    return str;
}

// The parent for a new control: the canvas when the window has one, else the window itself. Null
// comes back only when there is no window or neither handle exists, and Create then makes no
// control.
HWND CanvasOf(Window* pWindow)
{
    if (!pWindow) return nullptr;
    return pWindow->CanvasHandle() ? pWindow->CanvasHandle() : pWindow->Handle();
}

// Does nothing when the element has no definition for the property. Callers store the same text as
// the property's value too, so value and mode 2 default agree.
void SetDefaultForMode2(JnPnlElem* pElem, int iPropId, const std::string& strValue)
{
    if (JnPropDef* pDef = pElem->pkGetPropertyDef(iPropId)) pDef->fSetDefaultValue(2, strValue.c_str());
}

// A saved state is the name of a GUID; any other name gives the control no state file.
bool fIsGuidText(const std::string& str)
{
    // CLSIDFromString takes a zero-ended wide string, so each byte is widened and a 0 appended.
    // The step through unsigned char keeps bytes above 127 from being sign-extended.
    std::vector<OLECHAR> text;
    for (char c : str) text.push_back(static_cast<OLECHAR>(static_cast<unsigned char>(c)));
    text.push_back(0);
    CLSID clsid{};
    return SUCCEEDED(CLSIDFromString(text.data(), &clsid));
}

// Builds a random GUID in the braced upper-case form that fIsGuidText accepts, so the result can
// be stored as the name of a saved state.
std::string NewGuidText()
{
    std::random_device rd;
    unsigned char b[16];
    for (unsigned char& c : b) c = static_cast<unsigned char>(rd() & 0xFF);
    // These two lines set the version (4) and variant bits of a random GUID and keep the other
    // bits: 0xA7 in byte 6 becomes 0x47, and 0xFF in byte 8 becomes 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // The text has 32 digits, 4 dashes and 2 braces, 38 characters; with the ending zero it needs
    // 39 of the 40 bytes.
    char sz[40];
    std::snprintf(sz, sizeof sz, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return sz;
}

// The name box's focus empties the message.
class FocusWatch : public QObject {
public:
    // The filter has no QObject parent; the dialog holds it in m_pFocusWatch. The dialog pointer
    // is not owned and must stay valid as long as the filter does.
    FocusWatch(QWidget* pWidget, CCtrlNameDlg* pDialog) : m_pDialog(pDialog)
    {
        if (pWidget) pWidget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::FocusIn) m_pDialog->NameFocused();
        // False lets the event go on to the box, which still takes the focus as usual.
        return false;
    }

private:
    CCtrlNameDlg* m_pDialog;
};
} // namespace

// Only the first dot counts: "Lib.Grid.2" gives "Grid.2", and "Grid" stays "Grid". Null gives an
// empty text.
std::string ControlNameBase(const char* pszScopedName)
{
    const std::string str = pszScopedName ? pszScopedName : "";
    const size_t at = str.find('.');
    return at == std::string::npos ? str : str.substr(at + 1);
}

// ---- RyActiveXWinCtrlObj ----

RyActiveXWinCtrlObj::RyActiveXWinCtrlObj() = default;

// Defined here, where RyActiveXControl is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it. The control is closed before it is deleted.
RyActiveXWinCtrlObj::~RyActiveXWinCtrlObj()
{
    Hide();
    if (m_pControl) m_pControl->Close();
    m_pControl.reset();
}

// Three lines, with a null argument leaving its line empty. A class name ";Grid" becomes " ;Grid",
// so that its first character is shown as text.
std::string RyActiveXWinCtrlObj::PlaceholderText(const char* pszClassName, const char* pszClsid)
{
    std::string str = pszClassName ? pszClassName : "";
    // A text starting so would be read as the colours of a static text.
    if (!str.empty() && (str[0] == ';' || str[0] == '[')) str.insert(0, " ");
    str += "\n";
    str += pszClsid ? pszClsid : "";
    str += "\n";
    str += RyResText(kTxtAxCannotRun);
    return str;
}

// Creates the control and, whether or not that worked, the placeholder window, then settles the
// element's control name. The answer speaks of the control alone: 0 can come with a visible
// placeholder. Only without an element is neither made. The text parameter is ignored.
int RyActiveXWinCtrlObj::fCreate(HWND hParent, const char* pszClsid, const char* pszClassName, const char*,
                                 DWORD dwStyle, int x, int y, int cx, int cy, JnWinPnlElem* pWinElem)
{
    JnPnlElem* pElem = pWinElem ? pWinElem->pkGetElement() : nullptr;
    if (!pElem) return 0;
    const std::string strProperties = Cut(pElem->ReadText(kPropActiveXProperties));
    const std::string strEvents = Cut(pElem->ReadText(kPropEventMappings));
    const std::string strState = Cut(pElem->ReadText(kPropActiveXClass));
    std::string strName = Cut(pElem->ReadText(kPropControlName));
    RyString strStateFile;
    // The file name stays empty unless the stored state is a GUID and a file name can be formed
    // from it; the control is then created with an empty state file name.
    if (!strState.empty() && fIsGuidText(strState) && RyGetGuidTempFileName(strState.c_str(), strStateFile))
        AddToTrashCan(strStateFile.c_str());
    m_pControl = std::make_unique<RyActiveXControl>();
    // RECT wants edges, not sizes: x 10 with cx 100 gives a right edge of 110.
    const RECT rc{x, y, x + cx, y + cy};
    const int fCreated = m_pControl->fCreate(pszClsid, pszClassName, dwStyle, rc, hParent, 1, strProperties.c_str(),
                                             strEvents.c_str(), strStateFile.c_str(), 0, 0);
    // In the control's place: the framed box.
    JnWinCtrlObj::fCreate(hParent, nullptr, "static", PlaceholderText(pszClassName, pszClsid).c_str(),
                          dwStyle | WS_BORDER | kCentre, x, y, cx, cy, pWinElem);
    // The cast gives null when no window was made or when it is no label, and the layout settings
    // are then skipped.
    if (auto* pLabel = qobject_cast<QLabel*>(hGetWindow())) {
        // A long class id breaks after its dashes rather than leaving the box.
        pLabel->setWordWrap(true);
        pLabel->setAlignment(Qt::AlignCenter);
    }
    JnPanel* pPanel = pElem->pkGetPanel();
    if (strName == kNewName && pPanel) {
        // The live control's name never exists here: the class name stands for it.
        std::string strBase = MakeIdentifier(pszClassName ? pszClassName : "");
        // Keeps the generated name from being a bare number when the class name yields no
        // identifier.
        if (strBase.empty()) strBase = "ActiveX";
        // Takes the first free number: with base "Grid" and the names Grid1 and Grid2 taken, the
        // result is Grid3. The lookup uses the name after MakeIdentifier, which is exactly the
        // text stored below.
        for (long n = 1;; ++n) {
            strName = MakeIdentifier((strBase + std::to_string(n)).c_str());
            if (!pPanel->pkFindControlName(strName.c_str())) break;
        }
        SetDefaultForMode2(pElem, kPropControlName, strName);
        pElem->fSetPropertyValue(kPropControlName, strName.c_str());
    }
    // Runs for stored names as well as generated ones, so later lookups on the panel find both. It
    // has to follow the search above, which would otherwise meet this element's own name.
    if (pPanel && !strName.empty()) pPanel->AddControlName(strName.c_str(), pElem);
    ShowAll();
    if (hGetWindow()) hGetWindow()->update();
    // A control that was created but has no site counts as failed too; RyActiveXWinPnlElem::Create
    // records that in m_fCreationFailed.
    return fCreated && m_pControl->fHasControlSite();
}

// Only the property, custom property and event commands can answer non-zero. Test, help and about
// leave the element's properties alone and answer 0, as does an unknown command.
int RyActiveXWinCtrlObj::OnCommand(int iCommand)
{
    JnPnlElem* pElem = pkGetWinElem() ? pkGetWinElem()->pkGetElement() : nullptr;
    if (!m_pControl || !pElem) return 0;
    switch (iCommand) {
    case kCmdPnlAxTest: m_pControl->Test(pElem->ReadText(kPropControlName).c_str()); return 0;
    case kCmdPnlAxProperties: return EditProperties(1);
    case kCmdPnlAxVendorHelp: m_pControl->ShowHelp(); return 0;
    case kCmdPnlAxCustomProperties: return EditCustomProperties();
    case kCmdPnlAxEvents: return EditProperties(2);
    case kCmdPnlAxAbout: m_pControl->About(); return 0;
    default: return 0;
    }
}

// Gives the sheet the panel's event names and takes back three things: the names of events to add,
// and one flag each for changed properties and changed event mappings. The new events are added to
// the panel before the mapping text is stored on the element.
int RyActiveXWinCtrlObj::EditProperties(int iMode)
{
    JnPnlElem* pElem = pkGetWinElem() ? pkGetWinElem()->pkGetElement() : nullptr;
    JnPanel* pPanel = pElem ? pElem->pkGetPanel() : nullptr;
    if (!m_pControl || !pPanel) return 0;
    JnPnlElem* pEvents = pPanel->pkGetElementByType(kTypeEvents);
    std::string strEventNames;
    if (pEvents) {
        JnContainer<JnPnlElem> events;
        pEvents->GetCtElementByType(events, kTypeEvent, 1);
        for (JnPnlElem* pEvent : events) {
            // The tab goes between names, not after the last: two events arrive as "Load\tSave".
            if (!strEventNames.empty()) strEventNames += '\t';
            strEventNames += strDisplayText(pEvent, kPropText);
        }
    }
    int fProperties = 0, fEvents = 0;
    std::string strNew;
    if (!m_pControl->PropSheet(strEventNames.c_str(), iMode, fProperties, fEvents, strNew)) return 0;
    // Splits the returned names at tabs and skips empty pieces: "A\t\tB" adds A and B. After the
    // last piece the position lies past the end of the text, which ends the loop. Without a type
    // 14 element there is nothing to add events to, so the loop does not run.
    for (size_t at = 0; pEvents && at < strNew.size();) {
        size_t end = strNew.find('\t', at);
        if (end == std::string::npos) end = strNew.size();
        const std::string strEvent = strNew.substr(at, end - at);
        at = end + 1;
        if (strEvent.empty()) continue;
        JnPnlElem* pEvent = CreatePanelElement(pPanel, kTypeEvent, nullptr);
        if (!pEvent) continue;
        pEvent->LoadFromTable();
        pEvent->fUISetPropertyValue(kPropText, strEvent.c_str(), 0);
        pEvents->fUIAddPanelElement(pEvent);
    }
    // Each text is written only when its own flag is set, so editing events alone leaves the
    // property text as it was.
    if (fProperties) pElem->fUISetPropertyValue(kPropActiveXProperties, m_pControl->GetPropertyString().c_str(), 0);
    if (fEvents) pElem->fUISetPropertyValue(kPropEventMappings, m_pControl->GetEventMappingString().c_str(), 0);
    return fProperties || fEvents;
}

// The state itself goes into a file; the element keeps only the GUID that names it, and fCreate
// later turns that GUID back into the file name.
int RyActiveXWinCtrlObj::EditCustomProperties()
{
    JnPnlElem* pElem = pkGetWinElem() ? pkGetWinElem()->pkGetElement() : nullptr;
    if (!m_pControl || !pElem || !m_pControl->CustomPropSheet()) return 0;
    // A fresh GUID for each accepted edit gives the state a new file name instead of writing over
    // the file of the former value.
    const std::string strGuid = NewGuidText();
    pElem->fUISetPropertyValue(kPropActiveXClass, strGuid.c_str(), 0);
    RyString strFile;
    if (RyGetGuidTempFileName(strGuid.c_str(), strFile)) m_pControl->Save(strFile.c_str());
    return 1;
}

// Moves the placeholder and the control together, hidden meanwhile, and answers the position
// before the move. Without a window nothing moves and the current position comes back.
Point RyActiveXWinCtrlObj::ptMove(int x, int y)
{
    if (!hGetWindow()) return ptGetPosition();
    Hide();
    const Point ptOld = JnWinCtrlObj::ptMove(x, y);
    if (m_pControl) m_pControl->SetPos(x, y);
    ShowAll();
    return ptOld;
}

// Works as ptMove does, for the size: both windows change while hidden, and the former size is the
// answer.
Dimension RyActiveXWinCtrlObj::dimResize(int cx, int cy)
{
    if (!hGetWindow()) return dimGetSize();
    Hide();
    const Dimension dimOld = JnWinCtrlObj::dimResize(cx, cy);
    if (m_pControl) m_pControl->SetSize(cx, cy);
    ShowAll();
    return dimOld;
}

void RyActiveXWinCtrlObj::OnSize(int cx, int cy)
{
    auto* pWinElem = dynamic_cast<RyActiveXWinPnlElem*>(pkGetWinElem());
    if (!pWinElem) return;
    Dimension size;
    pWinElem->GetSize(&size);
    // A size the element already has needs no storing. This also ends the round trip when the
    // notification comes from a resize the element itself asked for.
    if (size.Width() == cx && size.Height() == cy) return;
    // The base class version is named on purpose: the override would call dimResize on this very
    // control again.
    pWinElem->JnWinPnlElem::Resize(cx, cy);
}

void RyActiveXWinCtrlObj::OnWindowPosChanging(void* pPos)
{
    // Null: a move, the size stays.
    if (pPos && pkGetWinElem()) pkGetWinElem()->EraseSelection();
}

// ---- RyActiveXWinPnlElem ----

RyActiveXWinPnlElem::RyActiveXWinPnlElem(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem,
                                         int fTerminal)
    : JnWinPnlElem(pView, pParent, pWindow, pElem, fTerminal)
{
    // When a second window element is made for the same element, it takes over the entry, so
    // pkShowing answers the latest one.
    if (pElem) Showing()[pElem] = this;
}

// Erases the entry only while it still points here. If a newer window element has taken it over,
// the entry must survive the older one's destruction.
RyActiveXWinPnlElem::~RyActiveXWinPnlElem()
{
    auto it = Showing().find(m_pElem);
    if (it != Showing().end() && it->second == this) Showing().erase(it);
}

// One map shared by all window elements of this class, built on first use. The pointers in it are
// not owned; constructor and destructor keep it up to date.
std::unordered_map<const JnPnlElem*, RyActiveXWinPnlElem*>& RyActiveXWinPnlElem::Showing()
{
    static std::unordered_map<const JnPnlElem*, RyActiveXWinPnlElem*> s_map;
    return s_map;
}

RyActiveXWinPnlElem* RyActiveXWinPnlElem::pkShowing(const JnPnlElem* pElem)
{
    auto it = Showing().find(pElem);
    return it == Showing().end() ? nullptr : it->second;
}

// Null while there is no control object, or when it is of another class.
RyActiveXWinCtrlObj* RyActiveXWinPnlElem::pkGetActiveXCtrl() const
{
    return dynamic_cast<RyActiveXWinCtrlObj*>(m_pCtrl);
}

// Drops a former control first, so it can be called again on the same window element. Every path
// ends in AddToZOrder, also when there is no canvas or the control could not be created.
void RyActiveXWinPnlElem::Create(int x, int y, int cx, int cy)
{
    DeleteControl();
    HWND hCanvas = CanvasOf(m_pWindow);
    if (!hCanvas) {
        AddToZOrder();
        return;
    }
    auto* pCtrl = new RyActiveXWinCtrlObj;
    // Set before fCreate, so that a call reaching this window element during creation already
    // finds its control object.
    m_pCtrl = pCtrl;
    const std::string strClsid = Cut(m_pElem->ReadText(kPropClassId));
    const std::string strClass = Cut(m_pElem->ReadText(kPropScopedName));
    const std::string strText = Cut(m_pElem->ReadText(kPropText));
    const DWORD dwStyle = dwGetWindowStyle(m_pElem) | kChild | WS_VISIBLE;
    // On success Resize stores the size the control really took. On failure the flag is set and
    // the properties keep their size; the placeholder stays in place.
    if (pCtrl->fCreate(hCanvas, strClsid.c_str(), strClass.c_str(), strText.c_str(), dwStyle, x, y, cx, cy, this))
        Resize(cx, cy);
    else
        m_fCreationFailed = 1;
    AddToZOrder();
}

// The flag is set once in the life of the window element and Create does not clear it, so just the
// very first call is skipped.
void RyActiveXWinPnlElem::Reset()
{
    if (!m_fSkippedFirstReset) {
        m_fSkippedFirstReset = 1;
        return;
    }
    JnWinPnlElem::Reset();
}

// The size is read back after the request because the control may settle on another one: if 50 by
// 20 is asked and it takes 50 by 24, then 24 is stored. Without a window the requested size is
// stored as given.
void RyActiveXWinPnlElem::Resize(int cx, int cy)
{
    if (m_pCtrl && GetHwnd()) {
        m_pCtrl->dimResize(cx, cy);
        const Dimension size = m_pCtrl->dimGetSize();
        cx = size.Width();
        cy = size.Height();
    }
    SetPixels(kPropSize, cx, cy);
    RefreshSize();
}

// Like Resize, it stores the position the control really took, not the one requested.
void RyActiveXWinPnlElem::Move(int x, int y)
{
    if (m_pCtrl && GetHwnd()) {
        m_pCtrl->ptMove(x, y);
        const Point pt = m_pCtrl->ptGetPosition();
        x = pt.x();
        y = pt.y();
    }
    // The property is relative to the parent: a control at 130, 60 in a parent at 100, 40 is
    // stored as 30, 20. Without a parent the position is stored unchanged.
    if (m_pParent) {
        const Point parent = m_pParent->GetPosition();
        x -= parent.x();
        y -= parent.y();
    }
    SetPixels(kPropPosition, x, y);
    PlacedAfterMove();
}

// ---- RyInputDevActiveXProps ----

RyInputDevActiveXProps::RyInputDevActiveXProps(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId,
                                               int iMode)
    : JnInputDevice(pControl, elems, iPropId), m_iMode(iMode)
{
}

// Answers 1 only when an edit changed the lead element. An element that is not visible, is not
// shown by any window element or has no loaded control answers 0 before a sheet is opened.
int RyInputDevActiveXProps::fBrowse()
{
    JnPnlElem* pElem = pkGetLead();
    if (!pElem || pElem->ReadText(kPropVisible) != "1") return 0;
    // The hosted control: none is ever loaded here.
    RyActiveXWinPnlElem* pWinElem = RyActiveXWinPnlElem::pkShowing(pElem);
    RyActiveXWinCtrlObj* pCtrl = pWinElem ? pWinElem->pkGetActiveXCtrl() : nullptr;
    if (!pCtrl || !pCtrl->pkGetControl() || !pCtrl->pkGetControl()->fIsLoaded()) return 0;
    // Property 297 opens the control's own sheet; for the other properties the mode given at
    // construction picks the page.
    const int fChanged = m_iPropId == 297 ? pCtrl->EditCustomProperties() : pCtrl->EditProperties(m_iMode);
    if (!fChanged) return 0;
    // The edit wrote to the element directly, so the device has to read the value again.
    Load();
    return 1;
}

// ---- CCtrlNameDlg ----

CCtrlNameDlg::CCtrlNameDlg(Window* pParent, JnPanel* pPanel)
    : JnWinDialog(pParent, kDlgPnlCtrlName), m_pPanel(pPanel), m_name(this, kCtlPnlCtrlName),
      m_message(this, kCtlPnlCtrlNameMessage)
{
    // Needs the name box's widget, so it is made after m_name. It is also the last member
    // declared, hence the first destroyed, and is gone before the box it watches.
    m_pFocusWatch = std::make_unique<FocusWatch>(m_name.Handle(), this);
}

CCtrlNameDlg::~CCtrlNameDlg() = default;

// Copies both strings into the controls, replacing whatever was typed. Callers that want to keep
// the typed name must read it into m_strName first.
void CCtrlNameDlg::WriteFields()
{
    m_name.SetText(m_strName.c_str());
    m_message.SetText(m_strMessage.c_str());
    if (QWidget* pWidget = m_message.Handle()) {
        QPalette palette = pWidget->palette();
        // The palette is a copy, so the colour takes effect only through setPalette. An empty
        // message turns it back to black.
        palette.setColor(QPalette::WindowText, m_strMessage.IsEmpty() ? QColor(0, 0, 0) : QColor(255, 0, 0));
        pWidget->setPalette(palette);
    }
}

int CCtrlNameDlg::OnInitDialog()
{
    WriteFields();
    // Taking the focus can call NameFocused, which does nothing here as long as no message is set.
    m_name.SetFocus();
    return 1;
}

int CCtrlNameDlg::fMessageIsRed() const
{
    QWidget* pWidget = m_message.Handle();
    return pWidget && !m_strMessage.IsEmpty() && pWidget->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
}

// Returns at once without a message, so an ordinary focus change does not rewrite the box.
void CCtrlNameDlg::NameFocused()
{
    if (m_strMessage.IsEmpty()) return;
    m_strMessage.Empty();
    // Read before WriteFields, which would otherwise put the older m_strName over what the
    // developer typed.
    m_strName = m_name.GetText();
    WriteFields();
}

// Checks the panel's control names only; names of field objects are checked by
// fGetUniqueControlName after the dialog closes. Leaving without the base class call keeps the
// dialog open. Without a panel any name is accepted.
void CCtrlNameDlg::OKed()
{
    m_strName = m_name.GetText();
    if (m_pPanel && m_pPanel->pkFindControlName(m_strName.c_str())) {
        m_strMessage = pszPanelString(kPnlMsgCtrlNameNotUnique);
        WriteFields();
        return;
    }
    JnWinDialog::OKed();
}

// ---- Insertion and names ----

JnPnlElem* pkInsertActiveXControl(Window* pWindow, int eType, JnPnlElem* pElem, Window*, const RyTypeLibStore& store)
{
    JnPanel* pPanel = pElem ? pElem->pkGetPanel() : nullptr;
    if (!pPanel) return nullptr;
    const RyActiveXInfo info(store);
    std::string strClsid, strName;
    if (!info.BrowseForActiveXControl(pWindow, strClsid, strName)) return nullptr;
    // Reached only after a class was chosen, so a cancelled choice begins no undo step. When a
    // recording is already under way, the insertion joins it.
    if (!pPanel->fIsRecording()) pPanel->fBeginUndoStep();
    JnPnlElem* pNew = CreatePanelElement(pPanel, static_cast<PElemType>(eType), strClsid.c_str());
    if (!pNew) return nullptr;
    pNew->fSetPropertyValue(kPropScopedName, strName.c_str());
    SetDefaultForMode2(pNew, kPropScopedName, strName);
    // The real name is given later, when fCreate of the control object meets this marker.
    pNew->fSetPropertyValue(kPropControlName, kNewName);
    std::string strJava;
    // Stored as plain text when the store knows no Java class for the control, so the property is
    // not left empty.
    if (!info.fGetJavaClass(strClsid.c_str(), strJava)) strJava = "Non Applicable";
    pNew->fSetPropertyValue(kPropJavaClass, strJava.c_str());
    SetDefaultForMode2(pNew, kPropJavaClass, strJava);
    pNew->LoadFromTable();
    return pNew;
}

int fIsClsidRegistered(RyString& strClsid, const RyTypeLibStore& store)
{
    std::string str = strClsid.c_str();
    if (str.empty() || str[0] != '{') {
        // Only 32 hexadecimal digits are a class id to rewrite.
        const bool fHex = str.size() == 32 && std::all_of(str.begin(), str.end(), [](char c) {
                              return std::isxdigit(static_cast<unsigned char>(c));
                          });
        // Any other unbraced text, such as a dashed id without braces (36 characters), answers 0
        // and stays unchanged. A text that starts with a brace goes to the lookup as it is.
        if (!fHex) return 0;
        // For example 00112233445566778899AABBCCDDEEFF becomes
        // {00112233-4455-6677-8899-AABBCCDDEEFF}.
        str = "{" + str.substr(0, 8) + "-" + str.substr(8, 4) + "-" + str.substr(12, 4) + "-" + str.substr(16, 4) +
              "-" + str.substr(20) + "}";
        // The caller's string is rewritten even when the class then proves not to be registered.
        strClsid = str.c_str();
    }
    return RyActiveXInfo(store).fIsRegistered(str.c_str());
}

int fGetUniqueControlName(JnPanel* pPanel, RyCMObjectBase* pComponent, RyString& strName)
{
    if (!pPanel || !pComponent) return 0;
    const std::string strBase = ControlNameBase(pComponent->get_ScopedName().c_str());
    auto fIsField = [](const std::string& str) {
        return RyComponentManager::FindObject(pk_TYPE_Field, RyString(str.c_str()), nullptr) != nullptr;
    };
    std::string strGenerated;
    // A number must be free in both places: if Grid1 is a control name and Grid2 a field object,
    // the suggestion is Grid3.
    for (long n = 1;; ++n) {
        strGenerated = strBase + std::to_string(n);
        if (!pPanel->pkFindControlName(strGenerated.c_str()) && !fIsField(strGenerated)) break;
    }
    // The dialog itself refuses a name used on the panel. A name that belongs to a field object is
    // refused here by opening a new dialog, which starts again from the generated suggestion.
    for (;;) {
        CCtrlNameDlg dialog(JnAppMainFrame(), pPanel);
        dialog.m_strName = strGenerated.c_str();
        // Called after m_strName is set, since it writes that text into the box.
        dialog.OnInitDialog();
        dialog.Show();
        if (dialog.Result() != IDOK) {
            strName.Empty();
            return 0;
        }
        strName = dialog.m_strName;
        if (!fIsField(strName.c_str())) return 1;
    }
}

// The checks that need no answer from the developer come first: panel, component, model and class
// id are tested before the name dialog opens.
JnPnlElem* pkCreateComponentField(RyCMObjectBase* pComponent, JnPnlElem* pRegion)
{
    JnPanel* pPanel = pRegion ? pRegion->pkGetPanel() : nullptr;
    JnLocalMdl* pModel = JnAppLocalMdl();
    if (!pPanel || !pComponent || !pComponent->GetBaseObj() || !pModel) return nullptr;
    // Without a class id no control could stand in the field.
    GUID guid{};
    if (!RyComponentManager::GetUUIDForComp(pComponent->GetBaseObj(), guid) || guid == GUID_NULL) return nullptr;
    RyString strName;
    if (!fGetUniqueControlName(pPanel, pComponent, strName)) return nullptr;
    JnObj* pField = RyComponentManager::FindObject(pk_TYPE_Field, strName, nullptr);
    if (!pField) {
        // Only a newly made field object gets the type and component links below; one that was
        // found is used as it is.
        pField = pModel->NewObject(strName.c_str(), pk_TYPE_Field, nullptr);
        if (!pField) return nullptr;
        // The type link is left out when the system object "Object" is not found; the link to the
        // component is made in either case.
        if (JnObj* pSystem = RyCMObjectBase::GetSystemObject("Object"))
            pModel->CreateTriple(pField, pk_VERB_FldTypeSys, pSystem, 0);
        pModel->CreateTriple(pField, pk_VERB_FldReferenceCom, pComponent->GetBaseObj(), 0);
    }
    if (pRegion->eGetType() != kTypeRegion) return nullptr;
    // Regions of class JnPEBasicRegion make the field themselves; for other regions JnPEField does
    // it. Both receive the component's base object along with the field.
    if (auto* pBasic = dynamic_cast<JnPEBasicRegion*>(pRegion))
        return pBasic->pkMakeField(pField, 0, true, nullptr, pComponent->GetBaseObj());
    return JnPEField::pkCreateField(pRegion, pField, pComponent->GetBaseObj());
}
