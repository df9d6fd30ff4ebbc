// The panel's elements of a C# panel: one walk over the controls that writes, by its kind, the
// XAML element of each control (0) or its initialisation in the code-behind's init (3): grid
// columns with their registration, value lists, menu ids and first states; the labels shown
// are recorded for the label usage triples.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpelemprop.h"

#include "program/gen/csharpgen/rygencsharpobj.h"
#include "program/gen/csharpgen/rygencsharppnlelem.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/jngenvarname.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/main/jnpnlutils.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/csharpxaml.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpreg";

constexpr PElemType kTypeMenuItem = 25;
constexpr PElemType kTypeToolbarButton = 34;
constexpr PElemType kTypeFieldValue = 38;
constexpr PElemType kTypeToolbarSpace = 42;
constexpr PElemType kTypeLeftLabel = 39;
constexpr PElemType kTypeTopLabel = 40;
constexpr PElemType kTypeRightLabel = 41;
constexpr PElemType kTypeGridField = 47;
constexpr PElemType kTypeColumnHeading = 48;
constexpr PElemType kTypeHosted = 110;
constexpr int32_t kKeyElements = 0xa000000;

// The number a text property holds; lNone when it is empty.
long lNumberOf(JnPnlElem* pElem, int iPropId, long lNone)
{
    // A null element and an empty property both give lNone, so a caller can choose a default that
    // means "not set". Text that does not start with a number gives 0, not lNone, because strtol
    // found no digits; "12ab" gives 12.
    const std::string str = pElem ? pElem->ReadText(iPropId) : "";
    return str.empty() ? lNone : std::strtol(str.c_str(), nullptr, 10);
}

} // namespace

// The return handed to the assertion leaves only this function. That is why each caller tests its
// pointer again right after the call; without that second test a null element would be used after
// the assertion has reported it.
void RyCSharpGenerator::CheckElementArg(int f) { RY_ASSERT_AT(f, 40, return); }

// ---- The walk.

void RyCSharpGenerator::GenPanelElements(int eKind)
{
    // The two kinds must visit the same controls, since the init statements of kind 3 address
    // members that the XAML of kind 0 names. Labels are noted before grid fields are skipped, so
    // those of grid fields are recorded too. The skipped grid fields are reached through
    // GenGridColumns: in kind 0 from GenElementXaml, inside the grid's Columns tag, and in kind 3
    // from here, after the grid's own initialisation.
    if (!m_pGenPnl) return;
    if (eKind == 0) SetSequenceKey(kKeyElements);
    for (JnPnlElem* pElem : m_pGenPnl->rkGetControls()) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView) continue;
        if (eKind == 0 && fGenUsageTriples()) NoteShownLabels(pView);
        if (pView->eGetType() == kTypeGridField) continue;
        GenPanelElement(pView, eKind);
        if (eKind == 3 && pView->fIsSubfile()) GenGridColumns(pView, 3);
    }
    // XAML nests menu items in their parents, so kind 0 goes down the menu tree. The init
    // statements stand side by side, and a flat loop over the items is enough for them.
    if (fHasMenu()) {
        if (eKind == 0)
            GenMenuBarXaml();
        else
            for (JnPnlElem* pItem : m_pGenPnl->rkGetMenuItems())
                if (JnGenPnlElem* pView = pkGetGenPnlElem(pItem)) GenPanelElement(pView, eKind);
    }
    if (fHasToolBar()) GenToolbarXaml(eKind);
}

