// The stub run time's library: a definition of every function its headers declare, with an
// empty body and a default answer, so that generated functions link and run. Nothing of an
// application runs here: fields hold no values, calls do nothing and statements find no rows.
#include "program/gen/tests/rtstub/rywafx.h"

#include "program/gen/tests/rtstub/rycomfld.h"
#include "program/gen/tests/rtstub/rydbgbld.h"
#include "program/gen/tests/rtstub/ryenums.h"
#include "program/gen/tests/rtstub/ryrtdim.h"
#include "program/gen/tests/rtstub/ryrtfprt.h"
#include "program/gen/tests/rtstub/ryviewio.h"
#include "program/gen/tests/rtstub/ryviotyp.h"

// ---- Texts and indexes ----

RyString::RyString() {}
// The text is not kept, so the conversion below gives an empty text even after an assignment. It
// is never null, so callers can pass it on as a text.
RyString::RyString(const char*) {}
RyString& RyString::operator=(const char*) { return *this; }
RyString::operator const char*() const { return ""; }

// Turns an index counted from 1 into one counted from 0: 3 gives 2 and 1 gives 0. Zero and
// negative indexes also give 0, so the result is never negative. The first argument is ignored, so
// there is no upper limit: an index of 12 gives 11 whatever the array's size.
int RyMIx(int, int iIndex, const RyString&) { return iIndex > 0 ? iIndex - 1 : 0; }
int RyIx(int, int iIndex) { return iIndex > 0 ? iIndex - 1 : 0; }
// An index held in a field has no value to read, so the first element is taken.
int RyIx(int, const RyFld&) { return 0; }

// ---- Fields ----

RyFld::RyFld() {}
RyFld::~RyFld() {}
// The assignments return the field itself so that chained assignments compile, but the right side
// is dropped.
RyFld& RyFld::operator=(const RyFld&) { return *this; }
RyFld& RyFld::operator=(double) { return *this; }
RyFld& RyFld::operator=(int) { return *this; }
RyFld& RyFld::operator=(const char*) { return *this; }
RyFld& RyFld::operator<<=(const RyFld&) { return *this; }
RyFld& RyFld::operator<<=(double) { return *this; }
void RyFld::SetEmpty() {}
// Agrees with the readers below, which give 0 and an empty text.
BOOL RyFld::IfEmpty() const { return TRUE; }
void RyFld::CastFrom(const RyFld&) {}
void RyFld::SetFromSafeArray(const void*, int) {}
double RyFld::GetData() const { return 0; }
// The text getters return a constant literal: not null, and not to be freed or written to by the
// caller.
const char* RyFld::GetText() const { return ""; }
const char* RyFld::strGetText() const { return ""; }
const char* RyFld::strGetText(int) const { return ""; }
// The variable arguments are not read, so the format and its arguments are not checked against
// each other here.
void RyFld::Formatf(const char*, ...) {}
const char* RyFld::strGetMaskedText(const char*) const { return ""; }
// Reports success although no link between the field and the control is made.
HRESULT RyFld::RyAttachControl(RyControl*, RyFunctionData*) { return S_OK; }

// Defines one operator for five operand pairs: field with field, and field with a number or a text
// on either side. The operands are unnamed and unused, so the answer depends on the operator
// alone.
#define RY_FLD_BINARY(op, result, answer)                                                                              \
    result operator op(const RyFld&, const RyFld&) { return answer; }                                                  \
    result operator op(const RyFld&, double) { return answer; }                                                        \
    result operator op(double, const RyFld&) { return answer; }                                                        \
    result operator op(const RyFld&, const char*) { return answer; }                                                   \
    result operator op(const char*, const RyFld&) { return answer; }
