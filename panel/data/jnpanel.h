// The panel element: the root of a panel, report or page layout. It keeps the element-type
// table, the filters, the mode, device and units, the base panels and the counters of new
// ids and sequence numbers, and creates every kind of element.
#pragma once

#include "panel/data/jnpeclasses.h"
#include "panel/data/jnundo.h"
#include "panel/win/jnpnldevice.h"

#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class JnLargeProperty;
class JnPnlDevice;
class JnPnlFilter;
enum PanelLoadMethod : int;

// Device types.
enum DevType : int {
    DT_PANEL = 0,
    DT_REPORT = 1,
    DT_PAGE = 2,
};

// A custom control class the layout uses: its library file, its class name and how many
// window elements show it.
struct JnCustomClassUse {
    RyString strFile;
    RyString strClass;
    int iUses = 0;
};

// A group of toolbar elements of one name.
struct JnToolbarGroup {
    RyString strName;
    std::vector<JnPnlElem*> elems;
};

class JnPanel : public JnPEBase {
public:
    // The panel object store's answers about a model field (usage 0 input, 1 output, other both).
    static JnObj* pobjGetLeftLabel(JnObj* pObj);
    static JnObj* pobjGetRightLabel(JnObj* pObj);
    static JnObj* pobjGetTopLabel(JnObj* pObj);
    static int iGetControlKind(JnObj* pObj, int iUsage);
    static int iGetFieldLength(JnObj* pObj);

    // Without an owner the panel is its own and takes its mode from the panel object's mode
    // system; with one it takes the owner's mode.
    explicit JnPanel(JnObj* pPnlObj, JnPanel* pOwner = nullptr);
    ~JnPanel() override;

    // ---- The factory.
    JnPnlElem* pkCreateElement(PElemType eType, const char* pszData = nullptr);
    JnPnlElem* pkCreateDerivedElement(JnPnlElem* pBase);
    JnPnlElemType* pkGetElementType(PElemType eType);
    void GetNewId(JnQualId& id);
    // Lists an element in the entry of its type, which then owns it; the panel owns an
    // element of a type without entry.
    void RegisterElement(JnPnlElem* pElem);
    WORD wNextSeqNo() { return ++m_wSeqCounter; }
    // Takes an element that is in no tree, and its descendants, out of the panel and deletes
    // them.
    void DiscardElement(JnPnlElem* pElem);

    // ---- The stored layout.
    // The format version of the panel's header, 6 for a new panel. Asked before the panel
    // was loaded and before its header was read, reads the header first (fReadVersion).
    int iGetFormatVersion();
    // The version is then known: no header is read for it.
    void SetFormatVersion(int iVersion)
    {
        m_iFormatVersion = iVersion;
        m_fHeaderRead = 1;
    }
    // Resets the header, then reads only the header from the layout large property when it
    // holds data; an empty one leaves version 6. 1, or 2 without a large property, when it
    // cannot be opened or its header is damaged (then version 6 stays).
    int fReadVersion();
    // The header was read (by a load or fReadVersion) or written since the last reset.
    int fIsHeaderRead() const { return m_fHeaderRead; }
    // The stored panel (docs/panel-layout.md): "Pnl" and a zero byte, the 256-byte header
    // (version, is-base flag, id counter, reserved bytes kept as read), the root's record.
    // Clears the header to version 6.
    void ResetHeader();
    // The magic and the header, or the older form without them (a first number below 2: the
    // is-base flag, then the id counter); 0 on a short read or another magic.
    int fReadHeader(JnFileDesc& file);
    int fWritePanel(JnFileDesc& file, int iVersion);
    // Into the layout large property; its length changes only when all was written.
    int fSave(int iVersion = 6);
    // The whole panel; a version below 6 is read, then refused with 8197 unless it is read
    // for an upgrade (LoadForUpgrade) and is no report.
    int fLoad(JnFileDesc& file) override;
    // 0 loaded, 1 the large property is empty, 2 none, unreadable or the load failed.
    int fLoadFromLargeProperty();
    // While the panel is being written: whether the element or one of its descendants holds
    // a value, computed once for the whole tree before the walk; -1 outside a write.
    int iIsRealOnSave(const JnPnlElem* pElem) const
    {
        return m_pRealOnSave ? static_cast<int>(m_pRealOnSave->count(pElem)) : -1;
    }
    const std::array<uint8_t, 256>& rkGetHeader() const { return m_abHeader; }
    // Nesting while reading: deeper than any layout reaches (1,000 levels) fails the load.
    int fEnterLoadLevel() { return ++m_iLoadDepth <= kMaxLoadDepth; }
    void LeaveLoadLevel() { --m_iLoadDepth; }
    static constexpr int kMaxLoadDepth = 1000;
    // The large property the layout is stored in (not owned): the panel object's for the
    // device's layout kind; it maps the surrogates read.
    JnLargeProperty* pkGetLayoutProperty() const { return m_pLayout; }
    void SetLayoutProperty(JnLargeProperty* pProp) { m_pLayout = pProp; }

