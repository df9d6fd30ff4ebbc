// The type store and the readers of the panel type tables.
#include "panel/data/jntypestore.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/paneltypes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// A line holds at most 255 characters; a longer one is read as several lines.
constexpr int kLineSize = 256;

// One table line: its keyword, the numbers after it and a text in double quotes.
struct TabLine {
    // An array of kLineSize holds any keyword, since ParseLine gets its text from NextLine's
    // buffer of the same size.
    char szKeyword[kLineSize] = {};
    std::vector<LONG> numbers;
    bool fText = false;
    RyString strText;

    // Keywords match without regard to case.
    bool Is(const char* pszKeyword) const { return RyStrCmpI(szKeyword, pszKeyword) == 0; }
    bool IsText(int iTextId) const { return Is(RyResText(iTextId)); }
    // The missing value -1 equals the "not given" mark of JnPropDef, so a mode, config or type set
    // line without a second number leaves the definition inheriting.
    LONG lNumber(size_t i, LONG lMissing = -1) const { return i < numbers.size() ? numbers[i] : lMissing; }
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splits a line into keyword, decimal numbers and one text, and stops at the first thing that is
// neither, keeping what it has. RefreshMode 2 "a b" 5 gives the keyword RefreshMode, the numbers
// {2} and the text a b; the 5 is ignored because the text ends the line.
void ParseLine(const char* psz, TabLine& line)
{
    // The readers pass the same TabLine for each line, so the numbers and text of the previous
    // line must go first.
    line = TabLine();
    while (IsBlank(*psz)) ++psz;
    int i = 0;
    while (*psz && !IsBlank(*psz)) line.szKeyword[i++] = *psz++;
    line.szKeyword[i] = '\0';
    for (;;) {
        while (IsBlank(*psz)) ++psz;
        if (*psz == '"') {
            // The text runs to the next double quote; there is no escape for a quote inside it.
            const char* pszEnd = std::strchr(psz + 1, '"');
            // An unclosed or empty text counts as no text.
            if (pszEnd && pszEnd > psz + 1) {
                line.fText = true;
                line.strText = RyString(psz + 1, static_cast<int>(pszEnd - psz - 1));
            }
            return;
        }
        char* pszEnd = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
        // refuse a good number.
        errno = 0;
        long l = std::strtol(psz, &pszEnd, 10);
        // Also ends the loop at the end of the line, where strtol finds no digits. A number must
        // be followed by a blank, a quote or the end: 12abc adds nothing, while 12"abc" gives 12
        // and the text.
        if (pszEnd == psz || (*pszEnd && !IsBlank(*pszEnd) && *pszEnd != '"')) return;
        // ERANGE covers only an overflow of long; where long has 64 bits, a number such as
        // 3000000000 has to be refused by the 32-bit limits.
        if (errno == ERANGE || l > INT32_MAX || l < INT32_MIN) return;
        line.numbers.push_back(static_cast<LONG>(l));
        psz = pszEnd;
    }
}

// The next line of the file; false at its end.
bool NextLine(JnFileDesc& file, TabLine& line)
{
    char sz[kLineSize];
    if (!file.fGets(sz, sizeof sz)) return false;
    ParseLine(sz, line);
    return true;
}

// The first word must be exactly ";". Words after it do not matter, but ";x" is no end.
bool IsEnd(const TabLine& line) { return std::strcmp(line.szKeyword, ";") == 0; }
} // namespace

// ---- JnTypeInfo

JnTypeInfo::~JnTypeInfo() = default;
// The base answers do nothing and return 0, so an entry class overrides only the calls it
// supports.
int JnTypeInfo::fResolve(JnTypeStore*) { return 0; }
void JnTypeInfo::AddPropertyDef(JnTypeInfo*) {}
void JnTypeInfo::AddControlEvent(JnTypeInfo*) {}
int JnTypeInfo::fGetById(int, int, void**) { return 0; }
int JnTypeInfo::fSetInfo(int, int*) { return 0; }

// ---- JnPropTypeInfo

JnPropTypeInfo::~JnPropTypeInfo() = default;