// Arithmetic returns a new default RyExprVal without computing, so a zero divisor makes no
// difference. The comparisons further down have fixed answers: a loop that runs while a < b ends
// at once, but one that runs while a <= b is not ended by its condition.
RY_FLD_BINARY(+, RyExprVal, RyExprVal())
RY_FLD_BINARY(-, RyExprVal, RyExprVal())
RY_FLD_BINARY(*, RyExprVal, RyExprVal())
RY_FLD_BINARY(/, RyExprVal, RyExprVal())
RY_FLD_BINARY(%, RyExprVal, RyExprVal())
RY_FLD_BINARY(&, RyExprVal, RyExprVal())
// Every field holds the same nothing: equal, and neither less nor greater.
RY_FLD_BINARY(==, BOOL, TRUE)
RY_FLD_BINARY(!=, BOOL, FALSE)
RY_FLD_BINARY(<, BOOL, FALSE)
RY_FLD_BINARY(<=, BOOL, TRUE)
RY_FLD_BINARY(>, BOOL, FALSE)
RY_FLD_BINARY(>=, BOOL, TRUE)
#undef RY_FLD_BINARY
RyExprVal operator-(const RyFld&) { return RyExprVal(); }
// An expression used as a number, for example as an index, is 0.
RyExprVal::operator int() const { return 0; }
// A field counts as false in conditions, which the logical operators below follow.
BOOL operator!(const RyFld&) { return TRUE; }
// An overloaded && or || evaluates both operands, unlike the built-in one, so a call on the right
// side runs even when the left side is false.
BOOL operator&&(const RyFld&, BOOL) { return FALSE; }
BOOL operator&&(BOOL, const RyFld&) { return FALSE; }
BOOL operator&&(const RyFld&, const RyFld&) { return FALSE; }
// With the field counted as false, the other operand decides: field || TRUE is TRUE and field ||
// FALSE is FALSE.
BOOL operator||(const RyFld&, BOOL b) { return b; }
BOOL operator||(BOOL a, const RyFld&) { return a; }
BOOL operator||(const RyFld&, const RyFld&) { return FALSE; }

RyCharFld::RyCharFld() {}
RyCharFld::RyCharFld(int, int, int, int, const char*, const char*, const char*, const char*, int) {}
RyCharFld::RyCharFld(const char*, int) {}
// Takes nothing over from the given field.
void RyCharFld::Construct(const RyCharFld&) {}

// The template's members are defined in this source and not in a header, so other sources can link
// only to the types instantiated explicitly below.
template <class T> RyNumFld<T>::RyNumFld() {}
template <class T> RyNumFld<T>::RyNumFld(int, T, T, T, T, int) {}
template <class T> RyNumFld<T>::RyNumFld(T, int) {}
template <class T> void RyNumFld<T>::Construct(const RyNumFld&) {}
// A number field of a further type needs its own line here; without it the sources using that type
// compile but do not link.
template class RyNumFld<int>;
template class RyNumFld<long>;
template class RyNumFld<long long>;
template class RyNumFld<double>;
template class RyNumFld<long double>;

RyFixedDecFld::RyFixedDecFld() {}
RyFixedDecFld::RyFixedDecFld(const char*, int, const char*, const char*, const char*, const char*, int) {}
void RyFixedDecFld::Construct(const RyFixedDecFld&) {}

// Self is the concrete field type. The constructor with four Self parameters and Construct
// therefore accept a date only for a date field, a time only for a time field, and so on.
template <class Self> RyDateTimeFldOf<Self>::RyDateTimeFldOf() {}
template <class Self> RyDateTimeFldOf<Self>::RyDateTimeFldOf(const char*, int) {}
template <class Self>
RyDateTimeFldOf<Self>::RyDateTimeFldOf(int, const Self&, const Self&, const Self&, const Self&, int)
{
}
template <class Self> void RyDateTimeFldOf<Self>::Construct(const Self&) {}
// As with the number fields, these lines provide the linkable code, one for each of the three
// types.
template class RyDateTimeFldOf<RyDateFld>;
template class RyDateTimeFldOf<RyTimeFld>;
template class RyDateTimeFldOf<RyTimeStampFld>;

RyBlobFld::RyBlobFld() {}
RyBlobFld::RyBlobFld(const char*, const char*) {}
RyVariantFld::RyVariantFld() {}
RyVariantFld::RyVariantFld(const RyFld&) {}
void RyVariantFld::CastFromSCODE(long) {}

// ---- Variables and functions ----

RyVariable::RyVariable() {}
RyVariable::~RyVariable() {}
void RyParamVariable::SetSize(unsigned long) {}