    // ---- Mode, device and units.
    int iGetMode() const { return m_iMode; }
    void SetMode(int iMode);
    // Mode 2, or 4 when the panel object's mode system names "DDS"; the device follows.
    void SetModeFromObject() { SetMode(iInitialMode()); }
    JnPnlDevice* pkGetDevice() const { return m_pDevice; }
    DevType eGetDeviceType() const;
    JnObj* pobjGetPnlObj() const { return m_pPnlObj; }
    JnPanel* pkGetOwner() const { return m_pOwner; }
    void SetUnits(int iUnits);
    int iGetUnits();
    // The character cell in pixels, for coordinates in cells; 8 by 16 until a view sets it.
    JnDevPair dimGetCellSize() const { return m_cell; }
    void SetCellSize(JnDevPair cell) { m_cell = cell; }

    // ---- Filters.
    // Makes the first filter of the id current, none when no filter has it.
    int fSetCurrentFilter(int iId);
    JnPnlFilter* pkGetCurrentFilter() const { return m_pCurrentFilter; }
    void SetCurrentFilter(JnPnlFilter* pFilter) { m_pCurrentFilter = pFilter; }
    // Takes ownership.
    void AddFilter(JnPnlFilter* pFilter);
    void DeleteFilters();

    // ---- Base panels, not owned: each one's use is held through its object's accessor.
    void AddBasePanel(JnPanel* pBase) { m_bases.push_back(pBase); }
    // Reads the layout after its base panels (jnpnlaccessor.cpp); an empty layout without
    // bases gets the standard content and its object's reference as text. 1 when it was read
    // or empty, 0 otherwise (status 2 damaged, 3 in need of an upgrade).
    int LoadWithBases(PanelLoadMethod eMethod);
    // Reads the layout for an upgrade: header reset, base panels loaded and merged, default
    // elements registered, element bases resolved and sorted. 1 when it was read or empty.
    int LoadForUpgrade();
    // The upgrade of a layout stored below version 6 (jnpnlupgrade.cpp): with 5, a layout
    // below 5 takes its control events' texts as their names and is saved in format 5; with
    // any other value it is prepared, its elements upgraded, values that repeat the control
    // defaults table reset, and saved in format 6. 0 when the layout cannot be read, an
    // element's upgrade fails or the save fails; 1 otherwise, also when nothing was to do.
    int fUpgrade(int iVersion) override;
    // Not a report, and stored below version 6.
    int fNeedsUpgrade();
    // Marks the elements the type tables define as from the table; a base panel or page gets
    // its missing standard elements (type 46, and under the defaults element 47, 48, 25,
    // 34, 38 and 45). 1.
    int PrepareUpgrade();
    // Each control event with a text (5) takes it as its name. 1.
    int fUpgradeEventNames();
    // Resets the own values that equal the control defaults table's (RYPUP200.TAB beside the
    // program; a missing table resets nothing): whether any was reset.
    int fCheckControlDefaults();
    // Set by an element whose value the control defaults check reset.
    void SetControlDefaultReset() { m_fDefaultsReset = 1; }
    // Releases the base panels held, then loads the panel object's base objects, the last
    // first; 0 when the query fails or a base panel went since the last load (7902).
    int LoadBasePanels();
    // Gives back the uses LoadBasePanels took; the panel's owner calls it before deleting
    // the panel while the model lives (jnpnlaccessor.cpp), never the destructor, which may
    // run while the model's objects go.
    void ReleaseBasePanels();
    // Each base panel merged into this panel as its derived element, with no filter current;
    // once for the loaded layout. 1.
    int MergeBasePanels();
    // The base panels merged and every element's base elements found in them; the current
    // filter stays.
    void ResolveElementBases();
    // Readies the panel after loading or creation (jnpnlsync.cpp): base panels merged, default
    // elements registered, element bases resolved, derived children whose base went removed,
    // elements sorted, filter 1 current, the panel object's regions loaded and the region
    // elements matched to them, the help topic read; the panel is then prepared.
    void PrepareAfterLoad();
    // The region element made for a variable (property 67 the variable, its text the
    // variable's embedded reference); the panel object records the region unless the panel
    // is building. Without a variable the designer's dialog would pick one: without an
    // editor none, and the panel's chosen flag is set.
    JnPnlElem* pkGetRegionForObject(JnObj* pVariable);
    // Variables, fields, attributes and views.
    int fCanAddObj(JnObj* pObj) override;
    // A variable gets its region (refused when one shows it already), at the command's
    // position when it carries one; a field or attribute goes into a region the user picks.
    int fAddObj(JnPEChgeCommand* pCmd, JnObj* pObj, JnContainer<JnPnlElem>& out) override;
    // Nothing while the regions are unchanged and the model's change count is the one of the
    // last resynchronisation; else the base panels loaded again and the panel prepared and
    // laid out afresh. 0 when a base panel went (7902): derived elements without base are
    // removed and the building flag is cleared.
    int fReSync(int) override;
    // The layout request (jnpnllayout.cpp): the stacking arrangement or the default layout.
    void Layout(int fReset, PnlLayoutAlgorithm eAlgorithm) override;
    // The panel's layout settings sheet, modal over the main frame (rylayoutsheets.cpp); 1
    // when it was accepted.
    int LayoutSettings() override;
    // The visible regions' heights (73) but pRegion's, each with the region spacing.
    int iGetOtherRegionsHeight(JnPnlElem* pRegion);
    int fIsPrepared() const { return m_fPrepared; }
    // The element-type table: an entry for each element type 0 to 255 that the device's
    // control store lists (every type when the store cannot be read), the panel in the entry
    // of type 2. Deleting it deletes the entries and the elements they own.
    void BuildElementTypeTable();
    void DeleteElementTypeTable();
    // Converts a coordinate value (types 3, 4, 18, 19) of the element between the panel's
    // units and pixels: to pixels when fToPixels, else from pixels.
    void ConvertUnits(JnPnlElem* pElem, int fToPixels, JnStoreValue* pValue);
    // The layout was loaded through LoadWithBases or fLoad.
    int fIsLoaded() const { return m_fLoaded; }
    const std::vector<JnPanel*>& rkGetBasePanels() const { return m_bases; }
    // The panel belongs to no base panel object.
    void SetHasBaseObjects(int f) { m_fHasBaseObjects = f; }
    // 0 when both ids come from one panel; 2 when pA's comes from this panel or the first
    // base panel met; 1 when pB's does.
    int iCompareOwner(JnPnlElem* pA, JnPnlElem* pB);
    void GetBaseElements(PElemType eType, const JnQualId& id, JnContainer<JnPnlElem>& out);
    // The children of the defaults element become the default elements of their types.
    void RegisterDefaultElements();

