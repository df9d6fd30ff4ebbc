// The generate-and-build list: an MDI child whose tree shows the open model's generatable
// objects (subject areas, packages, lists, entities, fields, functions, tables, views,
// topics and what lies below them, inherited ones too), filtered by type, language and
// list status, with the commands that view and reload it.
#pragma once

#include "program/gen/base/build/buildevt.h"
#include "program/genui/genentry.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/main/jnwinmdichild.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class JnBuildOptions;
class JnObjType;
class JnQryObj;
class JnQrySto;
class JnTriple;
class JnVerb;
class JnWinOwnDrawFixedLB;
class RyConversation;
class RyEarlyCompiles;
class RyQueryStoreClient;
class RyShellBuild;

// The list's tree box: over its owner-drawn list box, loaded by the window; a selected
// item is highlighted without its icon.
class JnGenTreeBox : public JnWinTreeBox {
public:
    JnGenTreeBox(Window* pOwner, ListBox* pListBox);
    int fTemp() override { return 1; }
    // Remembers where the double click was, for the window's Editor.
    void MouseDblClk(MouseEvt& evt) override;
    // The point of the last double click, in the box's units; 0 when there was none.
    int fGetDblClkPoint(POINT& pt) const
    {
        pt = m_ptDblClk;
        return m_fDblClkKnown;
    }

private:
    POINT m_ptDblClk{};
    int m_fDblClkKnown = 0;
};

// An MDI list window with a tree box that fills it.
// Objects in the order they were first added, each once, found through an index.
class JnObjOrderedSet {
public:
    // Whether the object was new (null is never added).
    bool Add(JnObj* p)
    {
        if (!p || !m_index.insert(p).second) return false;
        m_objects.push_back(p);
        return true;
    }
    bool Has(JnObj* p) const { return m_index.count(p) != 0; }
    void clear()
    {
        m_objects.clear();
        m_index.clear();
    }
    bool empty() const { return m_objects.empty(); }
    size_t size() const { return m_objects.size(); }
    JnObj* operator[](size_t i) const { return m_objects[i]; }
    std::vector<JnObj*>::const_iterator begin() const { return m_objects.begin(); }
    std::vector<JnObj*>::const_iterator end() const { return m_objects.end(); }
    const std::vector<JnObj*>& rkObjects() const { return m_objects; }

private:
    std::vector<JnObj*> m_objects;
    std::unordered_set<JnObj*> m_index;
};

class JnWinBuildList : public JnWinMDIChild {
public:
    JnWinBuildList(unsigned uResId, unsigned uPopupMenuId);

    void DropDragRect() override;
    // The box's border lies outside the client area.
    virtual void SizeTreeBox(int iWidth, int iHeight);
    // Keeps the box, sizes it to the canvas and loads it.
    void SetTreeBox(JnWinTreeBox* pTreeBox);
    JnWinTreeBox* pkGetTreeBox() const { return m_pTreeBox; }
    // Menu and tool bar states follow the selection.
    void ReInitMenu();

    void ReSize(ReSizeEvt& evt) override;
    void ListBoxClk(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;

private:
    JnWinTreeBox* m_pTreeBox = nullptr;
};

// The HP-UX build log's commands, which have no menu item of their own.
inline constexpr int kCmdGenViewHPUXLog = 33279;
inline constexpr int kCmdGenClearHPUXLog = 33280;

class JnWinGenList : public JnWinBuildList {
public:
    // The object type filters.
    enum : int {
        kFilterAll = 0,
        kFilterTablesAndViews = 1,
        kFilterFunctions = 2,
        kFilterTopics = 3,
        kFilterCallGraph = 6,
        kFilterInternals = 7,
        kFilterTopicReferences = 8,
    };
    // The Make command: it has no menu item.
    static constexpr int kCmdMakeOutOfDate = 33104;
    // The model editor on the current object: no menu item either.
    static constexpr int kCmdModelEditorOnObject = 33031;
    // Beyond it, a call graph expansion stops.
    static constexpr int kMaxCallDepth = 2000;

