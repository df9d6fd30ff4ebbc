// Stub of the run time of generated C++ functions: the names the generators write, declared
// from the forms of the generated code only, so that a generated file can be checked by a
// compiler. Nothing here runs. Generated files include this header first; the other stub
// headers rely on it and include nothing.
#ifndef RYWAFX_H
#define RYWAFX_H

// The few Windows names generated code uses.
typedef const char* LPCSTR;
typedef int BOOL;
typedef unsigned long DWORD;
typedef long HRESULT;
#define S_OK ((HRESULT)0L)
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL 0
#endif

#define RY_VRL 721
#define RY_INTERNAL_FNC void
#define RY_EXTERNAL_FNC extern "C" void

class RyPtrArray;
class RyControl;
class RyFunctionData;

class RyString {
public:
    RyString();
    RyString(const char* psz);
    RyString& operator=(const char* psz);
    operator const char*() const;
};

int RyMIx(int iOccurrences, int iIndex, const RyString& strName);

// The truth of a condition that cannot be tested (a refused comparison, an undefined state).
enum { True = 1, False = 0 };

// A field's special values: which are given and which are set.
enum { RYVAL_NONE = 0, RYVAL_EMPTY = 1, RYVAL_NULL = 2, RYVAL_LOW = 4, RYVAL_HIGH = 8 };
#define RY_DBCS 1
#define RY_EBCDIC_COMPATIBLE 2

// The field classes with the constructors the initialisers call: (length, DBCS, EBCDIC
// [, flags, empty, null, low, high, set flags]); the numeric and date classes take their
// flags and four values.
class RyFld {
public:
    RyFld();
    virtual ~RyFld();
    // Assignment from any field, a number or a text; "<<=" assigns rounded.
    RyFld& operator=(const RyFld& fld);
    RyFld& operator=(double d);
    // A whole number, 0 among them (which would otherwise match the text as well).
    RyFld& operator=(int i);
    RyFld& operator=(const char* psz);
    RyFld& operator<<=(const RyFld& fld);
    RyFld& operator<<=(double d);
    void SetEmpty();
    BOOL IfEmpty() const;
    void CastFrom(const RyFld& fld);
    void SetFromSafeArray(const void* pArray, int iDims);
    // The value as a number and as texts, as Exec SQL formats them.
    double GetData() const;
    const char* GetText() const;
    const char* strGetText() const;
    // The text with the number of decimal places.
    const char* strGetText(int iDecimals) const;
    // The message format with its arguments into the field.
    void Formatf(const char* pszFormat, ...);
    // The text in the edit mask of a report's field.
    const char* strGetMaskedText(const char* pszMask) const;
    // Binds the hosted ActiveX control that shows the field.
    HRESULT RyAttachControl(RyControl* pControl, RyFunctionData* p);
};

// The value of an expression over fields.
class RyExprVal : public RyFld {
public:
    using RyFld::operator=;
    // The whole number an index takes.
    operator int() const;
};
// Arithmetic, concatenation and comparison of fields, with numbers and texts on either side.
#define RY_FLD_BINARY(op, result)                                                                                      \
    result operator op(const RyFld& a, const RyFld& b);                                                                \
    result operator op(const RyFld& a, double b);                                                                      \
    result operator op(double a, const RyFld& b);                                                                      \
    result operator op(const RyFld& a, const char* b);                                                                 \
    result operator op(const char* a, const RyFld& b);
RY_FLD_BINARY(+, RyExprVal)
RY_FLD_BINARY(-, RyExprVal)
RY_FLD_BINARY(*, RyExprVal)
RY_FLD_BINARY(/, RyExprVal)
RY_FLD_BINARY(%, RyExprVal)
RY_FLD_BINARY(&, RyExprVal)
RY_FLD_BINARY(==, BOOL)
RY_FLD_BINARY(!=, BOOL)
RY_FLD_BINARY(<, BOOL)
RY_FLD_BINARY(<=, BOOL)
RY_FLD_BINARY(>, BOOL)
RY_FLD_BINARY(>=, BOOL)
#undef RY_FLD_BINARY
RyExprVal operator-(const RyFld& a);
// A field counts as its truth where a condition needs one.
BOOL operator!(const RyFld& a);
BOOL operator&&(const RyFld& a, BOOL b);
BOOL operator&&(BOOL a, const RyFld& b);
BOOL operator&&(const RyFld& a, const RyFld& b);
BOOL operator||(const RyFld& a, BOOL b);
BOOL operator||(BOOL a, const RyFld& b);
BOOL operator||(const RyFld& a, const RyFld& b);