    // Property 94 when set here or inherited; else the device's system colour 15 (style 38 of
    // 3 or 5), 12 (style 1) or 5. True.
    int fGetColour(COLORREF& colour);
    // The colour of hosted controls: property 13 when set, else the device's colour 8.
    int fGetAmbientColour(COLORREF& colour);

    void GetToolbarList(std::vector<JnToolbarGroup>& out);
    // The custom control classes in use: a window element showing one takes a use (its entry
    // made at the first), one that goes gives it back; an entry stays at 0 uses.
    void UseCustomClass(const char* pszFile, const char* pszClass);
    void ReleaseCustomClass(const char* pszFile, const char* pszClass);
    const std::vector<JnCustomClassUse>& rkGetCustomClasses() const { return m_customClasses; }
    void GetEvents(JnContainer<JnPnlElem>& out);

    // ---- Undo. Steps are kept newest first; operations are recorded while a step is open.
    // The current scope is noted with the step. Always 1.
    int fBeginUndoStep();
    void EndUndoStep();
    void DiscardUndoStep();
    void ClearUndoList();
    int fIsUndoListEmpty() const { return m_undo.empty(); }
    JnUndoStep* pkGetCurrentUndoStep() const { return m_undo.empty() ? nullptr : m_undo.front().get(); }
    int fIsRecording() const { return fGetFlag(kFlagRecording); }
    // Takes the operation into the open step: 1; else 0 and the caller keeps it.
    int fLogOperation(JnOperation* pOp);
    // Undoes the newest step. 0 for an empty list, a step of another scope (kept), or after
    // the model changed since the list was stamped (the list is emptied).
    int fUndo();
    // Stamps the undo list with the local model's change count (after a save too).
    void StampUndoList();
    // The refresh pass after a user edit of the element.
    void NotifyElementChanged(JnPnlElem* pElem);
    int fNeedsReportRelayout() const { return m_fReportRelayout; }