// The label an element of a field shows, and a label its property 90 names.
void RyCSharpGenerator::NoteShownLabels(JnGenPnlElem* pView)
{
    // A label element takes its label from the object of its parent element, on the side its own
    // type stands for; other types leave pLabel null. Both sources are checked to be label objects
    // before they are added, so an object of another type never enters the used labels.
    JnPnlElem* pElem = pView->pGetElement();
    JnObj* pParentObj = pobjOwnProp(pElem->pkGetParent(), kPropObject);
    JnObj* pLabel = nullptr;
    if (pParentObj) {
        switch (pElem->eGetType()) {
        case kTypeLeftLabel: pLabel = JnPanel::pobjGetLeftLabel(pParentObj); break;
        case kTypeTopLabel: pLabel = JnPanel::pobjGetTopLabel(pParentObj); break;
        case kTypeRightLabel: pLabel = JnPanel::pobjGetRightLabel(pParentObj); break;
        default: break;
        }
    }
    if (pLabel && pLabel->pkGetObjType() == pk_TYPE_Label) rkUsedLabels().Add(pLabel);
    JnObj* pNamed = pobjOwnProp(pElem, kPropEditMask);
    if (pNamed && pNamed->pkGetObjType() == pk_TYPE_Label) rkUsedLabels().Add(pNamed);
}

// ---- One element.

void RyCSharpGenerator::GenPanelElement(JnGenPnlElem* pElem, int eKind)
{
    // Common filter of both kinds, reached from the control walk, the grid columns, the menus and
    // the tool bars. Whatever is turned away here gets neither XAML nor init code, which keeps the
    // two outputs in step. Kinds other than 0 and 3 write nothing.
    CheckElementArg(pElem != nullptr);
    if (!pElem || !(fHasPanel() || fHasPage())) return;
    auto* pView = dynamic_cast<RyGenCSharpPnlElem*>(pElem);
    // An element without a control data class is no control of the client.
    if (!pView || pView->eGetCtrlType() == JnGenPnlElem::CT_NONE || !*pView->pszGetClass()) return;
    const std::string strKind = pView->pszGetKindName();
    // The message is logged in kind 0 only, so that the second walk does not repeat it, but the
    // field is left out in both kinds.
    if (pView->eGetType() == kTypeGridField && !pView->pkGetFirstColumnHeading() && fHasGridField(pView)) {
        if (eKind == 0) fJnErrorLog(m_pLayout, nullptr, kMsgCSharpGridFieldWithoutHeading, pView->pszGetCommentText());
        return;
    }
    // Inside a grid only the grid itself, its grid fields and column headings go on; other parts,
    // such as the values below a field, are no controls of their own. GenValuePairs picks up the
    // field values with the element they belong to.
    if (pView->fInSubfile() && !pView->fIsSubfile() && pView->eGetType() != kTypeGridField &&
        strKind != "ColumnHeading")
        return;
    if (eKind == 0)
        GenElementXaml(pView);
    else if (eKind == 3)
        GenElementInit(pView);
}

// A grid field that holds a grid field of its own stands without a heading.
int RyCSharpGenerator::fHasGridField(JnGenPnlElem* pView)
{
    JnContainer<JnPnlElem> children;
    pView->pGetElement()->pkGetAllElements(children);
    bool f = false;
    for (JnPnlElem* p : children)
        if (p->eGetType() == kTypeGridField) f = true;
    children.FlushElems();
    return f;
}

