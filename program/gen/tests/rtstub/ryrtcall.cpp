// The run time of generated functions: the function data with its parameter blocks, the
// call manager, the run-time design information rows it reads, and the messages of the
// model written to the program's message log.
#include "program/gen/tests/rtstub/rywafx.h"

#include "program/gen/tests/rtstub/ryrtdim.h"
#include "program/gen/tests/rtstub/ryrtlog.h"

#include <dlfcn.h>
#include <strings.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <vector>

// The parameter block a caller hands to the function it calls: its input and output blocks
// and the status the called function returns.
struct RyFncParameter {
    RyParamVariable* pIn;
    RyParamVariable* pOut;
    long lReturned;
};

// A row of a function's table of the functions it calls.
struct RyFncRow {
    std::string strName;
    std::string strImpl;
    std::string strFile;
    std::string strType;
    RyFncEntry pfnEntry = nullptr;
};
struct RyFncRows {
    bool fRead = false;
    std::vector<RyFncRow> rows;
};

// The input and output fields of a function run without a caller, by their names: the
// variable, its occurrence in parentheses when it has several, a full stop and the field
// ("Break Table(2).Break Quantity").
struct RyRunFields {
    std::vector<std::pair<std::string, RyFld*>> inputs;
    std::vector<std::pair<std::string, RyFld*>> outputs;
};

namespace {
// The table being filled by a function's SetRTDIFncArray.
RyFncRows* s_pFilling = nullptr;

// The variable, field and map rows read while a run without a caller names its fields.
struct RtdiVar {
    std::string strName;
    RyRtdiVarClass eClass = vc_Local;
    int iOccurs = 0;
};
struct RtdiFncVar {
    int iVar;
    RyVariable* pVar;
    int iIndex;
};
struct RtdiVarFld {
    int iField;
    RyFld* pField;
    RyRtdiFieldUsage eUsage;
};
struct RtdiReading {
    std::map<int, RtdiVar> vars;
    std::map<int, std::string> fields;
    std::vector<RtdiFncVar> fncVars;
    std::vector<RtdiVarFld> varFlds;
};
RtdiReading* s_pReading = nullptr;
} // namespace

// ---- Variables and functions ----

RyVariable::RyVariable() {}
RyVariable::~RyVariable() {}

RyFunctionData::RyFunctionData(pRyFncParameter p, RyLocalVariable* pData, LPCSTR, LPCSTR, LPCSTR pszName, int)
    : p_in(0), p_out(0), f_function_returned(FALSE), p_parameter(p), m_pData(pData), m_strName(pszName ? pszName : "")
{
}
RyFunctionData::~RyFunctionData()
{
    // A run without a caller logs its outputs when the function ended normally.
    if (m_pRun && std::uncaught_exceptions() == 0)
        for (const auto& [strName, pField] : m_pRun->outputs)
            RyLogLine('I', "Output " + m_strName + ": " + strName + "=" + pField->strValue());
    delete m_pRun;
    // The returning status goes back to the caller with the output block.
    if (p_parameter && m_pData) p_parameter->lReturned = m_pData->st_returning.GetData();
    if (m_fOwnIn) delete p_in;
    if (m_fOwnOut) delete p_out;
    delete m_pData;
    delete m_pRows;
}
void RyFunctionData::SetAsyncFunction(BOOL) {}
void RyFunctionData::IsValid(RyFunctionData*, unsigned long ulIn, unsigned long ulOut, LPCSTR pszName, int)
{
    if (!p_parameter) return;
    // A caller's blocks are the called function's own classes, written from one interface.
    if ((p_parameter->pIn && p_parameter->pIn->ulGetSize() != ulIn) ||
        (p_parameter->pOut && p_parameter->pOut->ulGetSize() != ulOut))
        RyRtError("the parameters of the call do not fit the function '%s'", pszName ? pszName : "");
}
namespace {
bool fSameName(const std::string& strA, const std::string& strB)
{
    return strA.size() == strB.size() && strcasecmp(strA.c_str(), strB.c_str()) == 0;
}
} // namespace