    // The list's operations, by the numbers the commands, the batch modes and the remote
    // generation jobs use (3 is not used).
    enum Operation : int {
        kOpGenerate = 0,
        kOpBuild = 1,
        kOpGenerateAndBuild = 2,
        kOpCreateExe = 4,
        kOpCompileSelectedOnly = 5,
        kOpJavaHelpMap = 6,
        kOpJarBatchFile = 7,
        kOpPackageEjb = 8,
        kOpDeployEjb = 9,
        kOpPackageAndDeployEjb = 10,
    };
    static constexpr int fGenerates(int iOp)
    {
        return iOp == kOpGenerate || iOp == kOpGenerateAndBuild || iOp == kOpJavaHelpMap || iOp == kOpJarBatchFile;
    }
    static constexpr int fBuilds(int iOp)
    {
        return iOp == kOpBuild || iOp == kOpGenerateAndBuild || iOp == kOpCreateExe || iOp == kOpCompileSelectedOnly;
    }
    static constexpr int fIsEjbOperation(int iOp) { return iOp >= kOpPackageEjb && iOp <= kOpPackageAndDeployEjb; }

    // The list holds the build options it opens with while it lives.
    JnWinGenList(std::shared_ptr<JnBuildOptions> pOptions, int iListMode, int fPreselected, int fRunAtOnce,
                 int iOperation, JnContainer<JnQryObj>* pPreselection);
    ~JnWinGenList() override;

    int fIsGenAndBuildWindow() const override { return 1; }
    void DoPopUp(Point point) override;
    LONG QAPartnerCommand(HWND hSender, int iCommand, LONG lDataLen, void* pData) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pTree, JnBoxEntry*& rpSelected) override;
    int fLoadBranch(JnBoxEntry* pEntry) override;
    void PressedIns() override;
    void PressedDel() override;
    void Close(Event& evt) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void ListBoxClk(ControlEvt& evt) override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void UserEvent(Event& evt) override;
    int CanDrag() override;
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;
    // The Gen and Build bar shows while the list is the active window.
    void ActivateBars(int fShow) override;
    // Its buttons follow the menu's states.
    void UpdateBar();

    // ---- the tree ----
    void Reload(int fFromScratch);
    JnGenTreeBoxEntry* pkAddEntry(JnGenTreeBoxEntry* pParent, JnObj* pObj, JnQryObj* pQry);
    int fLoadVirtualChildren(JnGenTreeBoxEntry* pEntry, JnObj* pObj);
    JnObj* pkGetSelectedObj();
    JnQryObj* pkGetSelectedQryObj();
    JnGenTreeBox& rkGetTreeBox() { return *m_pTreeBox; }
    void DeselectAll();
    // The selected entries in list order.
    void GetSelectedEntries(JnContainer<JnBoxEntry>& entries);
    // The question of every selected entry: true for an empty selection.
    int fAllSelected(int (JnGenTreeBoxEntry::*pfnAsk)());
    // The question of one selected entry at least: false for an empty selection.
    int fAnySelected(int (JnGenTreeBoxEntry::*pfnAsk)());
    void RefreshEntryTexts();
    // Whether the model changed since the last reload; a stale list reloads before it
    // paints, selects or runs a command.
    int fIsStale() const;
    void ReloadIfStale();
    // The Editor command: the current object's diagram editor.
    int fEditSelected();
    // Whether the operation's command is enabled for the selection.
    int fOperationEnabled(int iCommand);
    // The states that follow the selection; in idle updates (the tool bar's) the program's
    // file is looked for only until it was found once.
    void SetSelectionMenuStates(Menu* pMenu, int fIdle);
    // Whether the Editor command has an object to open.
    int fEditorEnabled();
    // The object commands on the selection.
    void InspectSelected();
    int fShowSelectedDetails();
    void MakeSelectedReal();
    // Connects the AS/400 and runs Remote Job Status over the list; E-BLD-1807 without a
    // conversation.
    void ShowAS400Jobs();
    void ShowNTJobs();
    void ShowJavaJobs();
    // Disconnects the conversation of the system type letter; whether it was logged (0
    // without a conversation).
    int DisconnectSystem(int cSystemType);
    // The single entry of every list operation (0 Generate, 1 Build, 2 Generate and Build,
    // 4 Create Exe, 5 Compile Selected Only, 6 JavaHelp map, 7 JAR batch file).
    int RunOperation(int iOperation);
    // The AS/400 message file and field values file, which hold every message or value of the
    // model apart from the list's entries: 0 generate, 1 build, 2 generate and build. On a
    // preselected list the step's result, else 0.
    int MessageFileCommand(int iOperation);
    int FieldValuesFileCommand(int iOperation);
    // Generates the file from the first stored, extracted message (value); 0 without one.
    int fGenerateMessageFile();
    int fGenerateValueFile();
    // Sends the file's source to the host and compiles it there; 1 on success.
    int fBuildMessageFile();
    int fBuildValueFile();
    // The batch's host files: a marked stored message (value) stands for the message file
    // (field values file), which no entry holds; each such file is generated once and the
    // marks are cleared. 0 when a file that was asked for failed.
    int fGenerateMarkedHostFiles();
    // Runs the message and field values file commands; 0 for any other command.
    int fHostFileCommand(int iCommand);