// Writes one element with everything nested in it. A grid recurses: GenGridColumns comes back
// through GenPanelElement to the grid field branch here. Column headings are left out because the
// grid field writes its heading as part of its column.
void RyCSharpGenerator::GenElementXaml(RyGenCSharpPnlElem* pView)
{
    const std::string strKind = pView->pszGetKindName();
    if (strKind == "ColumnHeading") return;
    JnPnlElem* pElem = pView->pGetElement();
    RyString strMember;
    pView->GetMemberName(strMember);
    // pszU points into strMember, so strMember must stay unchanged and in scope as long as pszU is
    // used.
    const char* pszU = strMember.c_str();
    const std::string strClass = pView->pszGetClass();
    if (pView->eGetType() == kTypeGridField) {
        // A column is bound by the implementation name of its field: for a field CUSTNO the tag
        // holds Binding="{Binding CUSTNO}" and the same SortMemberPath. Without a field both are
        // left empty. GenElementInit registers the column under the constant of the same name.
        RyGenCSharpFld* pFld = pView->pobjGetField() ? pkGetGenFld(pView->pobjGetField()) : nullptr;
        const std::string strBinding = pFld ? pFld->pszImplName() : "";
        PrintfAt(20,
                 "<ry:RyDataGridColumnData RyGridControlType=\"%s\"  Binding=\"{Binding %s}\" SortMemberPath=\"%s\"",
                 strClass.c_str(), strBinding.c_str(), strBinding.c_str());
        Printf(">");
        WriteAt(24, "<ry:RyDataGridColumnData.Header>\n");
        PrintfAt(28, "<ry:RyColumnHeadingData ry:Uid=\"%s\"/>\n", pszU);
        WriteAt(24, "</ry:RyDataGridColumnData.Header>\n");
        WriteAt(24, "<ry:RyDataGridColumnData.CellTemplate>\n");
        WriteAt(28, "<DataTemplate>\n");
        WriteAt(32, "<Border BorderThickness=\"{StaticResource GridCellBorderThickness}\">\n");
        // The cell is written twice: the class with the suffix _DSP shows the value, and the plain
        // class below edits it. The last argument of GenElementEvents is 1 for the display form
        // only. Both calls stand before "/>" because the events go into the open tag.
        PrintfAt(36, "<ry:%s_DSP", strClass.c_str());
        GenElementEvents(pView, 1, 1);
        Printf("/>");
        WriteAt(32, "</Border>\n");
        WriteAt(28, "</DataTemplate>\n");
        WriteAt(24, "</ry:RyDataGridColumnData.CellTemplate>\n");
        WriteAt(24, "<ry:RyDataGridColumnData.CellEditingTemplate>\n");
        WriteAt(28, "<DataTemplate>\n");
        PrintfAt(32, "<ry:%s", strClass.c_str());
        GenElementEvents(pView, 1, 0);
        Printf("/>");
        WriteAt(28, "</DataTemplate>\n");
        WriteAt(24, "</ry:RyDataGridColumnData.CellEditingTemplate>\n");
        WriteAt(20, "</ry:RyDataGridColumnData>\n");
        return;
    }
    // The opening tag; a hosted control of a .NET type is named by it.
    std::string strTag = "ry:" + strClass;
    bool fHosted = false;
    if (pView->eGetType() == kTypeHosted) {
        // A usable type name becomes the tag as it stands, without the ry: prefix. An empty text
        // or "Non Applicable" selects the host element instead; fHosted then moves the events from
        // the host to the inner control that GenHostedControl writes.
        const std::string strType = pElem->ReadText(kPropJavaClass);
        if (!strType.empty() && strType != "Non Applicable")
            strTag = strType;
        else {
            strTag = "ry:RyWindowsFormsHostData";
            fHosted = true;
        }
    }
    // The start tag stays open from here to the " >" further down. Each attribute must be printed
    // in between, and anything nested only after it.
    PrintfAt(12, "<%s Name=\"%s\"", strTag.c_str(), pszU);
    const std::string strName = pElem->ReadText(kPropControlName);
    if (!strName.empty()) Printf(" RyControlName=\"%s\" ", strXamlEscape(RyString(strName), 0).c_str());
    Printf(" ry:Uid=\"%s\" ", pszU);
    JnPnlElem* pLeft = pElem->pkGetIdProperty(kPropLeftMenu);
    JnPnlElem* pRight = pElem->pkGetIdProperty(kPropRightMenu);
    auto MenuId = [&](JnPnlElem* p) {
        JnGenPnlElem* pMenu = pkGetGenPnlElem(p);
        return pMenu ? pMenu->iGetId() : 0;
    };
    if (pLeft) Printf(" RyLeftContextMenuName=\"_RyContextMenu%d\" ", MenuId(pLeft));
    if (pRight) Printf(" RyRightContextMenuName=\"_RyContextMenu%d\" ", MenuId(pRight));
    // The mode follows from which menus are set. With only a left menu of id 12 the tag gets
    // RyLeftContextMenuName="_RyContextMenu12" and the mode LEFT; with both it is BOTH, and with
    // none no attribute is written.
    if (pLeft || pRight) Printf(" RyContextMenuMode=\"%s\" ", pLeft && pRight ? "BOTH" : pLeft ? "LEFT" : "RIGHT");
    if (pView->fGetFlag(kPropDropTarget)) Printf(" AllowDrop=\"%s\" ", "True");
    if (pView->fGetFlag(kPropDragSource)) Printf(" RyDragSource=\"%s\" ", "True");
    if ((strKind == "Combo" || strKind == "List") && pView->fGetFlag(kPropSortByData))
        Printf(" RySortedValue=\"%s\" ", "True");
    if (pView->fGetFlag(kPropMultiColumn)) Printf(" RyMultiColumn=\"%s\" ", "True");
    if (pView->fGetFlag(kPropLeftText)) Printf(" RyLeftText=\"%s\" ", "True");
    if (strKind == "Radiobutton") {
        // Radio buttons exclude each other within a GroupName, so the buttons of one field take
        // the name of their common parent.
        JnGenPnlElem* pParent = pkGetGenPnlElem(pElem->pkGetParent());
        Printf(" GroupName=\"%s\" ", pParent ? pParent->pszGetImplName() : "");
    }
    if (strKind == "Grid")
        Printf(" AutoGenerateColumns=\"False\" ItemsSource=\"{Binding}\" CanUserAddRows=\"False\" "
               "HorizontalScrollBarVisibility=\"Auto\" VerticalScrollBarVisibility=\"Auto\" \n");
    // Elements without a ZIndex stand at 0, so -1 puts a static behind the controls drawn over it,
    // and -2 puts this sort of bean behind the statics as well.
    if (strKind == "Static") Printf(" Panel.ZIndex=\"-1\" ");
    if (strKind == "Bean" && pView->lGetEnumProp(kPropBean) == 1) Printf(" Panel.ZIndex=\"-2\" ");
    if (strKind == "Menuitem" || strKind == "Toolbarbutton") {
        // A menu item is its own source, while a tool bar button refers to the menu item it stands
        // for, so both raise the same logical event. An item without an event falls back to the id
        // of the panel root, and to 0 when there is none. A button without a menu item gets no
        // event attribute.
        JnPnlElem* pItem = strKind == "Menuitem" ? pElem : pElem->pkGetIdProperty(kPropMenuItem);
        if (pItem) {
            JnGenPnlElem* pEvent = pkGetGenPnlElem(pItem->pkGetIdProperty(kPropEvent));
            Printf(" RyLogicalEvent=\"%d\" ", pEvent            ? pEvent->iGetId()
                                              : m_pGenPanelRoot ? m_pGenPanelRoot->iGetId()
                                                                : 0);
            const long lMenuId = lNumberOf(pItem, kPropMenuId, 0);
            if (lMenuId > 0) Printf(" RyMenuID=\"%ld\" ", lMenuId);
        }
    } else if (!fHosted) {
        GenElementEvents(pView, 1, 0);
    }
    Printf(" >");
    if (fHosted) GenHostedControl(pView);
    if (strKind == "Static" && pView->lGetEnumProp(kPropDataKind) == 1)
        WriteAt(12, "<ry:RyStaticGroupData.Header><ry:RyStaticText/></ry:RyStaticGroupData.Header>\n");
    if (strKind == "Grid") {
        WriteAt(16, "<ry:RyGridData.Columns>\n");
        GenGridColumns(pView, 0);
        WriteAt(16, "</ry:RyGridData.Columns>\n");
    }
    // A menu item is left open here, since its sub-items must go inside it; GenMenuXaml writes the
    // end tag after them.
    if (strKind != "Menuitem") PrintfAt(12, "</%s>\n", strTag.c_str());
}