// Keeps the parameter and the local data and leaves the input and output blocks null until someone
// else sets them. The texts and the number are ignored.
RyFunctionData::RyFunctionData(pRyFncParameter p, RyLocalVariable* pData, LPCSTR, LPCSTR, LPCSTR, int)
    : p_in(0), p_out(0), f_function_returned(FALSE), p_parameter(p), m_pData(pData)
{
}
// Frees the input, the output and the local data, so these must come from new and must not be
// freed elsewhere. Deleting a null block does nothing, so a function that never set its input or
// output ends normally. The parameter p_parameter is not freed here.
RyFunctionData::~RyFunctionData()
{
    delete p_in;
    delete p_out;
    delete m_pData;
}
void RyFunctionData::SetAsyncFunction(BOOL) {}
void RyFunctionData::IsValid(RyFunctionData*, unsigned long, unsigned long, LPCSTR, int) {}
void RyFunctionData::Entry() {}
void RyFunctionData::SetPanel(void*) {}
void RyFunctionData::SetComEvent(void*) {}
// There is no component event handler, so callers get null.
RyComHandler* RyFunctionData::GetComEvent() { return 0; }
// Answers null, unlike RyViewDescription::GetWrapper, which hands out a shared wrapper object.
RyViewIO* RyFunctionData::AllocateWrapper(LPCSTR, const char*, int, int, const vioFieldInfo*, const short*, const char*,
                                          int)
{
    return 0;
}
const char* RyViewDescription::GetDatabaseConnectionName() { return ""; }
int RyViewDescription::GetAccessType() { return 0; }
void* RyFunctionData::GetPanel() { return 0; }
void* RyFunctionData::hGetResourceHandle() { return 0; }
// The pointer stays owned by the function data and becomes invalid when that is destroyed.
RyVariable* RyFunctionData::GetDatVariable() { return m_pData; }
// The create functions allocate nothing, which is why the matching getters below answer null.
void RyFunctionData::CreateRTDIFncArray(long) {}
void RyFunctionData::CreateRTDIVarArray(int) {}
void RyFunctionData::CreateRTDIFncVarMapArray(int) {}
void RyFunctionData::CreateRTDIFldArray(int) {}
RyPtrArray* RyFunctionData::GetRTDIFncArray() { return nullptr; }
RyPtrArray* RyFunctionData::GetRTDIVarArray() { return nullptr; }
RyPtrArray* RyFunctionData::GetRTDIFncVarMapArray() { return nullptr; }
RyPtrArray* RyFunctionData::GetRTDIFldArray() { return nullptr; }
void RyVariable::CreateRTDIVarFldMapArray(int) {}
RyPtrArray* RyVariable::GetRTDIVarFldMapArray() { return nullptr; }
void RyRtdiFncRow(int, unsigned long, const char*, const char*, const char*, const char*, const char*, const char*,
                  const char*, const char*)
{
}
// The row is dropped. The use of the call lies in the macro RY_RTDI_VAR, which takes the size of
// the named member for input, output and local rows, so a wrong member name stops the build before
// this is reached.
void RyRtdiVarRow(int, unsigned long, const char*, const char*, RyRtdiVarClass, const char*, int) {}
void RyRtdiFncVarRow(int, int, const void*, int) {}
void RyRtdiVarFldRow(int, int, const void*, RyRtdiFieldUsage, int) {}
void RyRtdiFldRow(int, unsigned long, char, char, char, char, int, int, long, int, const char*) {}

// The handler owns the function's data for the entry's length.
RyFncDataHandler::RyFncDataHandler(pRyFunctionData p) : m_p(p) {}
// Starts the whole clean-up of an entry: deleting the function data runs its destructor, which
// frees the input, output and local blocks. The data must come from new, and only one handler may
// hold it.
RyFncDataHandler::~RyFncDataHandler() { delete m_p; }

// The called function is not run and its output block is not written. The caller goes on with
// whatever the output block held before, and with the answer 0.
int RyCallMgr::Call(pRyFunctionData, RyParamVariable*, RyParamVariable*, int) { return 0; }

// ---- Views ----

void RySQLCol::Init(void*, const char*, const char*, int, int, int, int, int, int) {}
int RySQLCol::GetIndex() const { return 0; }
// The names are returned by value as newly made fields, so the caller may keep them.
RyCharFld RySQLCol::GetColumnName() const { return RyCharFld(""); }
RyCharFld RySQLCol::GetCorrelatedName() const { return RyCharFld(""); }

RyViewDescription::RyViewDescription() {}
RyViewDescription::RyViewDescription(const char*, int, int, int, const char*) {}
RyViewIO* RyViewDescription::GetWrapper(pRyFunctionData, LPCSTR)
{
    // One wrapper for every view: it holds nothing.
    static RyViewIO s_wrapper;
    // The object lives until the program ends and is shared by all callers, so it must not be
    // deleted.
    return &s_wrapper;
}