// The index from 0 of an element of an array of the occurrences, checked against them.
int RyIx(int iOccurrences, int iIndex);
int RyIx(int iOccurrences, const RyFld& index);

// The assignments every field class takes from its base.
#define RY_FLD_ASSIGN                                                                                                  \
    using RyFld::operator=;                                                                                            \
    using RyFld::operator<<=;

class RyCharFld : public RyFld {
public:
    RyCharFld();
    RyCharFld(int iLength, int fDbcs = 0, int fEbcdic = 0, int iFlags = 0, const char* pszEmpty = 0,
              const char* pszNull = 0, const char* pszLow = 0, const char* pszHigh = 0, int iSet = 0);
    // A value, with its special value flag.
    explicit RyCharFld(const char* pszValue, int iSpecial = RYVAL_NONE);
    void Construct(const RyCharFld& fld);
    RY_FLD_ASSIGN
};

template <class T> class RyNumFld : public RyFld {
public:
    RyNumFld();
    RyNumFld(int iFlags, T empty, T null, T low, T high, int iSet = 0);
    explicit RyNumFld(T value, int iSpecial = RYVAL_NONE);
    void Construct(const RyNumFld& fld);
    RY_FLD_ASSIGN
};
class RyIntFld : public RyNumFld<int> {
public:
    using RyNumFld<int>::RyNumFld;
    RY_FLD_ASSIGN
};
class RyLongFld : public RyNumFld<long> {
public:
    using RyNumFld<long>::RyNumFld;
    RY_FLD_ASSIGN
};
class RyLLongFld : public RyNumFld<long long> {
public:
    using RyNumFld<long long>::RyNumFld;
    RY_FLD_ASSIGN
};
class RyByteFld : public RyNumFld<int> {
public:
    using RyNumFld<int>::RyNumFld;
    RY_FLD_ASSIGN
};
class RySglFld : public RyNumFld<double> {
public:
    using RyNumFld<double>::RyNumFld;
    RY_FLD_ASSIGN
};
class RyDblFld : public RyNumFld<double> {
public:
    using RyNumFld<double>::RyNumFld;
    RY_FLD_ASSIGN
};
class RyLdblFld : public RyNumFld<long double> {
public:
    using RyNumFld<long double>::RyNumFld;
    RY_FLD_ASSIGN
};

class RyFixedDecFld : public RyFld {
public:
    RyFixedDecFld();
    RyFixedDecFld(const char* pszPicture, int iFlags = RYVAL_NONE, const char* pszEmpty = 0, const char* pszNull = 0,
                  const char* pszLow = 0, const char* pszHigh = 0, int iSet = 0);
    void Construct(const RyFixedDecFld& fld);
    RY_FLD_ASSIGN
};

template <class Self> class RyDateTimeFldOf : public RyFld {
public:
    RyDateTimeFldOf();
    explicit RyDateTimeFldOf(const char* pszValue, int iSpecial = RYVAL_NONE);
    RyDateTimeFldOf(int iFlags, const Self& empty, const Self& null, const Self& low, const Self& high, int iSet = 0);
    void Construct(const Self& fld);
    RY_FLD_ASSIGN
};
class RyDateFld : public RyDateTimeFldOf<RyDateFld> {
public:
    using RyDateTimeFldOf<RyDateFld>::RyDateTimeFldOf;
    RY_FLD_ASSIGN
};
class RyTimeFld : public RyDateTimeFldOf<RyTimeFld> {
public:
    using RyDateTimeFldOf<RyTimeFld>::RyDateTimeFldOf;
    RY_FLD_ASSIGN
};
class RyTimeStampFld : public RyDateTimeFldOf<RyTimeStampFld> {
public:
    using RyDateTimeFldOf<RyTimeStampFld>::RyDateTimeFldOf;
    RY_FLD_ASSIGN
};

