// The diagram types window and its dialog.
#include "program/main/diagtype/jnwindiagramtype.h"

#include "program/diagram/jndiagframe.h"
#include "program/gen/helpgen/jngentopic.h"
#include "program/main/diagtype/jnwindiagramelemdlg.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winutils.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefaultcfg.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/configwins.h"
#include "resources/ids/diagramdlgs.h"
#include "resources/ids/ui/diagramtypes.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase.h"

#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kGridId = 1;
constexpr int kNameChars = 32;
constexpr int kDescriptionChars = 64;
constexpr int kLayerChars = 32;
constexpr int kAbbrevChars = 3;
// Stands for an empty field in a stored description, so that two vertical tabs never have mere
// blanks between them.
constexpr char kBlankCode = '\b';
constexpr const char* kLayerSection = "Diagram Layers";

// Text within the limit comes back unchanged: with a limit of 3, "abcd" gives "abc" and "ab" stays
// "ab".
std::string Cut(const std::string& str, size_t n) { return str.size() > n ? str.substr(0, n) : str; }

// The same order that Types sorts by, so a row inserted or moved later lands where a full reload
// would put it.
int CompareTypes(void* pRow, void* pNew)
{
    return AlphaSortBasicObject(static_cast<JnBasicObject*>(pRow), static_cast<JnBasicObject*>(pNew));
}

// A field as stored: cut, one backspace when empty, blanks encoded.
std::string Stored(const std::string& str, size_t nLimit)
{
    // The cut comes before the encoding, so the limit counts the characters the user typed and not
    // their encoded form.
    const std::string strCut = Cut(str, nLimit);
    return strCut.empty() ? std::string(1, kBlankCode) : EncodeBlanks(strCut);
}

// The default layer names and abbreviations of the configuration settings.
std::string LayerDefault(const char* pszKey, int iLayer, const char* pszDefault)
{
    // Key and default are both formats for the layer number: "Name %d" and "Layer %d" with layer 1
    // look up "Name 1" and fall back to "Layer 1".
    char szKey[32], szDefault[32], sz[64] = {};
    std::snprintf(szKey, sizeof szKey, pszKey, iLayer);
    std::snprintf(szDefault, sizeof szDefault, pszDefault, iLayer);
    GetDefaultCfg(kLayerSection, szKey, szDefault, sz, sizeof sz);
    return sz;
}

// Whether an open diagram window shows or makes shapes of the element, which it reads until it
// closes (a type, by contrast, it looks up by its id each time).
int fOpenDiagramUses(const JnDiagramElem* pElem)
{
    // Without a main frame there are no diagram windows to ask.
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return 0;
    for (JnWinMDIChild* pChild : pFrame->rkGetChildWindows()) {
        // The frame's children are of several kinds; those that aren't diagrams fail the cast and
        // are passed over.
        auto* pDiagram = dynamic_cast<JnWinDiagram*>(pChild);
        if (pDiagram && pDiagram->fUsesElem(pElem)) return 1;
    }
    return 0;
}
} // namespace

// ---- the description ----