void RyCSharpGenerator::GenElementInit(RyGenCSharpPnlElem* pView)
{
    const std::string strKind = pView->pszGetKindName();
    JnPnlElem* pElem = pView->pGetElement();
    RyString strMember;
    pView->GetMemberName(strMember);
    const char* pszU = strMember.c_str();
    const std::string strComment = CSharpCommentText(pView->pszGetCommentText());
    // The text NULL stands in the generated statement when no grid is found for the element.
    std::string strGrid = "NULL";
    if (pView->fSubFileElement())
        if (JnGenPnlElem* pGrid = pkGetGridOfElement(pView)) strGrid = pGrid->pszGetImplName();
    if (pView->eGetType() == kTypeGridField) {
        RyGenCSharpFld* pFld = pView->pobjGetField() ? pkGetGenFld(pView->pobjGetField()) : nullptr;
        const std::string strColumn = pFld ? NameConstant(pFld->pszImplName()) : "NULL";
        // Registration has to come first: the header, cell and value list statements that follow
        // fetch the column with getRyGridColumn under the same constant. gridindex is a variable
        // of the generated code that GenGridColumns sets to 0, so the first column written gets 0,
        // the next 1, in sorted order.
        PrintfAt(
            12, "%s.registerRyGridColumn(%s, new RyGridFieldData(%s, %s, %s, RyGridControlType.%s));gridindex++;\n",
            strGrid.c_str(), strColumn.c_str(), strGrid.c_str(), strColumn.c_str(), "gridindex", pView->pszGetClass());
        if (JnPnlElem* pHeading = pView->pkGetFirstColumnHeading()) {
            if (JnGenPnlElem* pHeadingView = pkGetGenPnlElem(pHeading)) {
                m_pGenPnl->iGetControlStateId(pHeadingView, 1);
                PrintfAt(12, "%s.getRyGridColumn(%s).setHeaderState(\"%s_%d\"); /* %s */\n", strGrid.c_str(),
                         strColumn.c_str(), pHeadingView->pszGetImplName(), 1,
                         CSharpCommentText(pHeadingView->pszGetCommentText()).c_str());
            }
        }
        m_pGenPnl->iGetControlStateId(pView, 1);
        // The cell starts in a state of its display form: a member AMOUNT gives "AMOUNT_DSP_1".
        // The header state above uses the heading's name without _DSP.
        PrintfAt(12, "%s.getRyGridColumn(%s).setCellState(\"%s_DSP_%d\"); /* %s */\n", strGrid.c_str(),
                 strColumn.c_str(), pszU, 1, strComment.c_str());
    } else if (strKind != "ColumnHeading") {
        if (strKind == "Grid") {
            // The first panel or page variable whose region is this grid and that yields an
            // expression becomes the data source; once strSource is filled, later variables are
            // passed over.
            RyString strSource;
            for (RyVariable* pVar : rkGetValidVariables())
                if (strSource.IsEmpty() && (pVar->eClass() == VC_Panel || pVar->eClass() == VC_Page) &&
                    pkGetRegionOfVariable(pVar) == pView)
                    pszGetVarFieldExprBuf(&strSource, pVar, nullptr, nullptr, 0, 0);
            PrintfAt(12, "%s.setDataSource(%s);\n", pszU, strSource.c_str());
        } else if (strKind == "Site") {
            PrintfAt(12, "RyUICtrlsControlName.Add(\"%s\", %s);\n",
                     CSharpEscapeLiteral(ElemOwnName(pElem).c_str()).c_str(), pszU);
        } else if (strKind == "Menuitem") {
            // Here -1 marks an empty property, so an id of 0 is still registered, unlike in the
            // XAML, where only ids above 0 are written.
            const long lMenuId = lNumberOf(pElem, kPropMenuId, -1);
            if (lMenuId != -1) PrintfAt(12, "AddMenuID(%ld, %s);\n", lMenuId, pszU);
        }
        m_pGenPnl->iGetControlStateId(pView, 1);
        PrintfAt(12, "%s.setState(\"%s_%d\"); /* %s */\n", pszU, pszU, 1, strComment.c_str());
    }
    // This must follow the registration above, because for a grid field the value pairs are added
    // to the registered column. Elements that hold no data are turned away in GenValuePairs
    // itself.
    GenValuePairs(pView, 1, 0, 0);
    GenElementEvents(pView, 0, 0);
}