// Reads keyword lines in any order up to the end line and skips unknown keywords. A repeated line
// replaces the earlier number, except that type sets gather bits (1 and then 4 give 5) and
// enumerated values form a list. At the end of the file it returns 0, and JnTypeStore::fLoad then
// drops the entry.
int JnPropTypeInfo::fRead(JnFileDesc& file)
{
    TabLine line;
    while (NextLine(file, line)) {
        if (IsEnd(line)) {
            // Made only at the end line, when the type and the enumerated values are all known. It
            // is given the address of m_enums, so the entry must stay where it is; JnTypeInfo
            // forbids copying and the store holds entries by pointer.
            m_pValue.reset(pkCreateStoreValue(m_eType, &m_enums));
            return 1;
        }
        // The branches below rely on numbers[0] being there.
        if (line.numbers.empty()) continue;
        const LONG n = line.numbers[0];
        if (line.IsText(kTxtPnlKwType))
            m_eType = n;
        else if (line.IsText(kTxtPnlKwInputDevice))
            m_iInputDevice = n;
        else if (line.IsText(kTxtPnlKwEnumeratedValue)) {
            bool fKnown = false;
            // The first line for a number wins; a second one with the same number is dropped
            // together with its text.
            for (const JnEnumEntry& entry : m_enums) fKnown = fKnown || entry.lNumber == n;
            if (fKnown) continue;
            const char* pszText = nullptr;
            // The list keeps a bare pointer to the text, which stays valid because a deque does
            // not move its elements when it grows at the end. A value without a text gets a null
            // pointer.
            if (line.fText) pszText = m_enumTexts.emplace_back(line.strText).c_str();
            m_enums.push_back({n, pszText});
        } else if (line.IsText(kTxtPnlKwVisible))
            m_iVisible = n;
        else if (line.IsText(kTxtPnlKwEdit))
            m_iEdit = n;
        else if (line.IsText(kTxtPnlKwGlobal))
            m_iGlobal = n;
        else if (line.IsText(kTxtPnlKwController))
            m_iController = n;
        else if (line.IsText(kTxtPnlKwTypeSet))
            m_lTypeSet |= n;
        else if (line.IsText(kTxtPnlKwMode))
            m_iMode = n;
        else if (line.IsText(kTxtPnlKwState))
            m_iState = n;
        else if (line.IsText(kTxtPnlKwConfig))
            m_iConfig = n;
        else if (line.IsText(kTxtPnlKwDelete))
            m_iDelete = n;
        else if (line.Is("Multi"))
            m_iMulti = n;
        else if (line.Is("RefreshMode"))
            m_iRefreshMode = n;
    }
    return 0;
}

// pOut must point to an int for the numbers and to a pointer for PTI_ENUM_VALUES and
// PTI_VALUE_OBJECT. Those two hand out what the entry owns, so the caller must not delete it or
// keep it longer than the entry.
void* JnPropTypeInfo::pGetInfo(int iQuery, void* pOut)
{
    auto put = [pOut](int i) {
        *static_cast<int*>(pOut) = i;
        return pOut;
    };
    switch (iQuery) {
    case PTI_TYPE: return put(m_eType);
    case PTI_INPUT_DEVICE: return put(m_iInputDevice);
    case PTI_ENUM_VALUES: *static_cast<const JnEnumList**>(pOut) = &m_enums; return pOut;
    case PTI_VISIBLE: return put(m_iVisible);
    case PTI_EDIT: return put(m_iEdit);
    case PTI_GLOBAL: return put(m_iGlobal);
    case PTI_CONTROLLER: return put(m_iController);
    case PTI_TYPESET: return put(m_lTypeSet);
    // The pointer written may be null while the result is not, so callers have to test the written
    // pointer.
    case PTI_VALUE_OBJECT: *static_cast<JnStoreValue**>(pOut) = m_pValue.get(); return pOut;
    case PTI_MODE: return put(m_iMode);
    case PTI_CONFIG: return put(m_iConfig);
    case PTI_STATE: return put(m_iState);
    case PTI_DELETE: return put(m_iDelete);
    case PTI_MULTI: return put(m_iMulti);
    case PTI_REFRESH_MODE: return put(m_iRefreshMode);
    default: return nullptr;
    }
}