JnDiagramTypeFields ReadDiagramTypeFields(const char* pszDescription)
{
    // Nine tokens between vertical tabs, as a scan of "\v %s \v %s ... \v" reads them.
    std::vector<std::string> tokens;
    // A null description is read as an empty one and gives nine empty fields.
    const std::string str = pszDescription ? pszDescription : "";
    size_t pos = str.find('\v');
    while (pos != std::string::npos && tokens.size() < 9) {
        const size_t next = str.find('\v', pos + 1);
        // A token counts only when a vertical tab closes it, so text after the last one is
        // dropped.
        if (next == std::string::npos) break;
        std::string field = str.substr(pos + 1, next - pos - 1);
        // Takes off the blanks that the writer puts around each field. This happens before
        // decoding, so blanks that belong to the field itself are still encoded and survive.
        const size_t first = field.find_first_not_of(" \t\r\n");
        field = first == std::string::npos ? std::string()
                                           : field.substr(first, field.find_last_not_of(" \t\r\n") - first + 1);
        tokens.push_back(DecodeBlanks(field.c_str()));
        // The vertical tab that closes one token also opens the next.
        pos = next;
    }
    // A short description is filled up with empty fields, so the fixed indexes below always exist.
    tokens.resize(9);
    JnDiagramTypeFields fields;
    fields.strDescription = Cut(tokens[0], kDescriptionChars);
    // Token 0 is the description, 1 to 4 are the layer names and 5 to 8 their abbreviations: layer
    // index 2 takes tokens 3 and 7.
    for (size_t i = 0; i < 4; ++i) {
        fields.names[i] = Cut(tokens[1 + i], kLayerChars);
        fields.abbrevs[i] = Cut(tokens[5 + i], kAbbrevChars);
    }
    return fields;
}

// Writes the nine fields in the order ReadDiagramTypeFields expects, each between a vertical tab
// with a blank and a blank, with one more vertical tab to close the last. An empty field holds a
// single backspace. Changing the order or number of fields here means changing the reader too.
std::string DiagramTypeDescription(const JnDiagramTypeFields& fields)
{
    std::string str = "\v " + Stored(fields.strDescription, kDescriptionChars) + " ";
    for (const std::string& strName : fields.names) str += "\v " + Stored(strName, kLayerChars) + " ";
    for (const std::string& strAbbrev : fields.abbrevs) str += "\v " + Stored(strAbbrev, kAbbrevChars) + " ";
    return str + "\v";
}

// ---- JnWinDiagramType ----

JnWinDiagramType::JnWinDiagramType(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl)
    : JnWinGrpMdlChildWin(kMenuDiagramTypes, kMenuDiagramTypesPopup, pOwner, pMdl),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_DGM", kGridId, 0, true)),
      m_pPopUpMenu(std::make_unique<Menu>(ResID(kMenuDiagramTypesPopup)))
{
    // The rows are loaded before the window is shown.
    SetTitle(RyResText(kTxtDiagramTypesCaption));
    m_pGrid->FitToParent();
    Load();
    Show();
}

// The grid was built with this window as its parent, so it is destroyed first, while the window is
// still whole.
JnWinDiagramType::~JnWinDiagramType() { m_pGrid.reset(); }

// Collects the types anew on each call, so the result follows additions and deletions. Only types
// whose group model number equals this window's alias are taken; the metadata's table can hold
// those of other models as well.
std::vector<JnDiagramType*> JnWinDiagramType::Types()
{
    std::vector<JnDiagramType*> types;
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return types;
    const int iAlias = iGetAliasID();
    pMeta->DiagramTypes().ForEach([&](JnDiagramType* p) {
        if (p && p->iGetGrpMdlId() == iAlias) types.push_back(p);
    });
    std::sort(types.begin(), types.end(),
              [](JnDiagramType* a, JnDiagramType* b) { return AlphaSortBasicObject(a, b) < 0; });
    return types;
}

// The name is padded or cut to 32 columns, then a tab, then the description field alone; the layer
// names and abbreviations don't appear in the row.
std::string JnWinDiagramType::RowText(JnDiagramType* pType)
{
    if (!pType) return "";
    char sz[JnBasicObject::kLineLen * 2];
    std::snprintf(sz, sizeof sz, "%-32.32s\t%s", pType->pszGetSimpleName(),
                  ReadDiagramTypeFields(pType->pszGetDescription()).strDescription.c_str());
    return sz;
}

void JnWinDiagramType::Load()
{
    m_pGrid->ReSet();
    // Each row carries its type's pointer, which pkCurrentType casts back. A row must therefore go
    // before its type does.
    for (JnDiagramType* p : Types()) m_pGrid->Add(p, RowText(p).c_str(), 1);
    m_pGrid->Update();
    m_pGrid->Show();
}

