// The run time of generated functions: the window side (panels, controls, reports, report
// printing, components and scripts) is declared so that generated code compiles and links,
// but there is no window run time here: the first call tells the message log so once, and
// every call answers failure or nothing.
#include "program/gen/tests/rtstub/rywafx.h"

#include "program/gen/tests/rtstub/rycomfld.h"
#include "program/gen/tests/rtstub/ryrtfprt.h"
#include "program/gen/tests/rtstub/ryrtlog.h"

// ---- Source code calls and scripts ----

void RyUserAPI::PrepareAPICall(pRyFunctionData) {}
// Registering a field has no effect and stays silent; the log entry comes from RunScript, in both
// of its overloads.
void RyActiveXAPI::NameField(RyFld*, const char*) {}
void RyActiveXAPI::RunScript(int, const char*) { RyNoWindow("script engines"); }
void RyActiveXAPI::RunScript(const char*, void*, const char*) { RyNoWindow("script engines"); }

// ---- Instructions ----

void RyAppAPI::Notify(const RyFld&) { RyNoWindow("notifications"); }
// The only RyPrint call that logs; the setup, skips and tests below are silent, and both tests
// answer FALSE, so a branch taken on overflow or on a new page does not run.
void RyPrint::End(How) { RyNoWindow("report printing"); }
void RyPrint::Setup() {}
void RyPrint::SkipToHeader() {}
void RyPrint::SkipToOverFlow() {}
BOOL RyPrint::IfOverFlow() { return FALSE; }
BOOL RyPrint::IfNewPage() { return FALSE; }

// ---- Components ----

void RyComObject::CreateInstance(LPCSTR, LPCSTR, pRyFunctionData) { RyNoWindow("components"); }
void RyComObject::Release() {}
void RyComObject::UnMapEvents() {}
void RyComObject::MapEvent(pRyFunctionData, const RyGuid&, long, int, RyVariable*) {}
void RyComObject::CastFromSCODE(SCODE) {}
// The assigned field is ignored and the object stays as it was; returning *this keeps chained
// assignments compiling and running.
RyComObject& RyComObject::operator=(const RyFld&)
{
    RyNoWindow("components");
    return *this;
}
// Keeps the function data pointer without taking ownership: the destructor below does not delete
// it.
RyComHandler::RyComHandler(const pRyFunctionData p) : p_fnc_data(p) {}
RyComHandler::~RyComHandler() {}
int RyComHandler::iGetAction() { return 0; }
void RyComHandler::Start() {}

// ---- Panels ----

RyRCDATA::RyRCDATA(RyPanel*, int) {}
const void* RyRCDATA::pGetData() const
{
    // Static, so the pointer handed out stays valid after the call and after the RyRCDATA object
    // is gone. It is never null, but only one zero DWORD lies behind it, so a read must not go
    // past sizeof(DWORD).
    static const DWORD dwNone = 0;
    return &dwNone;
}

RyControl::~RyControl() {}
void RyControl::AddValuePair(const RyFld&, LPCSTR, LPCSTR) {}
void RyControl::LoadFields(int) {}
BOOL RyControl::fOperation(AccMode) { return FALSE; }
void RyControl::SetState(int) {}
void RyControl::StartAccess(AccMode) {}
// Hands the request back unchanged, AccRead in giving AccRead out, so a grid access that
// dispatches on this mode still follows the path that was asked for.
AccMode RyControl::GetFieldAccMode(AccMode e_access_request) { return e_access_request; }
void RyControl::EndAccess(AccMode) {}
// The untyped end of RyControlOf::DDX, which has already checked the field's kind at compile time.
// The field keeps its value in every mode, AccRead and AccClear included.
void RyControl::DDXField(AccMode, RyFld&) { RyNoWindow("controls"); }
// 0 is the end mark of these walks, so a loop over records, modified records or selected entries
// ends before its first pass.
long RyControl::fGetFirstRecord() { return 0; }
long RyControl::fGetNextRecord() { return 0; }
long RyControl::fGetFirstModified() { return 0; }
long RyControl::fGetNextModified() { return 0; }
long RyControl::fGetFirstSelected() { return 0; }
long RyControl::fGetNextSelected() { return 0; }