void RyFunctionData::ReadRunFields()
{
    RtdiReading reading;
    s_pReading = &reading;
    SetRTDIFldArray();
    SetRTDIVarArray();
    SetRTDIFncVarMapArray();
    m_pRun = new RyRunFields;
    for (const RtdiFncVar& fncVar : reading.fncVars) {
        const auto itVar = reading.vars.find(fncVar.iVar);
        if (itVar == reading.vars.end() || !fncVar.pVar) continue;
        const RtdiVar& var = itVar->second;
        if (var.eClass != vc_Input && var.eClass != vc_Output) continue;
        reading.varFlds.clear();
        fncVar.pVar->SetRTDIVarFldMapArray();
        std::string strVar = var.strName;
        if (var.iOccurs > 1) strVar += "(" + std::to_string(fncVar.iIndex + 1) + ")";
        for (const RtdiVarFld& varFld : reading.varFlds) {
            const auto itField = reading.fields.find(varFld.iField);
            if (!varFld.pField || itField == reading.fields.end()) continue;
            const std::string strName = strVar + "." + itField->second;
            if (var.eClass == vc_Input) m_pRun->inputs.push_back({strName, varFld.pField});
            if (var.eClass == vc_Output || varFld.eUsage == fuDual) m_pRun->outputs.push_back({strName, varFld.pField});
        }
    }
    s_pReading = nullptr;
}

void RyFunctionData::Entry()
{
    if (!p_parameter) {
        // Run without a caller: the inputs come from the runtime settings' section
        // "Input <function>", a key per field.
        ReadRunFields();
        for (const auto& [strKey, strValue] : RyRuntimeSection(("Input " + m_strName).c_str())) {
            RyFld* pField = nullptr;
            for (const auto& [strName, p] : m_pRun->inputs)
                if (fSameName(strName, strKey)) pField = p;
            if (!pField) RyRtError("the input '%s' of '%s' names no input field", strKey.c_str(), m_strName.c_str());
            if (!pField->fSetInput(strValue))
                RyRtError("the input '%s' of '%s' takes no value '%s'", strKey.c_str(), m_strName.c_str(),
                          strValue.c_str());
        }
        return;
    }
    // The called function works on its caller's blocks: its dual parameters come back.
    if (p_parameter->pIn) {
        p_in = p_parameter->pIn;
        m_fOwnIn = FALSE;
    }
    if (p_parameter->pOut) {
        p_out = p_parameter->pOut;
        m_fOwnOut = FALSE;
    }
}
void RyFunctionData::SetPanel(void*) { RyNoWindow("panels"); }
void RyFunctionData::SetComEvent(void*) { RyNoWindow("component events"); }
RyComHandler* RyFunctionData::GetComEvent() { return 0; }
void* RyFunctionData::GetPanel() { return 0; }
void* RyFunctionData::hGetResourceHandle() { return 0; }
RyVariable* RyFunctionData::GetDatVariable() { return m_pData; }
void RyFunctionData::CreateRTDIFncArray(long lRows)
{
    if (!m_pRows) m_pRows = new RyFncRows;
    m_pRows->rows.assign(lRows > 0 ? static_cast<size_t>(lRows) : 0, RyFncRow());
    s_pFilling = m_pRows;
}
void RyFunctionData::CreateRTDIVarArray(int) {}
void RyFunctionData::CreateRTDIFncVarMapArray(int) {}
void RyFunctionData::CreateRTDIFldArray(int) {}
RyPtrArray* RyFunctionData::GetRTDIFncArray()
{
    s_pFilling = nullptr;
    return nullptr;
}
RyPtrArray* RyFunctionData::GetRTDIVarArray() { return nullptr; }
RyPtrArray* RyFunctionData::GetRTDIFncVarMapArray() { return nullptr; }
RyPtrArray* RyFunctionData::GetRTDIFldArray() { return nullptr; }
RyPtrArray* RyFunctionData::SetRTDIFncArray() { return nullptr; }
RyPtrArray* RyFunctionData::SetRTDIVarArray() { return nullptr; }
RyPtrArray* RyFunctionData::SetRTDIFncVarMapArray() { return nullptr; }
RyPtrArray* RyFunctionData::SetRTDIFldArray() { return nullptr; }
RyFncRow* RyFunctionData::pkGetFncRow(int iRow)
{
    if (!m_pRows || !m_pRows->fRead) {
        SetRTDIFncArray();
        s_pFilling = nullptr;
        if (!m_pRows) m_pRows = new RyFncRows;
        m_pRows->fRead = true;
    }
    if (iRow < 0 || iRow >= static_cast<int>(m_pRows->rows.size())) return nullptr;
    return &m_pRows->rows[static_cast<size_t>(iRow)];
}
void RyVariable::CreateRTDIVarFldMapArray(int) {}
RyPtrArray* RyVariable::GetRTDIVarFldMapArray() { return nullptr; }