JnDiagramType* JnWinDiagramType::pkCurrentType() { return static_cast<JnDiagramType*>(m_pGrid->GetCurrentItem()); }

// Case is ignored, so "Order" and "ORDER" clash. pExcept lets a type that is being changed keep
// its own name. A clash is reported here, so callers just stop on 0.
int JnWinDiagramType::fCheckTypeName(const char* pszName, JnDiagramType* pExcept)
{
    for (JnDiagramType* p : Types())
        if (p != pExcept && RyStrCmpI(p->pszGetSimpleName(), pszName) == 0) {
            pkRepoCallbacks()->ErrorLog(kMsgDiagramTypeExists, pszName);
            return 0;
        }
    return 1;
}

// Returns 0 with nothing added when the metadata or model is absent, the name is taken or no
// number can be had. The name is checked first, so a refused name uses up no number.
int JnWinDiagramType::fAddType(const char* pszName, const char* pszDescription)
{
    JnMetaData* pMeta = JnAppMetaData();
    JnGrpMdl* pMdl = pkGetGrpMdl();
    if (!pMeta || !pMdl || !fCheckTypeName(pszName, nullptr)) return 0;
    LONG id = -1;
    // Draws numbers until one is free in the metadata: if the counter gives 5 and a type 5 exists,
    // it goes on to 6.
    do {
        // The model's counter file reports its own failure.
        if (!pMdl->GetNextNum(id, NUM_DIAGRAM)) return 0;
    } while (GetDiagramType(id));
    auto* pType = new JnDiagramType(pszName, pszDescription, id);
    // From here the table knows the type by its number, which is how GetDiagramType finds it in
    // the loop above.
    pMeta->DiagramTypes().Add(pType, id);
    m_pGrid->InsertSorted(pType, RowText(pType).c_str(), CompareTypes);
    SetChanged();
    return 1;
}

int JnWinDiagramType::fChangeType(JnDiagramType* pType, const char* pszName, const char* pszDescription)
{
    if (!pType || !fCheckTypeName(pszName, pType)) return 0;
    // The type is changed before its row, because RowText and the sorting read the new name from
    // the type.
    pType->Set(pszName, pszDescription, -1);
    m_pGrid->ChangeSorted(pType, RowText(pType).c_str(), CompareTypes);
    SetChanged();
    return 1;
}

void JnWinDiagramType::AddCommand()
{
    if (fCanChange()) JnWinAddDiagramTypeDialog{this, nullptr};
}

void JnWinDiagramType::ChangeCommand()
{
    // A new type is asked for with a null pointer, a change with the row's type; the dialog tells
    // the two cases apart by that.
    if (JnDiagramType* pType = pkCurrentType(); pType && fCanChange()) JnWinAddDiagramTypeDialog{this, pType};
}

void JnWinDiagramType::DeleteType()
{
    JnDiagramType* pType = pkCurrentType();
    // Nothing happens without a current row or without the right to change the model.
    if (!pType || !fCanChange()) return;
    const char* pszCaption = RyResText(kTxtRemoveDiagramType);
    char szText[JnBasicObject::kLineLen * 2];
    std::snprintf(szText, sizeof szText, "%s '%s'?", pszCaption, pType->pszGetSimpleName());
    JnWinYesNoDialog ask(this, 1, pszCaption, szText, nullptr, 0);
    if (!ask.SaidYes()) return;
    // The row goes before the type is deleted, since the grid holds the bare pointer and sorting
    // or selecting would follow it.
    m_pGrid->Remove(pType);
    // The type leaves the metadata's table as it goes.
    delete pType;
    SetChanged();
}