RyPanel::RyPanel(pRyFunctionData p_function_data) : p_fnc_data(p_function_data), m_pVBXControlManager(0) {}
RyPanel::~RyPanel() {}
// The panel call that logs; the other RyPanel members are silent, so a panel that skips Init
// leaves no trace in the log.
BOOL RyPanel::Init(WinType, DWORD, long, DWORD, WinPlacement, BOOL)
{
    RyNoWindow("panels");
    return FALSE;
}
void RyPanel::ChildPanelOptions(int, int, int) {}
void RyPanel::SplitterPaneConfig(int, int, int) {}
void RyPanel::CreateToolbar(LPCSTR) {}
void RyPanel::AddSpeedButton(int, int) {}
void RyPanel::LoadControls() {}
// No control is ever bound: the result is null, and stays null when cast to a control pointer, so
// it must not be dereferenced.
void* RyPanel::pBindControl(int, int, void*) { return 0; }
void RyPanel::SetContextMenu(int, int) {}
void RyPanel::AddKeyBoardEvent(DWORD, int) {}
void RyPanel::StartPanel() {}
void RyPanel::RegisterLogicalEvent(int, int) {}
void RyPanel::SetState(int) {}
void RyPanel::SetMenuState(int, int, int, int, int) {}
void RyPanel::EnableKeyBoardState(DWORD, int) {}
// Takes ownership: no list is kept, so the event is freed at once. It must come from new, must not
// be used after the call, and must be a plain RyLogEvent, as that class has no virtual destructor;
// null is harmless.
void RyPanel::AddEvent(RyLogEvent* pEvent) { delete pEvent; }
int RyPanel::iGetAction() { return 0; }
RyLogEvent::RyLogEvent(int, EvtKind, int, LPCSTR, LPCSTR, unsigned long) {}
void RyPanel::StartIfFocus() {}
// Answers FALSE whatever ran since StartIfFocus, so no field is ever reported as having the focus.
BOOL RyPanel::fEndIfFocus() { return FALSE; }
void RyPanel::StartSetFocus() {}
void RyPanel::EndSetFocus() {}
void RyPanel::RyPanelHelp() {}
void RyPanel::SetTabSequence(void*, int) {}
void RyBIVBXControl::SetNumProperty(const char*, long) {}
void RyBIVBXControl::SetStrProperty(const char*, const char*) {}
void RyBIVBXControl::SetFloatProperty(const char*, double) {}
void RyVBXControlManager::CreateVBXCtrl(const char*, const char*, const char*, int, int, int, int, const char*) {}
void RyVBXControlManager::SetProperty(const char*, const char*) {}
void RyVBXControlManager::RegisterEvents(const char*, const char*) {}
pRyBIVBXControl RyVBXControlManager::GetControl(const char*) { return 0; }

// An empty text rather than null, so the result can be read or formatted as a string without a
// test.
LPCSTR pszGetResourceString(int, RyPanel*) { return ""; }

// On FALSE neither the buffer nor the length is written, so a caller must test the answer before
// it reads them.
BOOL GetComputerName(TCHAR*, DWORD*) { return FALSE; }
BOOL GetUserName(TCHAR*, DWORD*) { return FALSE; }
// 0 is the Windows failure answer of both format calls; the output buffer is left as it was,
// without even a terminator.
int GetDateFormat(DWORD, DWORD, const void*, LPCSTR, TCHAR*, int) { return 0; }
int GetTimeFormat(DWORD, DWORD, const void*, LPCSTR, TCHAR*, int) { return 0; }
CWnd* AfxGetMainWnd() { return 0; }
CSize::CSize(int, int) {}
CPoint::CPoint(int, int) {}
CString::CString() {}
// The text is dropped, not stored: after assigning "abc", the LPCSTR conversion below still gives
// "". Appending, Format and MakeUpper change nothing either.
CString& CString::operator=(const TCHAR*) { return *this; }
CString& CString::operator+=(const TCHAR*) { return *this; }
void CString::Format(LPCSTR, ...) {}
void CString::MakeUpper() {}
CString::operator LPCSTR() const { return ""; }
void RyRTFFile::Create() {}
void RyRTFFile::SetTemplateFile(LPCSTR) {}
RyRTFXYFrame::RyRTFXYFrame(RyRTFFile*) {}
void RyRTFXYFrame::Create() {}
void RyRTFXYFrame::SetPosition(const CPoint&, int) {}
void RyRTFXYFrame::SetSize(const CSize&) {}
void RyRTFXYFrame::SetCharProp(RyRTFProp, LPCSTR) {}
void RyRTFXYFrame::SetNumProp(RyRTFProp, short) {}
void RyRTFXYFrame::AddText(LPCSTR) {}
void RyRTFXYFrame::SetPicture(LPCSTR) {}
void RyRTFXYFrame::SetAlignment(RyRTFAlign, int) {}
void RyRTFRegion::SetHeight(long) {}
RyRTFRegion& RyRTFRegion::operator<<(RyRTFXYFrame&) { return *this; }
void RyRTFPage::SetParentFile(RyRTFFile*) {}
void RyRTFPage::SetSize(const CSize&) {}
void RyRTFPage::SetLandscape() {}
void RyRTFPage::SetMargins(long, long, long, long) {}
void RyRTFPage::SetOverflow(unsigned long) {}
void RyRTFPage::OutputPageInfo() {}
void RyRTFPage::NewPage() {}
void RyRTFPage::SkipToHeader() {}
void RyRTFPage::SkipToOverFlow() {}
BOOL RyRTFPage::IsOverflow() { return FALSE; }
BOOL RyRTFPage::IfNewPage() { return FALSE; }
// TRUE here agrees with IsOverflow's FALSE: each region is said to fit, so code that calls NewPage
// when one does not fit never gets there.
BOOL RyRTFPage::RegionFit(RyRTFRegion&) { return TRUE; }
RyRTFPage& RyRTFPage::operator<<(RyRTFRegion&) { return *this; }
void RyRTFViewer::SetFileName(LPCSTR) {}
void RyRTFViewer::SetParentFrame(CWnd*) {}
RyRTFViewer& RyRTFViewer::operator<<(RyRTFFile&) { return *this; }
// Building a report with the calls above is silent; the log entry comes when it is previewed,
// printed or opened as a dialog.
void RyRTFViewer::Preview() { RyNoWindow("reports"); }
void RyRTFViewer::Print() { RyNoWindow("reports"); }
void RyRTFViewer::Dialog() { RyNoWindow("reports"); }