class RyBlobFld : public RyFld {
public:
    RyBlobFld();
    RyBlobFld(const char* pszFileType, const char* pszFile);
    RY_FLD_ASSIGN
};
class RyVariantFld : public RyFld {
public:
    RyVariantFld();
    explicit RyVariantFld(const RyFld& value);
    RY_FLD_ASSIGN
    // An argument left out of a component call.
    void CastFromSCODE(long sc);
};

// The variables: a parameter block, the local data, one variable of a function.
class RyVariable {
public:
    RyVariable();
    virtual ~RyVariable();
    // The variable's field map of the run-time design information.
    void CreateRTDIVarFldMapArray(int iRows);
    RyPtrArray* GetRTDIVarFldMapArray();
};
class RyParamVariable : public RyVariable {
public:
    void SetSize(unsigned long ulSize);
};
class RyLocalVariable : public RyVariable {
public:
    // The status of the last call, its return and the function call's.
    RyCharFld st_returned;
    RyCharFld st_returning;
    RyCharFld st_function_call;
};

struct RyFncParameter;
typedef RyFncParameter* pRyFncParameter;
class RyComHandler;
class RyViewIO;

class RyFunctionData {
public:
    // (parameter, local data, resource strings, implementation name, function name, version)
    RyFunctionData(pRyFncParameter p, RyLocalVariable* pData, LPCSTR pszResource, LPCSTR pszImplName, LPCSTR pszName,
                   int iVersion);
    virtual ~RyFunctionData();
    void SetAsyncFunction(BOOL fAsync);
    void IsValid(RyFunctionData* pFnc, unsigned long ulIn, unsigned long ulOut, LPCSTR pszName, int iVersion);
    void Entry();
    void SetPanel(void* pPanel);
    void SetComEvent(void* pHandler);
    RyComHandler* GetComEvent();
    void* GetPanel();
    // The function's resources; null when they did not load.
    void* hGetResourceHandle();
    RyVariable* GetDatVariable();
    // The tables of the run-time design information.
    void CreateRTDIFncArray(long lRows);
    void CreateRTDIVarArray(int iRows);
    void CreateRTDIFncVarMapArray(int iRows);
    void CreateRTDIFldArray(int iRows);
    RyPtrArray* GetRTDIFncArray();
    RyPtrArray* GetRTDIVarArray();
    RyPtrArray* GetRTDIFncVarMapArray();
    RyPtrArray* GetRTDIFldArray();
    virtual RyParamVariable* GetInVariable() = 0;
    virtual RyParamVariable* GetOutVariable() = 0;
    virtual RyParamVariable* CopyInVariable(RyParamVariable* pToVar, RyParamVariable* pFromVar) = 0;

    RyParamVariable* p_in;
    RyParamVariable* p_out;
    BOOL f_function_returned;
    pRyFncParameter p_parameter;
    // The wrapper of an Exec SQL result: (library, view, fields, keys, field table, key
    // table, connection, access type).
    RyViewIO* AllocateWrapper(LPCSTR pszDll, const char* pszView, int iFields, int iKeys,
                              const struct vioFieldInfo* pFields, const short* pKeys, const char* pszConnection,
                              int iAccess);

private:
    RyLocalVariable* m_pData;
};
typedef RyFunctionData* pRyFunctionData;

class RyFncDataHandler {
public:
    explicit RyFncDataHandler(pRyFunctionData p);
    ~RyFncDataHandler();

private:
    pRyFunctionData m_p;
};

class RyCallMgr {
public:
    static int Call(pRyFunctionData p, RyParamVariable* pIn, RyParamVariable* pOut, int iFnc);
};

// The view description of a function's view and its columns.
class RyViewIO;

class RySQLCol {
public:
    void Init(void* pOwner, const char* pszTable, const char* pszName, int iType, int iSize, int iDecimals, int iKey,
              int iCType, int iSequence);
    // The column's index in the wrapper's row.
    int GetIndex() const;
    // The column's name in the database, and with its table's correlation name.
    RyCharFld GetColumnName() const;
    RyCharFld GetCorrelatedName() const;
};

class RyViewDescription {
public:
    RyViewDescription();
    RyViewDescription(const char* pszView, int iKind, int iColumns, int iKeys, const char* pszConnection = 0);
    // The wrapper of the view, made on first use in the function's run-time library.
    RyViewIO* GetWrapper(pRyFunctionData pFnc, LPCSTR pszDllName);
    const char* GetDatabaseConnectionName();
    int GetAccessType();
};