void JnWinDiagramType::MenuInit(MenuInitEvt& evt)
{
    JnWinGrpMdlChildWin::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    const int fChange = fCanChange();
    const int fRow = pkCurrentType() != nullptr;
    // Looking at the elements needs a row but no right to change; the other commands need that
    // right, and changing or deleting needs both.
    pMenu->EnableItem(kCmdDiagramTypeElements, fRow);
    pMenu->EnableItem(kCmdDiagramTypeAdd, fChange);
    pMenu->EnableItem(kCmdDiagramTypeChange, fChange && fRow);
    pMenu->EnableItem(kCmdDiagramTypeDelete, fChange && fRow);
}

void JnWinDiagramType::MenuCommand(MenuCommandEvt& evt)
{
    switch (evt.GetItemID()) {
    case kCmdDiagramTypeElements: DoubleClick(); return;
    case kCmdDiagramTypeAdd: AddCommand(); return;
    case kCmdDiagramTypeChange: ChangeCommand(); return;
    case kCmdDiagramTypeDelete: DeleteType(); return;
    // Commands that aren't this window's own go on to the base class.
    default: JnWinGrpMdlChildWin::MenuCommand(evt);
    }
}

void JnWinDiagramType::DoubleClick()
{
    // Opens the elements window for the current type. The pointer isn't kept, so this window has
    // no further hold on it.
    if (JnDiagramType* pType = pkCurrentType()) new JnWinDiagramElem(pkGetOwner(), pType, pkGetGrpMdl());
}

void JnWinDiagramType::DoPopUp(Point point)
{
    Menu* pFirst = m_pPopUpMenu ? m_pPopUpMenu->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->Handle();
    // The point is relative to the grid, while the menu wants screen coordinates; without a grid
    // widget it is passed on as it is.
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinDiagramType::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

// ---- JnWinDiagramElem ----

namespace {
// Kind, name and description joined by tabs, so rows sort by kind first and the elements of one
// kind stand together. The kind is the displayed text, so which kind comes first depends on the
// resources.
std::string ElemOrderKey(JnDiagramElem* p)
{
    return std::string(RyResText(p->IsNode() ? kTxtDiagramElemNode : kTxtDiagramElemLink)) + "\t" +
           p->pszGetSimpleName() + "\t" + p->Description();
}

// Used for the full list as well as for single inserts and moves, which keeps both in one order;
// case is ignored.
int CompareElems(void* pRow, void* pNew)
{
    return RyStrCmpI(ElemOrderKey(static_cast<JnDiagramElem*>(pRow)).c_str(),
                     ElemOrderKey(static_cast<JnDiagramElem*>(pNew)).c_str());
}
} // namespace

JnWinDiagramElem::JnWinDiagramElem(JnWinGrpMdlWin* pOwner, JnDiagramType* pType, JnGrpMdl* pMdl)
    : JnWinGrpMdlChildWin(kMenuDiagramElems, kMenuDiagramElemsPopup, pOwner, pMdl), m_pType(pType),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_ELM", kGridId, 0, true)),
      m_pPopUpMenu(std::make_unique<Menu>(ResID(kMenuDiagramElemsPopup)))
{
    // The title joins the caption and the type's name, or ends after the dash when there is no
    // type.
    char szTitle[JnBasicObject::kLineLen * 2];
    std::snprintf(szTitle, sizeof szTitle, "%s - %s", RyResText(kTxtElementsCaption),
                  pType ? pType->pszGetSimpleName() : "");
    SetTitle(szTitle);
    // Every type's window keeps one placement, the one its closing stores.
    if (SaveEachEditor())
        RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), RyResText(kTxtElementsCaption));
    // Fitted after the stored placement is restored, so the grid takes the final size of the
    // window.
    m_pGrid->FitToParent();
    Load();
    Show();
}

// As in the types window, the grid goes while its parent window is still whole.
JnWinDiagramElem::~JnWinDiagramElem() { m_pGrid.reset(); }