// ---- Grid columns and value lists.

void RyCSharpGenerator::GenGridColumns(JnGenPnlElem* pGrid, int eKind)
{
    CheckElementArg(pGrid != nullptr);
    if (!pGrid || !(fHasPanel() || fHasPage())) return;
    JnContainer<JnPnlElem> all;
    pGrid->pGetElement()->iGetCtElementDeep(all);
    // The elements are copied so that they can be sorted and walked twice after the container is
    // flushed. Both kinds sort alike, which keeps the columns of the XAML and the registered
    // indexes in the same order; the stable sort leaves columns that compare equal in design
    // order.
    std::vector<JnPnlElem*> elems(all.begin(), all.end());
    all.FlushElems();
    std::stable_sort(elems.begin(), elems.end(),
                     [](JnPnlElem* a, JnPnlElem* b) { return SortCSharpColumns(a, b) < 0; });
    // A grid field without a heading is shown as a column all the same; the stored design
    // is not changed by generating it.
    if (eKind == 3) WriteAt(12, "gridindex = 0;\n");
    for (JnPnlElem* p : elems)
        if (!p->fIsDeleted())
            if (JnGenPnlElem* pView = pkGetGenPnlElem(p)) GenPanelElement(pView, eKind);
    if (eKind != 0) return;
    // Checked in kind 0 only, so each clash is reported once. The map keeps the first owner of a
    // number: if A, B and C all have column 3, the messages name A with B and A with C. Fields
    // without a number, or with a negative one, are not compared.
    std::unordered_map<long, std::string> numbers;
    for (JnPnlElem* p : elems) {
        LONG lNumber = -1;
        if (p->eGetType() != kTypeGridField || !p->fCopyPropertyValue(kPropColumn, &lNumber) || lNumber < 0) continue;
        auto [it, fNew] = numbers.emplace(lNumber, ElemOwnName(p));
        if (!fNew)
            fJnErrorLog(m_pLayout, nullptr, kMsgCSharpDuplicateColumnNumbers, it->second.c_str(),
                        ElemOwnName(p).c_str());
    }
}