// Accepts three of the queries and returns 0 for the others. PTI_TYPESET replaces the whole set,
// where fRead adds bits to it.
int JnPropTypeInfo::fSetInfo(int iQuery, int* pValue)
{
    if (!pValue) return 0;
    switch (iQuery) {
    case PTI_TYPE: m_eType = *pValue; return 1;
    case PTI_INPUT_DEVICE: m_iInputDevice = *pValue; return 1;
    case PTI_TYPESET: m_lTypeSet = *pValue; return 1;
    default: return 0;
    }
}

// ---- JnPropDef

int JnPropDef::iGetMode() const
{
    // The definition's own number comes first, then the property type's, then a fixed fallback.
    // iGetConfig and lGetTypeSet follow the same order.
    if (m_iMode != -1) return m_iMode;
    return m_pType ? m_pType->iGetMode() : 1;
}

int JnPropDef::iGetConfig() const
{
    if (m_iConfig != -1) return m_iConfig;
    return m_pType ? m_pType->iGetConfig() : 7;
}

// The result is the bits that remain, not 0 or 1: with config 5, asking for 4 gives 4 and asking
// for 2 gives 0.
int JnPropDef::fIsSensitive(int iBits) const
{
    // With nothing to ask, every requested bit passes. The fallback 7 of iGetConfig would cut
    // higher bits, turning 8 into 0.
    if (m_iConfig == -1 && !m_pType) return iBits;
    return iBits & iGetConfig();
}

LONG JnPropDef::lGetTypeSet() const
{
    if (m_lTypeSet != -1) return m_lTypeSet;
    return m_pType ? m_pType->lGetTypeSet() : 0;
}

// A definition of mode 1 tests bit 1 whatever the panel mode is; any other uses the panel mode as
// a bit mask. With state 4 and panel mode 4 the answer is true for mode 2 (4 & 4) and false for
// mode 1 (4 & 1). Without a property type the state counts as 1.
int JnPropDef::fIsStateSensitive(int iPanelMode) const
{
    const int iState = m_pType ? m_pType->iGetState() : 1;
    return (iState & (iGetMode() == 1 ? 1 : iPanelMode)) != 0;
}

// A definition of mode 1 asked for panel mode 4 gives its mode 1 text. The pointer leads into the
// stored default and must not outlive it.
const char* JnPropDef::pszGetDefaultValue(int iPanelMode) const
{
    const int iMode = iGetMode() == 1 ? 1 : iPanelMode;
    for (const auto& p : m_defaults)
        if (p->iMode == iMode) return p->strText.c_str();
    return nullptr;
}

// The first text for a mode wins. A null text is stored as an empty one, so the lookup then gives
// "" and not null.
int JnPropDef::fSetDefaultValue(int iMode, const char* pszText)
{
    for (const auto& p : m_defaults)
        if (p->iMode == iMode) return 0;
    // Filled before it is listed, because the list holds it as const; copies of the definition
    // share it.
    auto p = std::make_shared<JnPropDefault>();
    p->iMode = iMode;
    p->strText = pszText ? pszText : "";
    m_defaults.push_back(std::move(p));
    return 1;
}

// ---- JnCtrlTypeInfo

JnCtrlTypeInfo::~JnCtrlTypeInfo() = default;

// Looks in the id's bucket, then through m_defs, and enters what it finds there into the bucket.
// New definitions therefore need no index update, but each lookup of an absent id searches the
// whole list. Ids 5 and 133 share bucket 5, so the id is still compared.
JnPropDef* JnCtrlTypeInfo::pkGetPropertyDef(int iPropId)
{
    auto& bucket = m_index[Bucket(iPropId)];
    for (JnPropDef* p : bucket)
        if (p->iGetId() == iPropId) return p;
    for (const auto& p : m_defs)
        if (p->iGetId() == iPropId) {
            bucket.push_back(p.get());
            return p.get();
        }
    return nullptr;
}

// Lets the lines of one property come in any order: a mode line before the property line creates
// the definition, and the later line completes it. The property type stays null until fResolve.
JnPropDef* JnCtrlTypeInfo::pkFindOrAddDef(int iPropId)
{
    if (JnPropDef* p = pkGetPropertyDef(iPropId)) return p;
    m_defs.push_back(std::make_unique<JnPropDef>(iPropId));
    return m_defs.back().get();
}