std::vector<JnDiagramElem*> JnWinDiagramElem::Elems()
{
    std::vector<JnDiagramElem*> elems;
    if (!m_pType) return elems;
    // The type's list holds basic objects; entries that aren't diagram elements are skipped.
    // Without a type the result is empty.
    for (JnBasicObject* p : m_pType->Elems())
        if (auto* pElem = dynamic_cast<JnDiagramElem*>(p)) elems.push_back(pElem);
    // Elements with equal keys keep the order of the type's list.
    std::stable_sort(elems.begin(), elems.end(),
                     [](JnDiagramElem* a, JnDiagramElem* b) { return CompareElems(a, b) < 0; });
    return elems;
}

// Three columns: kind and name, each padded or cut to 32, then the description as Description
// returns it.
std::string JnWinDiagramElem::RowText(JnDiagramElem* pElem)
{
    if (!pElem) return "";
    char sz[JnBasicObject::kLineLen * 3];
    std::snprintf(sz, sizeof sz, "%-32.32s\t%-32.32s\t%s",
                  RyResText(pElem->IsNode() ? kTxtDiagramElemNode : kTxtDiagramElemLink), pElem->pszGetSimpleName(),
                  pElem->Description());
    return sz;
}

void JnWinDiagramElem::Load()
{
    m_pGrid->ReSet();
    for (JnDiagramElem* p : Elems()) m_pGrid->Add(p, RowText(p).c_str(), 1);
    m_pGrid->Update();
    m_pGrid->Show();
}

JnDiagramElem* JnWinDiagramElem::pkCurrentElem() { return static_cast<JnDiagramElem*>(m_pGrid->GetCurrentItem()); }

// Nodes and links have separate names: a node "Order" and a link "Order" can stand side by side in
// one type, two nodes of that name can't. Only the elements of this window's type are compared, so
// another type may use the name too.
int JnWinDiagramElem::fCheckElemName(const char* pszName, JnDiagramElem* pExcept, int fNode)
{
    // Both flags are brought to true or false before they are compared, since any non-zero value
    // means a node.
    for (JnDiagramElem* p : Elems())
        if (p != pExcept && (p->IsNode() != 0) == (fNode != 0) && RyStrCmpI(p->pszGetSimpleName(), pszName) == 0) {
            pkRepoCallbacks()->ErrorLog(kMsgDiagramElemExists, pszName);
            return 0;
        }
    return 1;
}

void JnWinDiagramElem::DeleteElem()
{
    JnDiagramElem* pElem = pkCurrentElem();
    if (!pElem || !fCanChange()) return;
    // An open diagram keeps reading the element, so deleting it would leave that window with a
    // dangling pointer. The test comes before the question, so the user isn't asked about
    // something that can't be done.
    if (fOpenDiagramUses(pElem)) {
        pkRepoCallbacks()->ErrorLog(kMsgDiagramElemInUse, pElem->pszGetSimpleName());
        return;
    }
    const char* pszCaption = RyResText(kTxtRemoveDiagramElem);
    char szText[JnBasicObject::kLineLen * 2];
    std::snprintf(szText, sizeof szText, "%s '%s'?", pszCaption, pElem->pszGetSimpleName());
    JnWinYesNoDialog ask(this, 1, pszCaption, szText, nullptr, 0);
    if (!ask.SaidYes()) return;
    // The grid lets go of the pointer before the element is destroyed.
    m_pGrid->Remove(pElem);
    // The element leaves every type that lists it and the metadata's table as it goes.
    delete pElem;
    SetChanged();
}

// Makes an element with a checked name and a free number but enters it nowhere. The caller fills
// in its node or link data and then hands it to AddElem. Null means the name was refused, the
// model is absent or no number could be had.
JnDiagramElem* JnWinDiagramElem::pkNewElem(const char* pszName, const char* pszDescription, int fNode)
{
    JnGrpMdl* pMdl = pkGetGrpMdl();
    if (!pMdl || !fCheckElemName(pszName, nullptr, fNode)) return nullptr;
    LONG id = -1;
    // Goes on past numbers that an element in the metadata already has.
    do {
        // The model's counter file reports its own failure.
        if (!pMdl->GetNextNum(id, NUM_ELEMENT)) return nullptr;
    } while (GetDiagramElem(id));
    return new JnDiagramElem(pszName, pszDescription, id, fNode);
}