class RyDatabaseConnection {
public:
    static void BeginCommitControl();
    static void BeginCommitControl(RyViewDescription& view);
    static void Commit();
    static void Commit(RyViewDescription& view);
    static void Rollback();
    static void Rollback(RyViewDescription& view);
};
class RySQLStatement;
class RyComHandler;

// The run-time design information: a function class and a parameter or variable class
// declare the tables that the source defines.
#define RY_RTDI_DECLARE_FNC(fnc)                                                                                       \
    RyPtrArray* SetRTDIFncArray();                                                                                     \
    RyPtrArray* SetRTDIVarArray();                                                                                     \
    RyPtrArray* SetRTDIFncVarMapArray();                                                                               \
    RyPtrArray* SetRTDIFldArray()
#define RY_RTDI_DECLARE_VAR_(cls, fnc) RyPtrArray* SetRTDIVarFldMapArray()
#define RY_RTDI_DECLARE_IN_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_OUT_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_INPARM_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_OUTPARM_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_DAT_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_IN_MOV_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_OUT_MOV_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_INPARM_MOV_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_OUTPARM_MOV_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)
#define RY_RTDI_DECLARE_DAT_MOV_VAR(cls, fnc) RY_RTDI_DECLARE_VAR_(cls, fnc)

// Source code object calls: the preparation of an inline call, and the scripts of a
// script engine with the fields they name.
class RyUserAPI {
public:
    static void PrepareAPICall(pRyFunctionData p);
};
class RyActiveXAPI {
public:
    static void NameField(RyFld* pField, const char* pszName);
    static void RunScript(int iResourceId, const char* pszEngine);
    static void RunScript(const char* pszScript, void* pReserved, const char* pszEngine);
};

// Instructions: returns, substrings, notifications and the old style of report printing.
#define RY_FUNCTION_RETURN return
#define RY_PANEL_RETURN return
BOOL fRySubString(RyFld& to, const RyFld& from, const RyFld& length, const RyFld& start);
// The meta field tests "starts with" and "contains" of character fields.
BOOL fRyStringST(const RyFld& text, const RyFld& start);
BOOL fRyStringCT(const RyFld& text, const RyFld& part);
class RyAppAPI {
public:
    static void Notify(const RyFld& fld);
};
class RyPrint {
public:
    enum How { Dialog, Preview, Print };
    static void End(How how);
    static void Setup();
    static void SkipToHeader();
    static void SkipToOverFlow();
    static BOOL IfOverFlow();
    static BOOL IfNewPage();
};

// A Case becomes a braced else-if chain between these two.
#define RY_BEGIN_CASE do
#define RY_END_CASE while (0)

// A generated header's view description names the access kinds, the column types and the C
// types before the source includes the view I/O headers: the common header declares them.
enum { VIO_ODBC, VIO_ORA_OCI };
enum {
    VIO_BIGINT_TYPE,
    VIO_CHARACTER_TYPE,
    VIO_VARCHAR_TYPE,
    VIO_BLOB_TYPE,
    VIO_DATE_TYPE,
    VIO_FLOAT_TYPE,
    VIO_INTEGER_TYPE,
    VIO_MONEY_TYPE,
    VIO_NUMERIC_TYPE,
    VIO_TIMESTAMP_TYPE,
    VIO_SMALLINT_TYPE,
    VIO_TIME_TYPE
};
enum {
    SQL_C_LONGLONG,
    SQL_C_CHAR,
    SQL_C_BINARY,
    SQL_C_DATE,
    SQL_C_DOUBLE,
    SQL_C_LONG,
    SQL_C_TIMESTAMP,
    SQL_C_SHORT,
    SQL_C_TIME
};

// ---- The panel class of a function that scopes a panel: what the panel class code calls.

// The window kinds and placements of Init.
enum WinType { WinTop, WinShell, WinChild, WinPopUp, WinModelLess, WinModelessDialog, WinChildPanel, WinSplitterPane };
enum WinPlacement { PlaceDefault, PlaceExplicit, PlaceCentered };