// The pointer leads into the vector itself, so it is valid only until fRead adds another static
// property.
const JnStaticProp* JnCtrlTypeInfo::pkGetStaticProperty(int iId) const
{
    for (const JnStaticProp& s : m_statics)
        if (s.iId == iId) return &s;
    return nullptr;
}

// Reads one control body, and calls itself for each nested control. The inner call uses up the
// inner ";", so the next ";" ends the outer body. If the file ends at any depth, every level
// returns 0.
int JnCtrlTypeInfo::fRead(JnFileDesc& file)
{
    TabLine line;
    while (NextLine(file, line)) {
        if (IsEnd(line)) return 1;
        if (line.numbers.empty()) continue;
        const int iId = line.numbers[0];
        if (line.IsText(kTxtPnlKwSurrogate)) {
            m_lSurrogate = iId;
            // A separate flag, because 0 can be a given number; pGetInfo answers only when it is
            // set.
            m_fSurrogate = 1;
        } else if (line.IsText(kTxtPnlKwOffset)) {
            m_lOffset = iId;
            m_fOffset = 1;
        } else if (line.IsText(kTxtPnlKwStaticProperty)) {
            if (!pkGetStaticProperty(iId)) m_statics.push_back({iId, line.fText ? line.strText : RyString()});
        } else if (line.IsText(kTxtPnlKwProperty)) {
            JnPropDef* pDef = pkFindOrAddDef(iId);
            const LONG lMode = line.lNumber(1);
            // Without a mode or a text there is no default, but the line above has already made
            // the definition, so the type has the property.
            if (lMode >= 0 && line.fText) pDef->fSetDefaultValue(lMode, line.strText);
        } else if (line.IsText(kTxtPnlKwMode))
            pkFindOrAddDef(iId)->SetMode(line.lNumber(1));
        else if (line.IsText(kTxtPnlKwTypeSet))
            pkFindOrAddDef(iId)->SetTypeSet(line.lNumber(1));
        else if (line.IsText(kTxtPnlKwConfig))
            pkFindOrAddDef(iId)->SetConfig(line.lNumber(1));
        else if (line.IsText(kTxtPnlKwControl)) {
            // The child is listed only after its whole body is read; on failure it is freed here.
            // Id 16 goes to the control events, any other id to the child types.
            auto pChild = std::make_unique<JnCtrlTypeInfo>();
            pChild->SetId(iId);
            if (line.fText) pChild->SetName(line.strText);
            if (!pChild->fRead(file)) return 0;
            (iId == 16 ? m_events : m_children).push_back(std::move(pChild));
        }
    }
    return 0;
}

// Links each definition to its property type by id, and does the same in the child types. The
// property store must be loaded before and must outlive these links, which are not owned. An id
// without a property type gets null, and JnPropDef then uses its fallbacks.
int JnCtrlTypeInfo::fResolve(JnTypeStore* pPropertyStore)
{
    if (!pPropertyStore) return 0;
    for (const auto& pDef : m_defs)
        pDef->SetPropertyTypeDef(dynamic_cast<JnPropTypeInfo*>(pPropertyStore->pkGetTypeInfo(pDef->iGetId())));
    for (const auto& pChild : m_children) pChild->fResolve(pPropertyStore);
    return 1;
}

// Appends without looking for the id; pkGetPropertyDef goes on giving the first definition with
// it.
void JnCtrlTypeInfo::AddPropertyDef(JnTypeInfo* pPropertyType)
{
    if (!pPropertyType) return;
    m_defs.push_back(
        std::make_unique<JnPropDef>(pPropertyType->iGetId(), dynamic_cast<JnPropTypeInfo*>(pPropertyType)));
}

// Takes the object in either case: one that is not a control type is deleted, so the caller must
// not use it afterwards.
void JnCtrlTypeInfo::AddControlEvent(JnTypeInfo* pControlEvent)
{
    auto* pCtrl = dynamic_cast<JnCtrlTypeInfo*>(pControlEvent);
    if (pCtrl)
        m_events.emplace_back(pCtrl);
    else
        delete pControlEvent;
}