// Enters a finished element in the type's list, in the metadata's table under its number and in
// the grid. The arguments are checked before the first of these, so a return of 0 means none of
// them was touched. The kind must be settled by now, as it decides the row's place.
int JnWinDiagramElem::AddElem(JnDiagramElem* pElem)
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!pElem || !pMeta || !m_pType) return 0;
    m_pType->Elems().AddToTail(pElem);
    pMeta->DiagramElems().Add(pElem, pElem->iGetId());
    m_pGrid->InsertSorted(pElem, RowText(pElem).c_str(), CompareElems);
    SetChanged();
    return 1;
}

// Changes name, text and font; the dialogs set the node or link data themselves before calling.
// The name is checked again here, with the element itself left out, so keeping the old name
// passes.
int JnWinDiagramElem::fChangeElem(JnDiagramElem* pElem, const char* pszName, const char* pszDescription)
{
    if (!pElem || !fCheckElemName(pszName, pElem, pElem->IsNode())) return 0;
    // The font travels inside the description, so it is unpacked from there and the two stay in
    // step.
    pElem->SetFont(DiagramElemFont(pszDescription));
    pElem->Set(pszName, pszDescription, -1);
    m_pGrid->ChangeSorted(pElem, RowText(pElem).c_str(), CompareElems);
    SetChanged();
    return 1;
}

void JnWinDiagramElem::MenuInit(MenuInitEvt& evt)
{
    JnWinGrpMdlChildWin::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    const int fChange = fCanChange();
    const int fRow = pkCurrentElem() != nullptr;
    // Adding needs the right to change alone; changing and deleting need a current row as well.
    pMenu->EnableItem(kCmdDiagramElemAddNode, fChange);
    pMenu->EnableItem(kCmdDiagramElemAddLink, fChange);
    pMenu->EnableItem(kCmdDiagramElemChange, fChange && fRow);
    pMenu->EnableItem(kCmdDiagramElemDelete, fChange && fRow);
}

void JnWinDiagramElem::MenuCommand(MenuCommandEvt& evt)
{
    switch (evt.GetItemID()) {
    case kCmdDiagramElemAddNode:
        // The temporary runs the dialog to its end in its constructor and stores through this
        // window, so there is no result to collect.
        if (fCanChange()) JnWinAddDiagramNodeDialog{this, nullptr};
        return;
    case kCmdDiagramElemAddLink:
        if (fCanChange()) JnWinAddDiagramLinkDialog{this, nullptr};
        return;
    case kCmdDiagramElemChange:
        // Change and a double click share one path.
        if (fCanChange()) DoubleClick();
        return;
    case kCmdDiagramElemDelete: DeleteElem(); return;
    default: JnWinGrpMdlChildWin::MenuCommand(evt);
    }
}

void JnWinDiagramElem::DoubleClick()
{
    Progressf("%s", "");
    JnDiagramElem* pElem = pkCurrentElem();
    if (!pElem) return;
    int fStored = 0;
    // The kind decides the dialog, and it can't be switched there: the node dialog stores a node,
    // the link dialog a link.
    if (pElem->IsNode()) {
        JnWinAddDiagramNodeDialog dialog(this, pElem);
        fStored = dialog.fStored();
    } else {
        JnWinAddDiagramLinkDialog dialog(this, pElem);
        fStored = dialog.fStored();
    }
    if (fStored && fCanChange()) SetChanged();
}

void JnWinDiagramElem::DoPopUp(Point point)
{
    Menu* pFirst = m_pPopUpMenu ? m_pPopUpMenu->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->Handle();
    // Grid coordinates become screen coordinates for the menu, as in the types window.
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinDiagramElem::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

void JnWinDiagramElem::ActivateBars(int fActive)
{
    // Shows or hides the elements tool bar by the flag; without a main frame there is no bar to
    // switch.
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarDiagramElements, fActive);
}