    // ---- The last error's message id, and the form the refused value should have taken
    // ("it takes 0 or 1"; empty when the refusal names none).
    int iGetLastError() const { return m_iLastError; }
    const std::string& rkGetLastErrorForm() const { return m_strLastErrorForm; }
    void SetLastError(int iMsgId, std::string strForm = {})
    {
        m_iLastError = iMsgId;
        m_strLastErrorForm = std::move(strForm);
    }

    // Flags.
    int fGetFlag(int iBits) const { return (m_iFlags & iBits) != 0; }
    void SetFlag(int iBits) { m_iFlags |= iBits; }
    void ClearFlag(int iBits) { m_iFlags &= ~iBits; }

    // ---- Overrides.
    WORD wGetChangeNumber() override;
    // A region added restacks the regions; the paper size and the orientation set the size.
    void Refresh(int fFromAncestor) override;
    // The context word of the layout's kind and style.
    LONG lGetContext() override;
    int fCanSetProperty(int iPropId, JnStoreValue* pValue) override;
    int fSetTemporaryPropertyValue(int iPropId, LONG lValue) override;
    int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
    int fCopyChildPropertyValue(int iPropId, JnStoreValue* pValue, JnPnlElem* pChild) override;
    int fIsBase() override { return !m_fHasBaseObjects; }
    // Whether the panel is a base panel and its id counter, then the element tree.
    int fSaveAsText(JnFileDesc& file) override;
    void ElementAdded(JnPnlElem* pElem) override;
    int fCanDelete(JnPnlElem* pChild) override;

    // Set when a region asked for was chosen among the existing ones (or none was found).
    static constexpr int kFlagChosen = 1;
    // Set when a region element was deleted; a resynchronisation clears it.
    static constexpr int kFlagRegionsChanged = 2;
    static constexpr int kFlagRecording = 8;
    // Set while resynchronising: no model side effects.
    static constexpr int kFlagBuilding = 32;
    // Set by report bands whose height was adjusted: the next layout skips default sizes.
    static constexpr int kFlagSkipLayout = 128;
    // Set while LoadWithBases reads the layout.
    static constexpr int kFlagLoading = 64;
    // Set while loading and re-synchronising: element classes skip re-fits and margin moves.
    static constexpr int kFlagBulkUpdate = 16;
    int fInBulkUpdate() const { return fGetFlag(kFlagBulkUpdate); }
    // Set when a region's field was deleted; the panel's re-synchronisation reads and clears it.
    static constexpr int kFlagFieldsDeleted = 256;
    int fFieldsDeleted() const { return fGetFlag(kFlagFieldsDeleted); }
    // Set when a displayed field was made in place of a field, which it hid; the designer reads
    // and clears it.
    static constexpr int kFlagDisplayReplaced = 512;
    int fDisplayFieldReplaced() const { return fGetFlag(kFlagDisplayReplaced); }