// The panel's frame and layout styles of Init.
#define RYPS_MENU 0x00000001L
#define RYPS_TOOLBAR 0x00000002L
#define RYPS_STATUSBAR 0x00000004L
#define RYCS_TOPJUST 0x00000010L
#define RYCS_LEFTJUST 0x00000020L
#define RYCS_BOTTOMJUST 0x00000040L
#define RYCS_RIGHTJUST 0x00000080L
#define RYCS_3DCLASS 0x00000100L
#define RYCS_DRAGSOURCE 0x00000200L
#define RYCS_DROPTARGET 0x00000400L
#define RYCS_SINGLE_CHILD 0x00000800L

// What fAccessPanel is asked to do with the panel's data.
enum AccMode {
    AccInit,
    AccRead,
    AccWrite,
    AccClear,
    AccRefresh,
    AccInsert,
    AccRemove,
    AccModify,
    AccUnModify,
    AccPosition,
    AccAfterImage,
    AccBeforeImage,
    AccGridEndOn,
    AccGridEndOff,
    AccIfFocus,
    AccIfEditable,
    AccSetFocus
};

class RyPanel;

// The kinds of physical events a logical event is raised by.
enum EvtKind {
    EvtNone,
    EvtMenuCommand,
    EvtGridLoad,
    EvtPressed,
    EvtModified,
    EvtChanged,
    EvtDouble,
    EvtSelect,
    EvtRecSwitch,
    EvtSetFocus,
    EvtKillFocus,
    EvtRecordChanged,
    EvtQueryClose,
    EvtClockTick,
    EvtNotified,
    EvtMouseDown,
    EvtMouseUp,
    EvtMouseOver,
    EvtDragStart,
    EvtDragEnter,
    EvtDragOver,
    EvtDragLeave,
    EvtDragEnd,
    EvtDragAfter,
    EvtMinimum,
    EvtMaximum,
    EvtIncrement,
    EvtDecrement,
    EvtActivated,
    EvtDeactivated
};
// The owner id of the events of the panel itself.
#define RY_PANEL_EVENT (-1)

// One physical event mapped onto a logical event: (owner id, kind, logical event id, owner
// text, event text, help key).
class RyLogEvent {
public:
    RyLogEvent(int iOwner, EvtKind eKind, int iEvent, LPCSTR pszOwner, LPCSTR pszEvent, unsigned long ulHelpKey);
};

// A resource of the function's script, looked up by id through the panel.
class RyRCDATA {
public:
    RyRCDATA(RyPanel* pPanel, int iId);
    const void* pGetData() const;
};

// The controls a panel binds.
class RyControl {
public:
    virtual ~RyControl();
    // A data control's displayed and stored value.
    void AddValuePair(const RyFld& type, LPCSTR pszDisplayed, LPCSTR pszStored);
    // A grid's columns, from its column table.
    void LoadFields(int iId);
    // Moves the field's value between the control and the variable as the mode asks.
    template <class T> void DDX(AccMode, T&) {}
    // To the control's string of a state.
    void SetState(int iStateId);
    BOOL fOperation(AccMode e_access_request);
    // A grid's access to its records: the mode each field is accessed in.
    void StartAccess(AccMode e_access_request);
    AccMode GetFieldAccMode(AccMode e_access_request);
    void EndAccess(AccMode e_access_request);
    // The walks over a grid's records (0 at the end) and a list box's selected entries.
    long fGetFirstRecord();
    long fGetNextRecord();
    long fGetFirstModified();
    long fGetNextModified();
    long fGetFirstSelected();
    long fGetNextSelected();
};
class HEdit : public RyControl {};
class HEditFixedDec : public RyControl {};
class HSpin : public RyControl {};
class HMultiEdit : public RyControl {};
class HButt : public RyControl {};
class HTabs : public RyControl {};
class HStat : public RyControl {};
class HList : public RyControl {};
class HComb : public RyControl {};
class HGrid : public RyControl {};
class RySite : public RyControl {};
class RyAXControl : public RyControl {};
class grHEdit : public RyControl {};
class grHEditFixedDec : public RyControl {};
class grHComb : public RyControl {};
class grHButt : public RyControl {};
typedef HEdit* pHEdit;
typedef HEditFixedDec* pHEditFixedDec;
typedef HSpin* pHSpin;
typedef HMultiEdit* pHMultiEdit;
typedef HButt* pHButt;
typedef HTabs* pHTabs;
typedef HStat* pHStat;
typedef HList* pHList;
typedef HComb* pHComb;
typedef HGrid* pHGrid;
typedef RySite* pRySite;
typedef RyAXControl* pRyAXControl;
typedef grHEdit* pgrHEdit;
typedef grHEditFixedDec* pgrHEditFixedDec;
typedef grHComb* pgrHComb;
typedef grHButt* pgrHButt;

