// The Windows C++ generator: the C++ function generator of "WinC", "HPUXC" and "WinNTC"
// functions, which the driver makes; it knows the panel, report or page the function
// scopes, through its generation panel.
#pragma once

#include "program/gen/base/jngendriver.h"
#include "program/gen/cppgen/jncppgenerator.h"

#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class JnGenPnlElem;
class JnPnlElem;
class JnVerb;
class JnADOperation;

// An image file the resource script names.
struct JnGenResFile {
    // Kind by extension: ".BMP" 1, ".ICO" 2, else 0; the name is the file title when iId is
    // -1, else the id.
    JnGenResFile(const char* pszFile, int iId);
    int iKind = 0;
    RyString strPath;
    RyString strName;
};

class JnWinCPPGenerator : public JnCPPGenerator {
public:
    explicit JnWinCPPGenerator(JnObj* pFunction);
    // An internal function of an HP-UX function, written into its caller's files.
    JnWinCPPGenerator(JnObj* pFunction, int fHPUX, RyString sCallerFileName, RyString sCallerImplName,
                      int iVarNameCounter);
    ~JnWinCPPGenerator() override;

    // The C++ generation; a run that counted an error (a refused statement among them) fails.
    int Generate() override;

    int fHasPage() override { return m_fPage; }
    int fIsPanel() override { return m_fPanelMode && m_pPanel; }
    int fIsReport() override { return m_fReportMode && m_pPanel; }

    // The panel's (or report's) label usage triples: the labels its control tables named.
    void UpdateLabelTriples() override;
    // The panel's help topic usage triples: the topics its state and event tables named.
    void UpdateTopicTriples() override;

    // The surrogate of the first stored help topic of the message; 0 when none.
    static int32_t iGetMsgHelpTopic(JnObj* pMessage);
    // Without a generation panel: null.
    JnGenPnlElem* pkRegionOfVariable(RyVariable* pVar);
    JnGenPnlElem* pkEventByName(const char* pszName);
    // The panel is an MDI child (window type 2).
    int fIsMDIChildFrame();
    // A generation panel whose window is not a dialog.
    int fHasFrame();

    JnObj* pobjGetPanel() const { return m_pPanel; }

    // ---- The panel class.
    int GenPanelClass() override;
    int GenPanelConstructor() override;
    int GenPanelHandler(int) override;
    void GenContextMenusAndKeys() override;
    void GenToolbars();
    void GenChildPanelOptions();
    void GenSplitterPaneConfig();
    void GenVBXControls();
    // Appends the menu to the popup menu list; the 1-based position of its first entry.
    int iAddPopup(JnGenPnlElem* pMenu);

    // ---- Events. The logical events and the menu items' mapping; the physical events of one
    // element (the root's are its window element's); one mapping line.
    void GenLogicalEvents();
    void GenControlEvents(JnGenPnlElem* pView);
    void GenPhysicalEvent(JnGenPnlElem* pOwner, JnGenPnlElem* pEvent);
    // An event test's condition; 0 when a parameter names no panel element.
    int GenEventCondition(int iCol, JnADBlock* pStatement) override;

    // ---- Control states. One SetState statement (the root's and controls' only); the element
    // and all under it.
    void GenSetState(int iCol, JnGenPnlElem* pView, int iState);
    void GenSetStateDeep(int iCol, int iState, JnGenPnlElem* pView);
    // The script's state string table: one entry per allocated state, in the table's walk
    // order; an entry (the record's view, state and id) holds the element's attributes read
    // in its state.
    void GenStateTable();
    void GenStateEntry(int iCol, JnGenPnlElem* pView, int iState, int iId);
    // The menu item's state read in the state; the constructor's, only for a menu item that
    // is disabled or whose tool bar button is hidden.
    void GenMenuState(int iCol, JnGenPnlElem* pMenuItem, int iState);
    void GenInitialMenuState(int iCol, JnGenPnlElem* pMenuItem);
    // A key event whose target is disabled is switched off.
    void GenKeyState(int iCol, JnGenPnlElem* pKeyEvent);
    void GenMenuAndKeyStates();
    // The elements raising the logical event, its menu items and keys, in the state.
    void GenEventState(int iCol, int iState, JnGenPnlElem* pLogicalEvent);
    // The field elements of the region that show the field (the region itself without a
    // field); their number.
    int iGetFieldControls(std::vector<JnGenPnlElem*>& out, RyVariable* pVar, JnObj* pField);
    void GenVariableState(int iCol, int iState, RyVariable* pVar, JnObj* pField) override;
    int fIsShownInState(int iState, RyVariable* pVar, JnObj* pField) override;
    void GenStateInstruction(int iCol, JnADBlock* pStatement) override;