void RyRtdiFncRow(int iRow, unsigned long, const char* pszName, const char* pszImpl, const char* pszFile,
                  const char* pszType, const char*, const char*, const char*, RyFncEntry pfnEntry)
{
    if (!s_pFilling || iRow < 0 || iRow >= static_cast<int>(s_pFilling->rows.size())) return;
    RyFncRow& row = s_pFilling->rows[static_cast<size_t>(iRow)];
    row.strName = pszName ? pszName : "";
    row.strImpl = pszImpl ? pszImpl : "";
    row.strFile = pszFile ? pszFile : "";
    row.strType = pszType ? pszType : "";
    row.pfnEntry = pfnEntry;
}
void RyRtdiVarRow(int iRow, unsigned long, const char* pszName, const char*, RyRtdiVarClass eClass, const char*,
                  int iOccurs)
{
    if (s_pReading) s_pReading->vars[iRow] = {pszName ? pszName : "", eClass, iOccurs};
}
void RyRtdiFncVarRow(int, int, const void*, int) {}
void RyRtdiFncVarRow(int, int iVar, RyVariable* pVar, int iIndex)
{
    if (s_pReading) s_pReading->fncVars.push_back({iVar, pVar, iIndex});
}
void RyRtdiVarFldRow(int, int, const void*, RyRtdiFieldUsage, int) {}
void RyRtdiVarFldRow(int, int iField, RyFld* pField, RyRtdiFieldUsage eUsage, int)
{
    if (s_pReading) s_pReading->varFlds.push_back({iField, pField, eUsage});
}
void RyRtdiFldRow(int iId, unsigned long, char, char, char, char, int, int, long, int, const char* pszDisplay)
{
    if (s_pReading) s_pReading->fields[iId] = pszDisplay ? pszDisplay : "";
}

// The handler owns the function's data for the entry's length.
namespace {
// The function data that a handler holds now.
std::set<pRyFunctionData>& HandledData()
{
    static std::set<pRyFunctionData> s_handled;
    return s_handled;
}
} // namespace

RyFncDataHandler::RyFncDataHandler(pRyFunctionData p) : m_p(p), m_fOwner(p && HandledData().insert(p).second) {}
RyFncDataHandler::~RyFncDataHandler()
{
    if (!m_fOwner) return;
    HandledData().erase(m_p);
    delete m_p;
}