void RyCSharpGenerator::GenValuePairs(JnGenPnlElem* pElem, int, int, int)
{
    CheckElementArg(pElem != nullptr);
    if (!pElem || !pElem->fIsDataElement() || pElem->eGetCtrlType() == JnGenPnlElem::CT_EDIT || !pElem->pobjGetField())
        return;
    std::vector<JnPnlElem*> values;
    JnContainer<JnPnlElem> below;
    pElem->pGetElement()->iGetCtElementDeep(below);
    for (JnPnlElem* p : below)
        if (p->eGetType() == kTypeFieldValue) values.push_back(p);
    below.FlushElems();
    // The element comes after the field values below it, so a value held by the element itself is
    // added last.
    values.push_back(pElem->pGetElement());
    const bool fColumn = pElem->eGetType() == kTypeGridField;
    std::string strPrefix = pElem->pszGetImplName();
    // A grid field has no member of its own in the init code, so its values go to the column
    // object, as in GRID1.getRyGridColumn(key); any other element is addressed by its own name.
    if (fColumn) {
        JnGenPnlElem* pGrid = pkGetGridOfElement(pElem);
        RyGenCSharpFld* pFld = pkGetGenFld(pElem->pobjGetField());
        strPrefix = std::string(pGrid ? pGrid->pszGetImplName() : "") + ".getRyGridColumn(" +
                    (pFld ? NameConstant(pFld->pszImplName()) : std::string("NULL")) + ")";
    }
    for (JnPnlElem* pValueElem : values) {
        JnGenPnlElem* pValueView = pkGetGenPnlElem(pValueElem);
        if (!pValueView || pValueView->lGetEnumProp(kPropPresent) != 1) continue;
        JnObj* pValue = pobjOwnProp(pValueElem, kPropValue);
        if (!pValue) continue;
        JnObj* pScope = pValue->pobjGetScope();
        RY_ASSERT_AT(pScope, 610, return);
        pkGetGenFld(pScope);
        RyString strLiteral;
        pszGetValueLiteral(pValue, strLiteral, 0);
        RyString strIdent(pValue->pszGetName());
        pszMakeIdentifier(strIdent);
        RyString strKey;
        // The resource key joins the element's id and the value's name made into an identifier:
        // element 17 with a value Open gives "17.Open". The id keeps equally named values of
        // different elements apart.
        strKey.Format("%d.%s", pElem->iGetId(), strIdent.c_str());
        PrintfAt(12, "%s.addValuePair(getResource(\"%s\"), %s);\n", strPrefix.c_str(), pszCFmt(strKey),
                 strLiteral.c_str());
    }
    // Written even when no value qualified, so every element that passes the tests at the top has
    // its list closed.
    PrintfAt(12, "%s.finishValues();\n", strPrefix.c_str());
}