// No transaction is kept, so begin, commit and rollback can come in any order or number without
// effect.
void RyDatabaseConnection::BeginCommitControl() {}
void RyDatabaseConnection::BeginCommitControl(RyViewDescription&) {}
void RyDatabaseConnection::Commit() {}
void RyDatabaseConnection::Commit(RyViewDescription&) {}
void RyDatabaseConnection::Rollback() {}
void RyDatabaseConnection::Rollback(RyViewDescription&) {}

// Neither the statement text nor its argument is kept, so no SQL is ever parsed or checked here.
RySQLStatement::RySQLStatement(const char*) {}
RySQLStatement::RySQLStatement(const char*, const char*) {}
RySQLStatement::RySQLStatement(const char*, const RyFld&) {}

// A statement finds no row.
int RyViewIO::Position(RySQLStatement*, int, int) { return VIO_NOTFOUND; }
// The overloads differ only in how an extra value is passed, as a number or as a field; the value
// is not looked at.
int RyViewIO::Position(RySQLStatement*, int, int, double) { return VIO_NOTFOUND; }
int RyViewIO::Position(RySQLStatement*, int, int, const RyFld&) { return VIO_NOTFOUND; }
int RyViewIO::PositionForUpdate(RySQLStatement*, int, int) { return VIO_NOTFOUND; }
int RyViewIO::PositionForUpdate(RySQLStatement*, int, int, double) { return VIO_NOTFOUND; }
int RyViewIO::PositionForUpdate(RySQLStatement*, int, int, const RyFld&) { return VIO_NOTFOUND; }
int RyViewIO::SelectAndFetch(RySQLStatement*, int, int) { return VIO_NOTFOUND; }
int RyViewIO::SelectAndFetch(RySQLStatement*, int, int, double) { return VIO_NOTFOUND; }
int RyViewIO::SelectAndFetch(RySQLStatement*, int, int, const RyFld&) { return VIO_NOTFOUND; }
int RyViewIO::SelectAndFetchForUpdate(RySQLStatement*, int, int) { return VIO_NOTFOUND; }
int RyViewIO::SelectAndFetchForUpdate(RySQLStatement*, int, int, double) { return VIO_NOTFOUND; }
int RyViewIO::SelectAndFetchForUpdate(RySQLStatement*, int, int, const RyFld&) { return VIO_NOTFOUND; }
// Answers not found from the first call on, so a loop that reads until then ends without handling
// a row.
int RyViewIO::Fetch(RySQLStatement*, int, int) { return VIO_NOTFOUND; }
// The one statement here that succeeds. Nothing is stored, so reading the same key afterwards
// still answers not found.
int RyViewIO::Insert(RySQLStatement*) { return VIO_OK; }
// Agrees with the reads: with no rows there is none to change or delete.
int RyViewIO::Update(RySQLStatement*, int) { return VIO_NOTFOUND; }
int RyViewIO::Delete(RySQLStatement*, int, int) { return VIO_NOTFOUND; }
int RyViewIO::SelectString(RySQLStatement*) { return VIO_NOTFOUND; }
int RyViewIO::SelectString(RySQLStatement*, double) { return VIO_NOTFOUND; }
int RyViewIO::SelectString(RySQLStatement*, const RyFld&) { return VIO_NOTFOUND; }
int RyViewIO::SelectStringForUpdate(RySQLStatement*) { return VIO_NOTFOUND; }
int RyViewIO::SelectStringForUpdate(RySQLStatement*, double) { return VIO_NOTFOUND; }
int RyViewIO::SelectStringForUpdate(RySQLStatement*, const RyFld&) { return VIO_NOTFOUND; }
int RyViewIO::UpdateString(RySQLStatement*) { return VIO_NOTFOUND; }
int RyViewIO::DeleteString(RySQLStatement*) { return VIO_NOTFOUND; }
void RyViewIO::Close() {}
// A fixed answer, not the result of the last statement: after an Insert that returned VIO_OK this
// still says not found.
int RyViewIO::RySetVioStatus() { return VIO_NOTFOUND; }
int RyViewIO::RySetVioStatus(RyFld&) { return VIO_NOTFOUND; }
// Callers get an object and not null, so they can use the column at once. Every column number
// gives the same field, and assigning to it stores nothing.
void* RyViewIO::GetKeyColumn(int)
{
    static RyFld s_column;
    return &s_column;
}
void* RyViewIO::GetColumn(int)
{
    // A separate object from the one GetKeyColumn returns, though it behaves the same.
    static RyFld s_column;
    return &s_column;
}