namespace {
// An external function: the entry named by the implementation name in capitals, in the
// library "<file>.so" of the working folder (loaded once, kept to the end).
RyFncEntry ExternalEntry(const RyFncRow& row)
{
    static std::map<std::string, void*> s_libraries;
    void*& pLibrary = s_libraries[row.strFile];
    if (!pLibrary) pLibrary = dlopen(("./" + row.strFile + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!pLibrary) return nullptr;
    std::string strEntry = row.strImpl.substr(row.strImpl.rfind('.') + 1);
    for (char& c : strEntry) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    void* pSymbol = dlsym(pLibrary, strEntry.c_str());
    RyFncEntry pfn = nullptr;
    static_assert(sizeof pfn == sizeof pSymbol);
    std::memcpy(&pfn, &pSymbol, sizeof pfn);
    return pfn;
}
} // namespace

int RyCallMgr::Call(pRyFunctionData p, RyParamVariable* pIn, RyParamVariable* pOut, int iFnc)
{
    RyFncRow* pRow = p ? p->pkGetFncRow(iFnc) : nullptr;
    if (!pRow) RyRtError("the call of function %d names no function of the caller", iFnc);
    RyFncEntry pfnEntry = pRow->pfnEntry;
    if (!pfnEntry && pRow->strType == "External") pfnEntry = ExternalEntry(*pRow);
    if (!pfnEntry)
        RyRtError("the function '%s' (%s) cannot be called here", pRow->strName.c_str(), pRow->strFile.c_str());
    RyFncParameter parameter = {pIn, pOut, 0};
    pfnEntry(&parameter);
    if (RyLocalVariable* pLocal = p->pkGetLocal()) pLocal->st_returned = parameter.lReturned;
    return static_cast<int>(parameter.lReturned);
}

// ---- Messages ----

namespace {
std::string VText(const char* pszFormat, va_list args)
{
    if (!pszFormat) return "";
    char sz[4096];
    std::vsnprintf(sz, sizeof sz, pszFormat, args);
    return sz;
}
char KindLetter(RyMsg::RyMsgType eType)
{
    return eType == RyMsg::RyMsgError ? 'E' : eType == RyMsg::RyMsgWarning ? 'W' : 'I';
}
} // namespace

LPCSTR pszGetFunctionResourceString(int iId, pRyFunctionData)
{
    // The function's resources are compiled for Windows only: the id stands for its text.
    static thread_local std::string s_str;
    s_str = RyFormat("<string %d>", iId);
    return s_str.c_str();
}
void RyMessage::Log(unsigned long, RyMsg::RyMsgType eType, unsigned long ulCode, const RyString& strName,
                    const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const std::string strText = VText(pszFormat, args);
    va_end(args);
    RyLogLine(KindLetter(eType), RyFormat("%lu %s: %s", ulCode, static_cast<const char*>(strName), strText.c_str()));
}
RyBoxAnswer RyMessage::Box(unsigned long, long, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const std::string strText = VText(pszFormat, args);
    va_end(args);
    RyLogLine('I', "Box: " + strText);
    RyNoWindow("message boxes");
    return RyBoxAnswer(0);
}
void RyMessage::Status(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const std::string strText = VText(pszFormat, args);
    va_end(args);
    RyLogLine('I', "Status: " + strText);
}

// ---- The data block of a COM connector's call; the defaults of a data block's blocks ----

RyFunctionData::RyFunctionData(RyLocalVariable* pData, LPCSTR pszResource, LPCSTR pszImplName, LPCSTR pszName,
                               int iVersion)
    : RyFunctionData(nullptr, pData, pszResource, pszImplName, pszName, iVersion)
{
}
RyParamVariable* RyFunctionData::GetInVariable() { return p_in; }
RyParamVariable* RyFunctionData::GetOutVariable() { return p_out; }
RyParamVariable* RyFunctionData::CopyInVariable(RyParamVariable* pToVar, RyParamVariable*) { return pToVar; }
void RyFunctionData::Return() { f_function_returned = TRUE; }
BOOL RyFunctionData::fIsLocked() const { return FALSE; }
void RyFunctionData::UnLock() {}

int RyCallMgr::Call(pRyFunctionData p, RyParamVariable* pIn, RyParamVariable* pOut, void*, LPCSTR, LPCSTR)
{
    return Call(p, pIn, pOut, 0);
}
void RyCallMgr::CleanUp() {}