// The lists are given as pointers to the member vectors, so the caller must read them with exactly
// the vector type of the matching rkGet method.
void* JnCtrlTypeInfo::pGetInfo(int iQuery, void* pOut)
{
    switch (iQuery) {
    case CTI_CHILD_TYPES: *static_cast<const void**>(pOut) = &m_children; return pOut;
    case CTI_PROPERTY_DEFS: *static_cast<const void**>(pOut) = &m_defs; return pOut;
    case CTI_STATIC_PROPERTIES: *static_cast<const void**>(pOut) = &m_statics; return pOut;
    case CTI_SURROGATE:
        // Null means the table gave no number; pOut is left untouched.
        if (!m_fSurrogate) return nullptr;
        *static_cast<int*>(pOut) = m_lSurrogate;
        return pOut;
    case CTI_OFFSET:
        if (!m_fOffset) return nullptr;
        *static_cast<int*>(pOut) = m_lOffset;
        return pOut;
    case CTI_CONTROL_EVENTS: *static_cast<const void**>(pOut) = &m_events; return pOut;
    default: return nullptr;
    }
}

// The answer is in *ppOut, null when the type lacks the property; the result is 0 either way.
int JnCtrlTypeInfo::fGetById(int iKind, int iId, void** ppOut)
{
    if (iKind == TI_BY_ID_PROPERTY_DEF && ppOut) *ppOut = pkGetPropertyDef(iId);
    return 0;
}

// ---- JnTypeStore

JnTypeStore::JnTypeStore(int iTableKind, JnTypeInfo* pPrototype, const char* pszKeyword)
    : m_strKeyword(pszKeyword), m_iTableKind(iTableKind), m_pPrototype(pPrototype)
{
}

JnTypeStore::~JnTypeStore() = default;

int iPanelControlTableKind(int iTableKind)
{
    if (iTableKind != TAB_PANEL_CTRLS) return iTableKind;
    char szStyle[256];
    GetDefault("Panel", "Table Default Style", "Win32", szStyle);
    SetDefault("Panel", "Table Default Style", szStyle);
    return RyStrCmpI(szStyle, "Win32") == 0 ? TAB_PANEL_DEFAULTS : TAB_PANEL_CTRLS;
}

// The kind is mapped only for opening the table; iGetTableKind still reports the kind the store
// was made with.
int JnTypeStore::fLoad()
{
    JnMetaData* pMeta = JnAppMetaData();
    JnFileDesc file;
    if (!pMeta || !pMeta->OpenTable(static_cast<TabType>(iPanelControlTableKind(m_iTableKind)), file, "rb")) return 0;
    return fLoad(file);
}

// An entry starts at a line with the store's keyword, exactly one number and a text; other lines
// between entries are skipped. An entry cut off by the end of the file is dropped, those before it
// stay, and the result is still 1.
int JnTypeStore::fLoad(JnFileDesc& file)
{
    if (!m_pPrototype) return 0;
    TabLine line;
    while (NextLine(file, line)) {
        if (!line.Is(m_strKeyword) || line.numbers.size() != 1 || !line.fText) continue;
        // The prototype decides the class, so the same loop reads property types and control
        // types.
        std::unique_ptr<JnTypeInfo> pEntry(m_pPrototype->pkCreateNew());
        pEntry->SetId(line.numbers[0]);
        pEntry->SetName(line.strText);
        if (!pEntry->fRead(file)) break;
        const int iId = pEntry->iGetId();
        // For a repeated id below 256 the last entry wins here, while the list search gives the
        // first: two entries with id 7 yield the second, two with id 300 the first.
        if (iId >= 0 && iId < 256) m_direct[iId] = pEntry.get();
        m_entries.push_back(std::move(pEntry));
    }
    return 1;
}

JnTypeInfo* JnTypeStore::pkGetTypeInfo(int iId) const
{
    if (iId >= 0 && iId < 256 && m_direct[iId]) return m_direct[iId];
    for (const auto& p : m_entries)
        if (p->iGetId() == iId) return p.get();
    return nullptr;
}

// The id alone selects the entry and the name only confirms it, so the same name under another id
// is not found. A null name gives null.
JnTypeInfo* JnTypeStore::pkGetTypeInfoByName(int iId, const char* pszName) const
{
    JnTypeInfo* p = pkGetTypeInfo(iId);
    return p && pszName && RyStrCmpI(p->pszGetName(), pszName) == 0 ? p : nullptr;
}