// ---- Source code calls and scripts ----

void RyUserAPI::PrepareAPICall(pRyFunctionData) {}
// The script functions accept names and script texts without running or checking them.
void RyActiveXAPI::NameField(RyFld*, const char*) {}
void RyActiveXAPI::RunScript(int, const char*) {}
void RyActiveXAPI::RunScript(const char*, void*, const char*) {}

// ---- Instructions ----

BOOL fRySubString(RyFld&, const RyFld&, const RyFld&, const RyFld&) { return TRUE; }
// These instructions report success, but an output field passed to them is left untouched.
BOOL fRyStringST(const RyFld&, const RyFld&) { return TRUE; }
BOOL fRyStringCT(const RyFld&, const RyFld&) { return TRUE; }
void RyAppAPI::Notify(const RyFld&) {}
void RyPrint::End(How) {}
void RyPrint::Setup() {}
void RyPrint::SkipToHeader() {}
void RyPrint::SkipToOverFlow() {}
// No page is ever full or new, so code that prints headers or breaks on these conditions skips
// them.
BOOL RyPrint::IfOverFlow() { return FALSE; }
BOOL RyPrint::IfNewPage() { return FALSE; }

// ---- Components ----

void RyComObject::CreateInstance(LPCSTR, LPCSTR, pRyFunctionData) {}
// CreateInstance made no object, so there is no reference to give back, and calling this more than
// once changes nothing.
void RyComObject::Release() {}
void RyComObject::UnMapEvents() {}
void RyComObject::MapEvent(pRyFunctionData, const RyGuid&, long, int, RyVariable*) {}
void RyComObject::CastFromSCODE(SCODE) {}
// Stores the function data pointer; the destructor below frees nothing, so the data must be freed
// by its owner.
RyComHandler::RyComHandler(const pRyFunctionData p) : p_fnc_data(p) {}
RyComHandler::~RyComHandler() {}
// Answers the action 0 each time without waiting for an event.
int RyComHandler::iGetAction() { return 0; }
void RyComHandler::Start() {}

// ---- Panels ----

RyRCDATA::RyRCDATA(RyPanel*, int) {}
const void* RyRCDATA::pGetData() const
{
    // Static, so the address stays valid after the return. Only one DWORD stands behind it: a
    // reader may look at the first value, which is 0, and no further.
    static const DWORD dwNone = 0;
    return &dwNone;
}

RyControl::~RyControl() {}
void RyControl::AddValuePair(const RyFld&, LPCSTR, LPCSTR) {}
void RyControl::LoadFields(int) {}
// Refuses every operation, so code that depends on the operation being carried out is skipped.
BOOL RyControl::fOperation(AccMode) { return FALSE; }
void RyControl::SetState(int) {}
void RyControl::StartAccess(AccMode) {}
// Returns the requested mode unchanged, so no access is narrowed for any field.
AccMode RyControl::GetFieldAccMode(AccMode e_access_request) { return e_access_request; }
void RyControl::EndAccess(AccMode) {}
// The record scans answer 0 for first and next alike, whether over all, the modified or the
// selected records.
long RyControl::fGetFirstRecord() { return 0; }
long RyControl::fGetNextRecord() { return 0; }
long RyControl::fGetFirstModified() { return 0; }
long RyControl::fGetNextModified() { return 0; }
long RyControl::fGetFirstSelected() { return 0; }
long RyControl::fGetNextSelected() { return 0; }