    // ---- generating and building ----
    void CreateRequestsFromSelection();
    int iCollectSelectedEntries(std::vector<JnGenTreeBoxEntry*>& result);
    void CollectEntriesForOperation(JnGenTreeBoxEntry* pEntry, std::vector<JnGenTreeBoxEntry*>& result,
                                    std::unordered_set<JnObj*>& taken, std::unordered_set<const void*>& visited);
    // Whether the entry's object is a member again further down its nearest list.
    int fIsLeftForLaterOccurrence(JnGenTreeBoxEntry* pEntry, JnObj* pObj);
    // The batch's entries: the marked memberships under their lists, then the marked objects.
    void CollectBatchEntries(std::vector<JnGenTreeBoxEntry*>& result);
    void CollectGivenEntries(JnGenTreeBoxEntry* pEntry, std::vector<JnGenTreeBoxEntry*>& result,
                             std::unordered_set<JnObj*>& taken, const std::unordered_set<JnObj*>& given);
    int fCanBuildObject(JnObj* pObj);
    void AddRequestForEntry(JnGenTreeBoxEntry* pEntry);
    void OrderTableRequests();
    // Package requests at the end: reverse containment order for generating, containment
    // order for building.
    void OrderPackageRequests(int fForBuild);
    int RunOperationSteps(int iOperation);
    // Package, deploy (9) or package and deploy (10) each EJB connector request (8).
    int fRunEJBOperation(int iCode);
    int fGenerateRequests();
    // The local builds: database scripts through ODBC, dropped in reverse and created in
    // order; the makes' sets counted and confirmed.
    int fBuildSelection();
    // The make part of the local builds: help topics and WinC functions and packages go to
    // a C++ make each.
    void BuildLocalWindowsRequests(const std::vector<JnBuild*>& requests);
    // The runtime settings file "RYSYRT.INI" of the WinC source folder brought up to date
    // from the user's master or the installed one; its "Remote" section written.
    void UpdateRuntimeIni();
    // Whether the folder's C++ sources hold an external function; unknown ones are reported.
    int fHasExternalFunctions(const char* pszFolder);
    // Make: every out-of-date implementation object of the WinC folder.
    int fMakeOutOfDate();
    // The builds on other platforms.
    int fBuildPlatformRequests();
    // The AS/400, HP-UX and Windows NT server builds, confirmed together.
    int fBuildHostRequests(const std::vector<JnBuild*>& host);
    // The split between this computer and the remote generation server.
    int fSubmitRemoteGeneration(int iOperation);
    // Saves the model and writes the job for the remote generation server: the model and
    // build file copies in the stamp's folder of the share's directory, then the job file
    // "<stamp>.ORR" in its "job" folder; 1 when the job file was written.
    int fWriteRemoteGenJob(int iOperation);
    // Copies the model file and the build file into the job folder as "<name>.RMW" and
    // "<name>.BLD", overwriting; 1 when both were copied.
    int fCopyRemoteGenFiles(const char* pszJobFolder, const char* pszModelPath, const char* pszName);
    void ClearRemoteGenMarks();
    void RefreshRequestEntries();
    JnBuild* pkFindRequest(JnObj* pObj);
    // The membership status of the event's entry under its list; "Update status" must be on.
    void SetRequestStatus(JnBuild* pRequest, const char* pszStatus);
    // Sets Built or Failed_build on the memberships of the requests' entries when the build
    // window's builder ends, at once when it has ended ("Update status" must be on then); the
    // list shows them when it is still open. 1 when the builder has already ended and failed.
    int fRecordBuildOutcome(RyShellBuild* pWindow, const std::vector<JnBuild*>& requests);
    const std::vector<std::unique_ptr<JnBuild>>& rkGetRequests() const { return m_requests; }
    // The AS/400 request of a function builds its scoped device objects there: a topic's
    // object is deleted first (passed over when that fails), then each sends its source and
    // submits its compile; a missing source is reported.
    void BuildScopedObjects(JnBuild* pRequest);
    // The scoped device objects of the request's function (the result emptied first); their
    // number.
    int iCollectScopedObjects(JnBuild* pRequest, std::vector<JnObj*>& result);
    // One request per object, with the request's function as owner, appended; the result's size.
    int iCreateScopedRequests(JnBuild* pRequest, const std::vector<JnObj*>& objects,
                              std::vector<std::unique_ptr<JnBuild>>& result);
    // A request without entry for an object built with its owner function: named in the
    // owner's context, in the language of the owner (a topic's own); null without language.
    std::unique_ptr<JnBuild> pkCreateScopedRequest(JnObj* pOwner, JnObj* pScoped);
    int iGetOperation() const { return m_iOperation; }
    // The outcome of the last operation: 1 when every request went through.
    int iGetGeneratedCount() const { return m_nGenerated; }
    int fLastRunSucceeded() const { return !m_fRunFailed && !m_fCancelled; }
    // Whether the request's list membership has the status Failed_generation ("Update status" on).
    int fFailedGeneration(JnBuild* pRequest);