// ---- Menus and tool bars.

void RyCSharpGenerator::GenMenuBarXaml()
{
    RY_ASSERT_AT(m_pGenPnl, 1120, return);
    if (JnPnlElem* pBar = m_pGenPnl->pkGetMenuElem()) GenMenuXaml(0, pBar);
}

// Level 0 is the menu bar, and each step down adds 4, which also serves as the indent of a
// separator. An entry with children is opened, its children are written by recursion, and then it
// is closed. The result is the number of direct children.
int RyCSharpGenerator::GenMenuXaml(int iLevel, JnPnlElem* pElem)
{
    if (!pElem) return 0;
    JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
    JnContainer<JnPnlElem> children;
    pElem->pkGetAllElements(children);
    const std::vector<JnPnlElem*> list(children.begin(), children.end());
    children.FlushElems();
    const char* pszClass = pView && *pView->pszGetClass() ? pView->pszGetClass() : "RyMenuitemData";
    if (!list.empty()) {
        if (iLevel == 0)
            WriteAt(8, "<ry:RyMenu Name=\"RyMenuX\" Visibility=\"Collapsed\">\n");
        else if (pView)
            GenPanelElement(pView, 0);
        for (JnPnlElem* pChild : list) GenMenuXaml(iLevel + 4, pChild);
        if (iLevel == 0)
            WriteAt(8, "</ry:RyMenu>\n");
        else
            PrintfAt(8, "</ry:%s>", pszClass);
        return static_cast<int>(list.size());
    }
    // A bar without entries writes nothing at all. Below the bar, an entry without children is
    // either a menu item, closed at once, or of another type, which is written as a separator.
    if (iLevel == 0) return 0;
    if (pElem->eGetType() == kTypeMenuItem) {
        if (pView) GenPanelElement(pView, 0);
        PrintfAt(8, "</ry:%s>", pszClass);
    } else {
        PrintfAt(iLevel, "<ry:%s/>\n", "RyMenuSeparator");
    }
    return 0;
}