    // ---- Messages: logged, shown, formatted into a field or asked (1604, 1606 to 1609).
    void GenMessageInstruction(int iCol, JnADBlock* pStatement, int iOperation) override;
    // Whether every argument of the instruction, and every mapping's parameter, is a parameter
    // of the message (a field of its Input variable); else the statement is logged, counted and
    // the function's files are not put in place.
    int fMessageArgumentsFit(JnADBlock* pStatement, JnADOperation* pOperation, JnObj* pMessage, int iOperation);
    // The same for every message instruction under the statement, before any file is written.
    int fMessagesFit(JnADBlock* pStatement) override;

    // ---- Report printing into an RTF document (within "#ifdef RY_NEW_REPORT"): the document
    // and its page, the cover page of server printing, and a print block per region.
    int fIsRegionVariable(RyVariable* pVar) override;
    void GenReportStart(int iCol) override;
    void GenRTFReportStart(int iCol);
    void GenServerCoverPage(int iCol);
    void GenPrintRegions(int iCol, JnADBlock* pStatement) override;
    void GenPrintRegion(int iCol, JnPnlElem* pRegion, RyVariable* pVar);
    // Nothing for a hidden region or one without height.
    void GenRTFPrintRegion(int iCol, JnPnlElem* pRegion, RyVariable* pVar);
    // The regions printed at a new page (band 0) or at overflow (band 1), in element order.
    void GenNewPageRegions(int iCol) override;
    void GenOverflowRegions(int iCol) override;
    // Adds the positions of the element and its parents up to its region.
    void AddPositionToRegion(JnPnlElem* pElem, int position[2]);

    // ---- The access functions of regions and fields. Modes 0 declarations, 1 call, 2
    // definitions.
    void GenRegionAccess(RyVariable* pVar, int iMode);
    void GenRegionAccessDecl(RyVariable* pVar, JnGenPnlElem* pRegion);
    void GenRegionAccessCall(RyVariable* pVar, JnGenPnlElem* pRegion);
    void GenRegionAccessFunction(RyVariable* pVar, JnGenPnlElem* pRegion);
    void GenFieldAccess(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pRegion, int iMode);
    // The data exchange lines of the controls of the region that show the field.
    void GenFieldControlsDDX(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pRegion);
    void GenFieldDDX(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pControl);
    void GenGridFieldDDX(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pControl);
    // The regions of the function's panel and report variables.
    void GenAllRegionAccess(int iMode);
    void GenRecordLoop(int iCol, JnADBlock* pStatement, int iInstruction) override;
    void GenAccessCall(int iCol, JnADBlock* pStatement, const char* pszMode) override;
    void GenFocusInstruction(int iCol, JnADBlock* pStatement) override;
    int GenIfFocus(int iCol, RyVariable* pVar, JnObj* pField) override;
    int GenSetFocus(int iCol, RyVariable* pVar, JnObj* pField) override;
    int GenIfEditable(int iCol, RyVariable* pVar, JnObj* pField) override;
    // The identifier forms of the region's and the field's names in the access functions.
    const char* pszRegionName(RyString& str, RyVariable* pVar);
    const char* pszFieldName(RyString& str, RyVariable* pVar, JnObj* pField);
    // The field's member expression: inside a structure's access, a member of its member.
    const char* pszFieldRef(RyString& str, RyVariable* pVar, JnObj* pField);
    // The structures whose included fields' access is being written, outermost first.
    std::vector<JnObj*> m_outerFields;