    // ---- build summaries, logs and outside tools ----
    // The five locators: with fRemembered the bit of the last full check, the disk untouched;
    // else the path into the buffer (empty, and 0, without the implementation it needs) and
    // whether the file exists, remembered.
    int fGetWinCSummaryPath(char* pszPath, int fRemembered);
    int fGetHPUXBuildLogPath(char* pszPath, int fRemembered);
    int fGetWinNTCSummaryPath(char* pszPath, int fRemembered);
    int fGetJavaBuildLogPath(char* pszPath, int fRemembered);
    int fGetCSharpBuildLogPath(char* pszPath, int fRemembered);
    // The AS/400 message file and field values file sources: the path and whether it exists.
    int fGetMessageFilePath(char* pszPath);
    int fGetFieldValuesFilePath(char* pszPath);
    // The viewing commands: the file in the general source editor; 0 when there is none.
    int ViewWinCBuildSummary();
    int ViewCSharpBuildSummary();
    int ViewJavaBuildSummary();
    int ViewWinNTCBuildSummary();
    int ViewMessageFileSource();
    int ViewFieldValuesSource();
    // Checks that no make runs on the HP-UX host, fetches its build log, applies its results
    // and opens it in the general source editor.
    int ViewHPUXBuildLog();
    // Each deletes its summary file: 0 without a path, else whether the file went.
    int fDeleteWinCBuildLog();
    int fDeleteHPUXBuildLog();
    int fDeleteWinNTCBuildLog();
    int fDeleteJavaBuildLog();
    int fDeleteCSharpBuildLog();
    // Turns the HP-UX build log's tagged result lines into statuses of list memberships, when
    // the model's "Update status" setting is on; the number of lines applied.
    static int iScanHPUXBuildLog(const char* pszPath);
    // No system or user store of the environment exists here for a running program to read
    // again: the process keeps its environment.
    void RefreshEnvironment();
    // Writes the build file's path into the configuration file pair of the documents folder.
    static void WriteModelConfigFiles();
    // Whether a view or clear command's file exists: the remembered bits with fRemembered.
    int fSummaryCommandEnabled(int iCommand, int fRemembered);
    // Runs the summary, log and source commands; 0 for any other command.
    int fSummaryCommand(int iCommand);
    // Run: the built program of the entry (the current one when null) started in its own
    // folder, a function library through "ryexe32"; whether it started.
    int RunEntry(JnGenTreeBoxEntry* pEntry);
    // Run of a built C# function: the launcher on mono in the library's folder.
    int RunCSharpFunction(JnGenTreeBoxEntry* pEntry);
    // Whether Run is enabled for the current entry. Outside idle updates the source and the
    // program are looked for and the confirmation cleared; in idle updates a program found
    // there is looked for once more and, once confirmed, Run stays on until a menu opens.
    int fRunEnabled(int fIdle);
    // Whether the last look outside idle updates found the current entry's source.
    int fSourceFound() const;
    // Auto-run: the selection's WinC functions whose autorun value is "Yes" and whose program
    // was built are run, each logged with its program; the number started.
    int AutoRunSelected();
    // The Run and Auto-run commands; 0 for any other command.
    int fRunCommand(int iCommand);
    // The entry when exactly one is selected, else null.
    JnGenTreeBoxEntry* pkGetOneSelectedEntry();
    // The one selected entry's stored object (its own, else its query object's real one);
    // with fExtracted only for an extracted entry.
    JnObj* pkGetCurrentStoredObj(int fExtracted);
    // Add to List, Dependencies, Inheritance Path and Information on that object; 0 for any
    // other command.
    int fObjectCommand(int iCommand);