// Remembers the function data, which the destructor does not free, and starts without a VBX
// control manager.
RyPanel::RyPanel(pRyFunctionData p_function_data) : p_fnc_data(p_function_data), m_pVBXControlManager(0) {}
RyPanel::~RyPanel() {}
// Reports that no window was made; the later panel calls can still be made and do nothing.
BOOL RyPanel::Init(WinType, DWORD, long, DWORD, WinPlacement, BOOL) { return FALSE; }
void RyPanel::ChildPanelOptions(int, int, int) {}
void RyPanel::SplitterPaneConfig(int, int, int) {}
void RyPanel::CreateToolbar(LPCSTR) {}
void RyPanel::AddSpeedButton(int, int) {}
void RyPanel::LoadControls() {}
// Answers null for every control, so a result must be tested before it is used.
void* RyPanel::pBindControl(int, int, void*) { return 0; }
void RyPanel::SetContextMenu(int, int) {}
void RyPanel::AddKeyBoardEvent(DWORD, int) {}
void RyPanel::StartPanel() {}
void RyPanel::RegisterLogicalEvent(int, int) {}
void RyPanel::SetState(int) {}
void RyPanel::SetMenuState(int, int, int, int, int) {}
void RyPanel::EnableKeyBoardState(DWORD, int) {}
// Takes over the event and deletes it at once, as no list of events is kept. The caller must pass
// one made with new and must not use it afterwards.
void RyPanel::AddEvent(RyLogEvent* pEvent) { delete pEvent; }
// Returns at once with 0, so an event loop around it gets no user action to end on.
int RyPanel::iGetAction() { return 0; }
RyLogEvent::RyLogEvent(int, EvtKind, int, LPCSTR, LPCSTR, unsigned long) {}
void RyPanel::StartIfFocus() {}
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
// No control is ever created by CreateVBXCtrl, so none can be found by name.
pRyBIVBXControl RyVBXControlManager::GetControl(const char*) { return 0; }

// An empty text and not null, so the result can go straight into a formatted message.
LPCSTR pszGetResourceString(int, RyPanel*) { return ""; }
LPCSTR pszGetFunctionResourceString(int, pRyFunctionData) { return ""; }
// The message and its variable arguments are dropped, so nothing reaches a log.
void RyMessage::Log(unsigned long, RyMsg::RyMsgType, unsigned long, const RyString&, const char*, ...) {}
// Does not stop for an answer; the caller gets 0 at once.
int RyMessage::Box(unsigned long, long, const char*, ...) { return 0; }
void RyMessage::Status(const char*, ...) {}

// Reports failure and leaves both the buffer and the size as the caller set them.
BOOL GetComputerName(TCHAR*, DWORD*) { return FALSE; }
BOOL GetUserName(TCHAR*, DWORD*) { return FALSE; }
// 0 is also what Windows answers on failure: no characters were written, so the buffer keeps its
// earlier contents.
int GetDateFormat(DWORD, DWORD, const void*, LPCSTR, TCHAR*, int) { return 0; }
int GetTimeFormat(DWORD, DWORD, const void*, LPCSTR, TCHAR*, int) { return 0; }
// There is no main window; RyRTFViewer::SetParentFrame below ignores the null it would be given.
CWnd* AfxGetMainWnd() { return 0; }
CSize::CSize(int, int) {}
CPoint::CPoint(int, int) {}
CString::CString() {}
// Returns the string itself for chaining; the text is not kept, so the conversion to LPCSTR stays
// empty.
CString& CString::operator=(const TCHAR*) { return *this; }
CString& CString::operator+=(const TCHAR*) { return *this; }
void CString::Format(LPCSTR, ...) {}
void CString::MakeUpper() {}
CString::operator LPCSTR() const { return ""; }
void RyRTFFile::Create() {}
void RyRTFFile::SetTemplateFile(LPCSTR) {}
// The file pointer is not stored, so a frame has no tie to the document it was made for.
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
// Returns the region so that several frames can be added in one expression; no frame is kept.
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
// Agrees with RegionFit below: with FALSE here and TRUE there, neither answer tells a report to
// start another page.
BOOL RyRTFPage::IsOverflow() { return FALSE; }
BOOL RyRTFPage::IfNewPage() { return FALSE; }
// Every region fits whatever height it was given, since SetHeight does not keep it.
BOOL RyRTFPage::RegionFit(RyRTFRegion&) { return TRUE; }
RyRTFPage& RyRTFPage::operator<<(RyRTFRegion&) { return *this; }
void RyRTFViewer::SetFileName(LPCSTR) {}
void RyRTFViewer::SetParentFrame(CWnd*) {}
// The document is not taken over, so the preview, print and dialog calls that follow have nothing
// to show and return at once.
RyRTFViewer& RyRTFViewer::operator<<(RyRTFFile&) { return *this; }
void RyRTFViewer::Preview() {}
void RyRTFViewer::Print() {}
void RyRTFViewer::Dialog() {}