    // ---- The resource script.
    // With a generation panel the id steps over the leaf menu items' ids.
    int iAddResourceString(const char* pszText) override;
    void GenResourceScript() override;
    // The run time's headers and default icon the script names, copied beside it.
    void CopyScriptHeaders();
    // The frame menu, or the one-item menu a frame needs, and the popup menus.
    void GenMenus() override;
    // One menu level; the number of children.
    int iGenMenu(int iCol, JnPnlElem* pElem);
    void GenMenuPrompts(int iCol, JnPnlElem* pElem);
    // Notes the pair; whether it was noted before.
    int fMenuPromptWritten(int iId, int iSub);
    // A picture the script cannot hold is converted into a bitmap beside it; the entry of
    // the same kind and name when there is one. Null for no file.
    JnGenResFile* pkAddImageFile(const char* pszFile, int iId);
    void GenImageResources();
    void GenDataFileResources();
    void GenStringTable();
    // The text of the library's target through the verb, else its name; the default
    // without target.
    RyString sGetCodeLibraryText(JnObj* pLibrary, JnVerb* pVerb, RyString sDefault);
    // ---- The controls. Mode 0 member declarations, 3 bindings, 2 rows of the control table.
    void GenControls(int iMode);
    void GenControl(JnGenPnlElem* pView, int iMode);
    // The bindings of the grid's existing columns, in column order.
    void GenGridColumnControls(JnGenPnlElem* pGrid);
    // The AddValuePair calls of a data control other than an edit that shows a field.
    void GenValuePairs(JnGenPnlElem* pView);
    // The region that encloses the element.
    JnGenPnlElem* pkGridOfColumn(JnGenPnlElem* pView);
    // The display texts of the mapped values take their string ids before the tables'.
    void ReserveValueStrings();
    // IDT_CONTROLS, each control's own table (its id + 5000) and the panel's window style.
    void GenControlTable();
    void GenControlRow(JnGenPnlElem* pView);
    void GenColumnTables();
    void GenColumnTable(JnGenPnlElem* pGrid);
    // A row but the table's last ends with a comma: the resource compiler needs one between
    // the rows.
    void GenColumnRow(JnGenPnlElem* pGrid, JnGenPnlElem* pColumn, int fLast = 1);
    int iGetBoundControls() const { return m_iBoundControls; }

    // The context menus of the panel, in order of first use (the popup menu numbers).
    std::vector<JnGenPnlElem*>& rkGetPopups() { return m_popups; }
    const std::vector<std::unique_ptr<JnGenResFile>>& rkGetImageFiles() const { return m_imageFiles; }

private:
    void SetUpPanel(int fPageFlag);
    void GenRegionsOfBand(int iCol, const char* pszSkip, LONG lBand);
    void GenVersionBlock();
    void GenControlDataTable(JnGenPnlElem* pView);
    // With usage triples on: the labels the control shows, noted as used.
    void NoteUsedLabels(JnGenPnlElem* pView, JnPnlElem* pParent, JnObj* pParentField);
    // The help topic whose key the element's tables carry, when usage triples are on.
    void NoteUsedTopic(JnGenPnlElem* pView);
    // The field-value elements under the control, then the control.
    std::vector<JnPnlElem*> ValueCandidates(JnGenPnlElem* pView);
    // The value (property 37) of an element that exists; null when none.
    JnObj* ValueOf(JnPnlElem* pElem);
    // The string id of the text formatted for the script; 0 for an empty text.
    int iTextId(const std::string& strText);
    // The root view's icon file, "ryapp.ico" without one.
    const char* pszIconFile(RyString& str);

    RyString m_strPanelClass;
    JnObj* m_pPanel = nullptr;
    int m_fPage = 0;
    int m_iBoundControls = 0;
    int m_fWritingPopups = 0;
    std::vector<std::pair<int, int>> m_menuPromptIds;
    std::vector<std::unique_ptr<JnGenResFile>> m_imageFiles;
    std::vector<JnGenPnlElem*> m_popups;
};

// The element when it has no children, else the leaves of its children that the panel's
// current filter passes, in order.
void GetLeafElements(std::vector<JnPnlElem*>& out, JnPnlElem* pElem);

// The driver's factory of the Windows C++ generator.
JnFunctionGenFactory WinCppGenFactory();
// The languages it generates.
inline constexpr const char* kWinCppLanguages[] = {"WinC", "HPUXC", "WinNTC"};