    // ---- filters and tests ----
    int fPassesFilters(JnObj* pObj, int fIncludeLibrary);
    int fPassesLanguageFilter(JnObj* pObj);
    int fIsModifiedSinceGen(JnObj* pObj);
    int fHasShownDescendant(JnObj* pObj);
    int fHasVirtualChildren(JnQryObj* pQry);
    int fIsShownMember(JnTriple* pTriple);
    int fHasGeneratableContent(JnObj* pObj);
    int fIsContainerMember(JnObj* pObj);
    void GetContainersOf(JnObj* pObj, std::vector<JnObj*>& containers);
    int fIsOnContainmentCycle(JnObj* pObj);
    int fHasLabel(JnObj* pObj);
    int fIsCOMWrapperPackage(JnObj* pObj);
    int fIsServiceWrapperPackage(JnObj* pObj);
    int fIsEJBConnectorPackage(JnObj* pObj);
    int fHasSubPackage(JnObj* pObj);
    int fIsInternalFunction(JnObj* pObj);
    int fIsMetaFunction(JnObj* pObj);
    int fIsReferencedTopic(JnObj* pObj);
    int fCanDropObject(JnObj* pObj);

    // ---- collections ----
    int iCollectCalled(JnObj* pObj, std::vector<JnObj*>& visited, std::vector<JnObj*>& result, JnVerb* pVerb,
                       int fRecurse, int iDepth);
    void CollectReferrers(std::vector<JnObj*>& result, std::vector<JnObj*>& visited, JnObj* pObj, JnVerb* pVerb);
    JnObj* pobjGetNameOwner(JnObj* pName);
    JnObj* pobjGetTopLevelObject(JnObj* pObj);
    void LoadTopLevelFromSelection(JnContainer<JnBoxEntry>* pTree);
    void CollectSelectedObjects();
    void CollectGivenObjects();
    void AddTopLevelEntries(JnContainer<JnBoxEntry>* pTree);
    void LoadInternalFunctions(JnContainer<JnBoxEntry>* pTree);
    void LoadTopicReferences(JnContainer<JnBoxEntry>* pTree);
    void CollectSelectedEntries(JnContainer<JnBoxEntry>& result);
    int iCollectScopedDeviceObjects(JnObj* pFunction, std::vector<JnObj*>& visited, std::vector<JnObj*>& result);
    int iAddDeviceObjects(JnObj* pFunction, std::vector<JnObj*>& result);

    // ---- branches ----
    int fLoadListMembers(JnGenTreeBoxEntry* pEntry, int fCreate);
    int fLoadContainerMembers(JnGenTreeBoxEntry* pEntry, int fCreate);
    int fLoadPackageMembers(JnGenTreeBoxEntry* pEntry);
    int fLoadQueryChildren(JnGenTreeBoxEntry* pEntry);
    void ExpandCallGraph(JnGenTreeBoxEntry* pEntry, std::vector<JnObj*>& shown, JnVerb* pVerb, int& iCounter);