    // The control name map: the names of the panel's ActiveX controls, without regard to case.
    void AddControlName(const char* pszName, JnPnlElem* pElem);
    void RemoveControlNames(const JnPnlElem* pElem);
    // The element of the name: from the map, else a valid ActiveX element named so (125).
    JnPnlElem* pkFindControlName(const char* pszName);

private:
    int iInitialMode() const;
    // The region elements matched to the panel object's regions: one for each region variable
    // the panel shows, the others deleted; the result of the last region's resynchronisation.
    int SyncRegions();
    // The stacking of the regions (jnpnllayout.cpp).
    void ArrangeRegions(int fReset, PnlLayoutAlgorithm eAlgorithm);
    // The panel object's regions refreshed from the local model; a region no region element
    // shows is added through fAddObj (change kind 16), not editable when the object is not;
    // every region element then gets message 8.
    void TakeObjectRegions();
    // Adds or removes a type of the allowed child types (property 44).
    void AllowChildType(PElemType eType, bool fAllow);

    JnObj* m_pPnlObj;
    JnPanel* m_pOwner;
    JnPnlDevice* m_pDevice = nullptr;
    int m_iMode = 2;
    int m_iUnits = 0;
    JnDevPair m_cell{8, 16};
    int m_iFlags = 0;
    int m_iLastError = 0;
    std::string m_strLastErrorForm;
    // The number of base objects found at the last load of the base panels.
    int m_fHasBaseObjects = 0;
    LONG m_lIdCounter = 0;
    WORD m_wSeqCounter = 100;
    LONG m_lCache66 = -1;
    int m_iFormatVersion = 6;
    std::array<uint8_t, 256> m_abHeader{};
    int m_fHeaderRead = 0;
    int m_fLoaded = 0;
    // Set while LoadForUpgrade reads the layout: a version below 6 is not refused.
    int m_fReadForUpgrade = 0;
    int m_fDefaultsReset = 0;
    int m_fPrepared = 0;
    int m_fBasesMerged = 0;
    int m_iLoadDepth = 0;
    JnLargeProperty* m_pLayout = nullptr;
    const std::unordered_set<const JnPnlElem*>* m_pRealOnSave = nullptr;
    std::array<std::unique_ptr<JnPnlElemType>, 256> m_types;
    std::vector<std::unique_ptr<JnPnlFilter>> m_filters;
    JnPnlFilter* m_pCurrentFilter = nullptr;
    std::vector<JnPanel*> m_bases;
    // The base objects whose panels LoadBasePanels took, one use each.
    std::vector<JnObj*> m_heldBases;
    std::vector<std::unique_ptr<JnPnlElem>> m_orphans;
    std::list<std::unique_ptr<JnUndoStep>> m_undo;
    int m_iUndoStamp = -1;
    int m_fReportRelayout = 0;
    // The model's change count at the last resynchronisation.
    int m_iModelChange = -1;
    // Region elements the synchronisation removes.
    std::vector<JnPnlElem*> m_pending;
    std::vector<JnCustomClassUse> m_customClasses;
    std::map<std::string, JnPnlElem*> m_controlNames;
};

// A user edit of the panel: one undo step for the edits made while it lives, unless the
// caller holds one open already; a step that recorded nothing is dropped.
class JnPanelEditStep {
public:
    explicit JnPanelEditStep(JnPanel* pPanel) : m_pPanel(pPanel)
    {
        if (m_pPanel && !m_pPanel->fIsRecording()) m_fOpened = m_pPanel->fBeginUndoStep();
    }
    JnPanelEditStep(const JnPanelEditStep&) = delete;
    JnPanelEditStep& operator=(const JnPanelEditStep&) = delete;
    ~JnPanelEditStep();

private:
    JnPanel* m_pPanel;
    int m_fOpened = 0;
};