void RyCSharpGenerator::GenToolbarXaml(int eKind)
{
    if (!m_pGenPnl || !m_pGenPnl->pkGetLayout()) return;
    std::vector<JnToolbarGroup> groups;
    m_pGenPnl->pkGetLayout()->GetToolbarList(groups);
    if (groups.empty()) return;
    if (eKind == 0) WriteAt(4, "<ry:RyToolbartrayData Name=\"RyToolX\" Visibility=\"Collapsed\">\n");
    int i = 0;
    for (const JnToolbarGroup& group : groups) {
        // In kind 3 the groups are walked only to reach their buttons; tray, bars and separators
        // exist in the XAML alone. Bars are numbered from 0 in list order, and a group still
        // called "Toolbar" gets no RyControlName.
        if (eKind == 0) {
            PrintfAt(8, "<ry:RyToolbarData Name=\"Toolbar_%d\"", i);
            if (group.strName.str() != "Toolbar")
                Printf(" RyControlName=\"%s\"", strXamlEscape(group.strName, 0).c_str());
            Printf(">\n");
        }
        for (JnPnlElem* pBar : group.elems) {
            JnContainer<JnPnlElem> children;
            pBar->pkGetAllElements(children);
            const std::vector<JnPnlElem*> list(children.begin(), children.end());
            children.FlushElems();
            for (JnPnlElem* p : list) {
                if (p->eGetType() == kTypeToolbarButton) {
                    JnGenPnlElem* pView = pkGetGenPnlElem(p);
                    if (!pView) continue;
                    RyString strFile;
                    pView->pszGetFileName(strFile, kPropElementName);
                    // The button's file is added under the button's element id, before the button
                    // itself is written, and in both kinds.
                    pkAddResFile(strFile.c_str(), pView->iGetId());
                    GenPanelElement(pView, eKind);
                } else if (p->eGetType() == kTypeToolbarSpace && eKind == 0) {
                    PrintfAt(8, "<ry:%s/>\n", "RyToolbarSeparator");
                }
            }
        }
        if (eKind == 0) WriteAt(8, "</ry:RyToolbarData>\n");
        ++i;
    }
    if (eKind == 0) WriteAt(8, "</ry:RyToolbartrayData>\n");
}

// The hosted ActiveX control inside its host, named after its type library and coclass as
// the reference file gives them, and the namespace of its interop assembly. Without both
// names (an unregistered class, 60164) the host stays empty: the default texts are no XML
// names.
void RyCSharpGenerator::GenHostedControl(RyGenCSharpPnlElem* pView)
{
    GenActiveXRef(pView);
    JnPnlElem* pElem = pView->pGetElement();
    const std::string strFile = ActiveXRefFile();
    const std::string strClass = pElem->ReadText(kPropClassId);
    std::vector<char> lib(8096), coclass(8096);
    // The class id is the section looked up in the reference file. A missing entry yields a
    // default text that starts with "*", which fIdent rejects, so no separate test for a failed
    // lookup is needed.
    RyGetProfileString(strFile.c_str(), strClass.c_str(), "TypeLibName", "*Type Library Not Found", lib.data(),
                       static_cast<int>(lib.size()));
    RyGetProfileString(strFile.c_str(), strClass.c_str(), "CoClassName", "*CoClass Name Not Found", coclass.data(),
                       static_cast<int>(coclass.size()));
    // Accepts a name of letters, digits and underscores that does not start with a digit, as the
    // names become part of an XML prefix and tag. The cast matters: isalnum is undefined for
    // negative char values.
    auto fIdent = [](const std::string& str) {
        if (str.empty() || std::isdigit(static_cast<unsigned char>(str[0]))) return false;
        for (const char c : str)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        return true;
    };
    const std::string strLib = lib.data();
    const std::string strCoclass = coclass.data();
    if (!fIdent(strLib) || !fIdent(strCoclass)) return;
    // The prefix here and the namespace declared below must agree, or the XAML cannot be read.
    // Library GraphLib with class Chart gives the tag AxGraphLib:AxChart and
    // xmlns:AxGraphLib="clr-namespace:AxGraphLib;assembly=AxInterop.GraphLib".
    PrintfAt(16, "<Ax%s:Ax%s x:Name=\"%s\" ", strLib.c_str(), strCoclass.c_str(),
             strXamlEscape(RyString(pElem->ReadText(kPropControlName)), 0).c_str());
    GenElementEvents(pView, 1, 0);
    Printf(" />\n");
    RyString strUsing;
    strUsing.Format("xmlns:Ax%s=\"clr-namespace:Ax%s;assembly=AxInterop.%s\"", strLib.c_str(), strLib.c_str(),
                    strLib.c_str());
    AddUsing(strUsing.c_str());
}