    // ---- paths of entries ----
    char* pszGetImplName(JnObj* pObj, char* pszBuffer, JnObjType* pType);
    char* pszGetScopeImplName(JnObj* pObj, char* pszBuffer);
    char* pszGetSourcePath(JnObj* pObj, char* pszBuffer, JnObj* pOwner);
    char* pszGetEntrySourcePath(JnGenTreeBoxEntry* pEntry, char* pszBuffer);
    // The built program of a function or topic entry (an executable without extension, a
    // "<name>.so" library, a Java class or a help file); null when none exists.
    char* pszGetProgramPath(JnGenTreeBoxEntry* pEntry, char* pszBuffer);
    JnObj* pkGetPropertyTarget(JnObj* pObj, JnVerb* pVerb);

    // ---- viewing generated sources ----
    // The entry's generated files into the list (emptied first); their number.
    int iCollectSourceFiles(JnGenTreeBoxEntry* pEntry, JnContainer<RyString>& files);
    // Whether the file is there, fetched from the HP-UX host for the host's objects.
    int fFetchHPUXSource(JnGenTreeBoxEntry* pEntry, const char* pszPath);
    // Retrieves a file of the HP-UX system's application folder ("sql" for Oracle, else "src")
    // into the local path in chunks of 2000 bytes; 1 when it came whole. A refused retrieval
    // leaves no local file.
    int fFetchHPUXFile(const char* pszPath, const char* pszLanguage);
    // "Connected to <system>" as progress text, the child status cleared.
    void ShowConnected(RyConversation* pConv);
    // View Source on the current entry: the files chosen open in the editor set for their
    // extension, each one argument; 1 when the editor started.
    int ViewSource();
    void SelectSourceEditor();
    // The editor of the extension (".htm" also sets ".wml" and ".xml").
    void SelectExtensionEditor(const char* pszExtension);

    // ---- state ----
    int iGetTypeFilter() const { return m_iTypeFilter; }
    void SetTypeFilter(int iFilter) { m_iTypeFilter = iFilter; }
    const char* pszGetLanguageFilter() const { return m_szLanguageFilter; }
    void SetLanguageFilter(const char* pszLanguage);
    const char* pszGetStatusFilter() const { return m_szStatusFilter; }
    // 0 when the filter already has that value.
    int fSetStatusFilter(const char* pszStatus);
    int fShowLibraryObjects() const { return m_fShowLibrary; }
    int fShowScopedAtTop() const { return m_fShowScopedAtTop; }
    int fFullExpansionMode() const { return m_fFullExpansion; }
    int iGetListMode() const { return m_iListMode; }
    int fIsPreselected() const { return m_fPreselected; }
    int fNameAllocatorReady() const { return m_fNameAllocatorReady; }
    // Whether requests are confirmed before they run; the preferences page sets it at once.
    int iGetConfirm() const { return m_iConfirm; }
    void SetConfirm(int iConfirm) { m_iConfirm = iConfirm; }
    // The options commands: the general options sheet over the list on the page of the name's
    // string, then the build options read again and the name allocator checked again.
    void ShowOptionsDialog(int iPageName);
    JnQrySto* pkGetQueryStore();
    JnBuildOptions* pkGetBuildOptions() const { return m_pOptions.get(); }
    // The membership triple of the member in the list, from the index of this reload.
    JnTriple* pkGetMembership(JnObj* pList, JnObj* pMember);
    const std::vector<JnObj*>& rkSelectedObjects() const { return m_selected.rkObjects(); }
    std::vector<JnObj*>& rkGivenObjects() { return m_given; }

private:
    using EnableFn = std::function<void(int, int)>;
    // Starts the run of the object's program in the folder; its end shows what the run added
    // to the log and its exit code. Whether it started (else the box 12526).
    int fStartRun(JnObj* pObj, const std::string& strProgram, const std::vector<std::string>& args,
                  const std::string& strFolder, const std::string& strLog);
    // Run of a built Java function: java with the launcher class, or the applet's page.
    int RunJavaFunction(JnObj* pObj, const std::string& strProgram);
    // The states of the menu's steps, through the enabling function (a menu's or the bar's).
    void SetCommandStates(const EnableFn& enable, int fIdle);
    void SetSelectionStates(const EnableFn& enable, int fIdle);
    // Remembers whether the file of the bit exists (with fRemembered only answers the bit).
    int fLocate(unsigned uBit, const std::string& strPath, char* pszPath, int fRemembered);
    // The file in the general source editor: profile "Build"/"Source Editor", the desktop's
    // choice for the default "notepad"; the file is one argument.
    int fOpenInSourceEditor(const char* pszPath);
    int fDeleteFile(int (JnWinGenList::*pfnLocate)(char*, int));
    // Whether the child should be expanded as soon as it is made.
    void ExpandNewChild(JnGenTreeBoxEntry* pChild);
    void SortChildren(JnGenTreeBoxEntry* pEntry);
    void AddScopedChildren(JnGenTreeBoxEntry* pEntry, JnObj* pObj, int& fAdded);
    void SelectSelectedEntries();
    int fRulesTop(JnObj* pObj);
    int fRulesLibrary(JnObj* pObj);
    const char* pszLanguageOf(JnObj* pObj, char* pszBuffer);
    void ToggleIntOption(int& fFlag, int iOption);