void JnWinDiagramType::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarDiagramTypes, fActive);
}

// ---- JnWinAddDiagramTypeDialog ----

JnWinAddDiagramTypeDialog::JnWinAddDiagramTypeDialog(JnWinDiagramType* pWin, JnDiagramType* pType)
    : JnWinDialog(pWin, kDlgAddDiagramType), m_pWin(pWin), m_pType(pType), m_name(this, kCtlDiagramTypeName),
      m_description(this, kCtlDiagramTypeDescription), m_layer1(this, kCtlDiagramTypeLayer1),
      m_layer2(this, kCtlDiagramTypeLayer2), m_layer3(this, kCtlDiagramTypeLayer3),
      m_layer4(this, kCtlDiagramTypeLayer4), m_layers{&m_layer1, &m_layer2, &m_layer3, &m_layer4}
{
    m_name.SetTextLimit(kNameChars);
    m_description.SetTextLimit(kDescriptionChars);
    // Starts the four layers with the configured names and abbreviations, or "Layer 1" and "1" for
    // the first when none are configured. Layers count from 1 in the settings and from 0 in the
    // arrays.
    for (int i = 0; i < 4; ++i) {
        m_layers[static_cast<size_t>(i)]->SetTextLimit(kLayerChars);
        m_layers[static_cast<size_t>(i)]->SetText(LayerDefault("Name %d", i + 1, "Layer %d").c_str());
        // Abbreviations have no edit in this dialog; they are kept in the member and written back
        // by OK.
        m_abbrevs[static_cast<size_t>(i)] = LayerDefault("Abbrev %d", i + 1, "%d");
    }
    // A changed type shows its stored fields in place of the defaults, empty ones included. Its
    // abbreviations are taken over too, so storing another name or description doesn't lose them.
    if (pType) {
        SetCaption(RyResText(kTxtChangeDiagramType));
        const JnDiagramTypeFields fields = ReadDiagramTypeFields(pType->pszGetDescription());
        m_name.SetText(pType->pszGetSimpleName());
        m_description.SetText(fields.strDescription.c_str());
        for (size_t i = 0; i < 4; ++i) {
            m_layers[i]->SetText(fields.names[i].c_str());
            m_abbrevs[i] = fields.abbrevs[i];
        }
    }
    // The texts set above don't count as edits, so OK on an untouched dialog stores nothing.
    SetNeedUpdate(0);
    // Comes last because the dialog runs from here.
    Show();
}

void JnWinAddDiagramTypeDialog::OKed()
{
    if (!NeedUpdate()) {
        EndDlg(IDOK);
        return;
    }
    // The name is cut here; the other fields are cut when DiagramTypeDescription stores them.
    const std::string strName = Cut(m_name.GetText().str(), kNameChars);
    JnDiagramTypeFields fields;
    fields.strDescription = m_description.GetText().str();
    for (size_t i = 0; i < 4; ++i) {
        fields.names[i] = m_layers[i]->GetText().str();
        fields.abbrevs[i] = m_abbrevs[i];
    }
    // The name is the one field that must be filled; an empty description or layer name is stored
    // as a blank code.
    if (strName.empty()) {
        RyGetModalService()->Beep();
        m_name.SetFocus();
        return;
    }
    const std::string strDescription = DiagramTypeDescription(fields);
    // The window does the storing and checks the name against the model's other types.
    const int fDone = m_pType ? m_pWin->fChangeType(m_pType, strName.c_str(), strDescription.c_str())
                              : m_pWin->fAddType(strName.c_str(), strDescription.c_str());
    // A refused name or a failed number leaves the dialog open, with the entries kept and the
    // focus on the name for another try.
    if (!fDone) {
        m_name.SetFocus();
        return;
    }
    EndDlg(IDOK);
}