// The VBX controls of a 16-bit panel and their manager.
class RyBIVBXControl {
public:
    void SetNumProperty(const char* pszName, long lValue);
    void SetStrProperty(const char* pszName, const char* pszValue);
    void SetFloatProperty(const char* pszName, double dValue);
    void* m_hWnd;
};
typedef RyBIVBXControl* pRyBIVBXControl;
class RyVBXControlManager {
public:
    // (class file, class name, custom properties, x, y, width, height, control name)
    void CreateVBXCtrl(const char* pszFile, const char* pszClass, const char* pszProperties, int x, int y, int cx,
                       int cy, const char* pszName);
    void SetProperty(const char* pszName, const char* pszText);
    void RegisterEvents(const char* pszName, const char* pszMapping);
    pRyBIVBXControl GetControl(const char* pszName);
};

class RyPanel {
public:
    explicit RyPanel(pRyFunctionData p_function_data);
    virtual ~RyPanel();
    // (window kind, window style, panel style, dialog base units, placement, sizable)
    BOOL Init(WinType eType, DWORD dwStyle, long lPanelStyle, DWORD dwBaseUnits, WinPlacement ePlace, BOOL fSizable);
    void ChildPanelOptions(int iFirst, int iSecond, int iThird);
    void SplitterPaneConfig(int iFirst, int iSecond, int iThird);
    void CreateToolbar(LPCSTR pszName);
    // (button id, command id); -1, -1 is a gap, and ends the tool bars.
    void AddSpeedButton(int iButton, int iCommand);
    void LoadControls();
    // (control id, state id, grid or NULL)
    void* pBindControl(int iId, int iState, void* pParent);
    // The popup menu numbers of the left and right mouse buttons; -1 none.
    void SetContextMenu(int iLeft, int iRight);
    void AddKeyBoardEvent(DWORD dwKey, int iId);
    void StartPanel();
    virtual BOOL fAccessPanel(AccMode e_access_request) = 0;
    // The focus test and the focus setting around the access calls of the fields.
    // (string id of the event's name, event id)
    void RegisterLogicalEvent(int iString, int iEvent);
    // The panel to the root's string of a state.
    void SetState(int iStateId);
    // (menu item id, enabled, checked, prompt string id, tool bar button visible)
    void SetMenuState(int iId, int fEnabled, int fChecked, int iPrompt, int fVisible);
    void EnableKeyBoardState(DWORD dwKey, int fEnabled);
    void AddEvent(RyLogEvent* pEvent);
    // The logical event the panel returned with.
    int iGetAction();
    void StartIfFocus();
    BOOL fEndIfFocus();
    void StartSetFocus();
    void EndSetFocus();
    void SetTabSequence(void* hWnd, int iSequence);
    // Opens the panel's help.
    void RyPanelHelp();

protected:
    pRyFunctionData p_fnc_data;
    RyVBXControlManager* m_pVBXControlManager;
};

LPCSTR pszGetResourceString(int iId, RyPanel* pPanel);
// A string of the function's own resources.
LPCSTR pszGetFunctionResourceString(int iId, pRyFunctionData p_fnc_data);

#ifndef MB_OK
#define MB_OK 0x00000000L
#endif
#ifndef MB_YESNOCANCEL
#define MB_YESNOCANCEL 0x00000003L
#endif
class RyMsg {
public:
    enum RyMsgType { RyMsgInfo, RyMsgWarning, RyMsgError };
};
// The messages of the model at run time: (help topic, ...) then the format and its
// arguments.
class RyMessage {
public:
    static void Log(unsigned long ulTopic, RyMsg::RyMsgType eType, unsigned long ulCode, const RyString& strName,
                    const char* pszFormat, ...);
    static int Box(unsigned long ulTopic, long lButtons, const char* pszFormat, ...);
    static void Status(const char* pszFormat, ...);
};

#endif