    std::unique_ptr<JnWinOwnDrawFixedLB> m_pListBox;
    std::unique_ptr<JnGenTreeBox> m_pTreeBox;
    std::shared_ptr<JnBuildOptions> m_pOptions;
    std::unique_ptr<RyQueryStoreClient> m_pClient;
    int m_iListMode;
    int m_fPreselected;
    int m_fRunAtOnce;
    JnContainer<JnQryObj> m_preselection;
    int m_iOperation = 0;
    int m_iConfirm = 1;
    // The compiles that run while a generate and build generates, when it has them.
    RyEarlyCompiles* m_pEarlyCompiles = nullptr;
    int m_iTypeFilter = 0;
    char m_szLanguageFilter[256] = "Any";
    char m_szStatusFilter[256] = "";
    int m_fShowLibrary = 0;
    int m_fShowScopedAtTop = 0;
    int m_fFullExpansion = 0;
    int m_fReloading = 0;
    int m_fLoadFromSelection = 0;
    JnObjOrderedSet m_selected;
    std::vector<JnObj*> m_given;
    JnObjOrderedSet m_toExpand;
    JnObjOrderedSet m_topLevel;
    int m_iTopicTypeState = 0;
    int m_iRemoteGenCount = 0;
    int m_fNameAllocatorReady = 0;
    unsigned m_uStatusBits = 0;
    // The locators' bits: 0 WinC, 1 HP-UX, 2 WinNTC, 3 Java, 4 C#.
    unsigned m_uSummaryBits = 0;
    int m_iStamp = -1;
    int m_fReloadPosted = 0;
    std::unordered_map<JnObj*, std::unordered_map<JnObj*, JnTriple*>> m_memberships;
    std::vector<std::unique_ptr<JnBuild>> m_requests;
    std::unordered_map<JnObj*, JnBuild*> m_requestIndex;
    int m_fSamePackage = 0;
    int m_fRunFailed = 0;
    int m_fCancelled = 0;
    int m_fRunning = 0;
    int m_nGenerated = 0;
    // Held by the window alone: a build that ends after the window closed finds it gone.
    std::shared_ptr<int> m_pAlive = std::make_shared<int>(0);
};

// Adds the paths of the object's existing web sources (".htm", ".wml", ".XML" under the
// web source folders of the build file) to the container, which owns the new strings.
void CollectWebSourceFiles(const char* pszName, const char* pszPath, JnContainer<RyString>& result);
// The function's package name, in one process-wide string that the next call overwrites.
char* pszGetFunctionPackage(JnObj* pFunction);
// False when the string is exactly that one character.
int fDiffersFromChar(const char* psz, char c);

// The list on the open model; null, opening nothing, without build options.
JnWinGenList* pkOpenGenList();
// A preselected list for the handed objects; nothing without them or build options.
void OpenGenListForObjects(int fRunAtOnce, int iOperation, JnContainer<JnQryObj>* pObjects);
