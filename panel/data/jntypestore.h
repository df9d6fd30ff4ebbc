// The type store: element types, property types and property definitions read from the
// panel type tables beside the program. A property store holds property types, a control
// store holds element (control) types with their property definitions. The table format
// and the choices made for it are in docs/panel-model.md.
#pragma once

#include "panel/prop/jnsvalues.h"

#include "platform/ryutil/rystring.h"

#include <array>
#include <deque>
#include <memory>
#include <vector>

class JnFileDesc;
class JnTypeStore;

// Queries of a property type (pGetInfo, fSetInfo).
enum : int {
    PTI_TYPE = 0,
    PTI_INPUT_DEVICE = 1,
    PTI_ENUM_VALUES = 2,
    PTI_VISIBLE = 3,
    PTI_EDIT = 4,
    PTI_GLOBAL = 5,
    PTI_CONTROLLER = 6,
    PTI_TYPESET = 7,
    PTI_VALUE_OBJECT = 8,
    PTI_MODE = 9,
    PTI_CONFIG = 10,
    PTI_STATE = 11,
    PTI_DELETE = 12,
    PTI_MULTI = 13,
    PTI_REFRESH_MODE = 14,
};

// Queries of a control type.
enum : int {
    CTI_CHILD_TYPES = 1,
    CTI_PROPERTY_DEFS = 2,
    CTI_STATIC_PROPERTIES = 3,
    CTI_SURROGATE = 4,
    CTI_OFFSET = 5,
    CTI_CONTROL_EVENTS = 6,
};

// fGetById kinds.
enum : int { TI_BY_ID_PROPERTY_DEF = 2 };

// The store kinds of a device.
enum : int {
    TS_PROPERTY = 1,
    TS_CONTROL = 2,
};

// A static property of a control type: an element class, or the context (id 8).
struct JnStaticProp {
    int iId = 0;
    RyString strText;
};

// A default text of a definition for one mode.
struct JnPropDefault {
    int iMode = 0;
    RyString strText;
};

// One entry of a store. pGetInfo writes a number as an int into pOut, and a list or an
// object as a pointer to it (pOut then points to a pointer); it returns pOut, or null for
// a query the class does not answer.
class JnTypeInfo {
public:
    JnTypeInfo() = default;
    JnTypeInfo(const JnTypeInfo&) = delete;
    JnTypeInfo& operator=(const JnTypeInfo&) = delete;
    virtual ~JnTypeInfo();

    // Reads the entry's body up to its ";"; false when the file ends first.
    virtual int fRead(JnFileDesc& file) = 0;
    virtual int fResolve(JnTypeStore* pPropertyStore);
    virtual void AddPropertyDef(JnTypeInfo* pPropertyType);
    virtual void AddControlEvent(JnTypeInfo* pControlEvent);
    virtual JnTypeInfo* pkCreateNew() const = 0;
    virtual void* pGetInfo(int iQuery, void* pOut) = 0;
    virtual int fGetById(int iKind, int iId, void** ppOut);
    virtual int fSetInfo(int iQuery, int* pValue);

    int iGetId() const { return m_iId; }
    void SetId(int iId) { m_iId = iId; }
    const char* pszGetName() const { return m_strName.c_str(); }
    void SetName(const char* pszName) { m_strName = pszName ? pszName : ""; }

protected:
    RyString m_strName;
    int m_iId = 0;
};

class JnPropTypeInfo : public JnTypeInfo {
public:
    JnPropTypeInfo() = default;
    ~JnPropTypeInfo() override;

    int fRead(JnFileDesc& file) override;
    JnTypeInfo* pkCreateNew() const override { return new JnPropTypeInfo; }
    void* pGetInfo(int iQuery, void* pOut) override;
    int fSetInfo(int iQuery, int* pValue) override;

    PropValueType eGetType() const { return m_eType; }
    int iGetInputDevice() const { return m_iInputDevice; }
    const JnEnumList& rkGetEnumValues() const { return m_enums; }
    int fIsVisible() const { return m_iVisible; }
    int fIsEditable() const { return m_iEdit; }
    int fIsGlobal() const { return m_iGlobal; }
    int iGetController() const { return m_iController; }
    LONG lGetTypeSet() const { return m_lTypeSet; }
    int iGetMode() const { return m_iMode; }
    int iGetState() const { return m_iState; }
    int iGetConfig() const { return m_iConfig; }
    int fCanDelete() const { return m_iDelete; }
    int fIsMulti() const { return m_iMulti; }
    int iGetRefreshMode() const { return m_iRefreshMode; }
    // The property type's one value object, the readers' scratch value; null for a type
    // without a value class.
    JnStoreValue* pkGetStoreValue() const { return m_pValue.get(); }

private:
    PropValueType m_eType = 0;
    int m_iInputDevice = 0;
    int m_iVisible = 1;
    int m_iEdit = 1;
    int m_iGlobal = 0;
    int m_iController = 0;
    LONG m_lTypeSet = 0;
    int m_iMode = 1;
    int m_iState = 0;
    int m_iConfig = 7;
    int m_iDelete = 1;
    int m_iMulti = 1;
    int m_iRefreshMode = 1;
    // The list the value object refers to; its texts live in m_enumTexts, which never moves
    // them.
    JnEnumList m_enums;
    std::deque<RyString> m_enumTexts;
    std::unique_ptr<JnStoreValue> m_pValue;
};

// A property of a control type: its id, its property type (not owned), its defaults by mode
// and its own mode, scope bits and type set (-1 when not given).
class JnPropDef {
public:
    explicit JnPropDef(int iId = 0, JnPropTypeInfo* pType = nullptr) : m_iId(iId), m_pType(pType) {}
    JnPropDef(const JnPropDef&) = default;
    JnPropDef& operator=(const JnPropDef&) = default;

    int iGetId() const { return m_iId; }
    JnPropTypeInfo* pkGetPropertyTypeDef() const { return m_pType; }
    void SetPropertyTypeDef(JnPropTypeInfo* pType) { m_pType = pType; }

    // Without a property type: -1 (no value type), not global, no value object, refresh 1.
    PropValueType eGetType() const { return m_pType ? m_pType->eGetType() : -1; }
    int fIsGlobal() const { return m_pType ? m_pType->fIsGlobal() : 0; }
    JnStoreValue* pkGetStoreValue() const { return m_pType ? m_pType->pkGetStoreValue() : nullptr; }
    int iGetRefreshMode() const { return m_pType ? m_pType->iGetRefreshMode() : 1; }

    int iGetMode() const;
    int iGetConfig() const;
    int fIsSensitive(int iBits) const;
    int fIsVariantSensitive() const { return fIsSensitive(1); }
    int fIsLangSensitive() const { return fIsSensitive(2); }
    int fIsLevelSensitive() const { return fIsSensitive(4); }
    LONG lGetTypeSet() const;
    int fIsStateSensitive(int iPanelMode) const;

    // The default for the panel mode (mode 1 when the definition's mode is 1); null when none.
    const char* pszGetDefaultValue(int iPanelMode) const;
    // Stores a copy; false, storing nothing, when the mode already has a text.
    int fSetDefaultValue(int iMode, const char* pszText);
    const std::vector<std::shared_ptr<const JnPropDefault>>& rkGetCtDefaultValue() const { return m_defaults; }

    void SetMode(int iMode) { m_iMode = iMode; }
    void SetConfig(int iConfig) { m_iConfig = iConfig; }
    void SetTypeSet(LONG lTypeSet) { m_lTypeSet = lTypeSet; }

private:
    int m_iId;
    JnPropTypeInfo* m_pType;
    std::vector<std::shared_ptr<const JnPropDefault>> m_defaults;
    int m_iMode = -1;
    int m_iConfig = -1;
    LONG m_lTypeSet = -1;
};

class JnCtrlTypeInfo : public JnTypeInfo {
public:
    JnCtrlTypeInfo() = default;
    ~JnCtrlTypeInfo() override;

    int fRead(JnFileDesc& file) override;
    int fResolve(JnTypeStore* pPropertyStore) override;
    void AddPropertyDef(JnTypeInfo* pPropertyType) override;
    void AddControlEvent(JnTypeInfo* pControlEvent) override;
    JnTypeInfo* pkCreateNew() const override { return new JnCtrlTypeInfo; }
    void* pGetInfo(int iQuery, void* pOut) override;
    int fGetById(int iKind, int iId, void** ppOut) override;

    // The definition of the property, through the index; null when the type lacks it.
    JnPropDef* pkGetPropertyDef(int iPropId);
    const std::vector<std::unique_ptr<JnPropDef>>& rkGetPropertyDefs() const { return m_defs; }
    const std::vector<JnStaticProp>& rkGetStaticProperties() const { return m_statics; }
    const JnStaticProp* pkGetStaticProperty(int iId) const;
    const std::vector<std::unique_ptr<JnCtrlTypeInfo>>& rkGetChildTypes() const { return m_children; }
    const std::vector<std::unique_ptr<JnCtrlTypeInfo>>& rkGetControlEvents() const { return m_events; }
    int fHasSurrogate() const { return m_fSurrogate; }
    LONG lGetSurrogate() const { return m_lSurrogate; }
    int fHasOffset() const { return m_fOffset; }
    LONG lGetOffset() const { return m_lOffset; }

private:
    static constexpr int kBuckets = 128;
    static size_t Bucket(int iPropId) { return static_cast<unsigned>(iPropId) % kBuckets; }
    JnPropDef* pkFindOrAddDef(int iPropId);

    LONG m_lSurrogate = 0;
    LONG m_lOffset = 0;
    int m_fSurrogate = 0;
    int m_fOffset = 0;
    std::vector<JnStaticProp> m_statics;
    std::vector<std::unique_ptr<JnPropDef>> m_defs;
    // Definitions found by a list search are entered here; entries point into m_defs.
    std::array<std::vector<JnPropDef*>, kBuckets> m_index;
    std::vector<std::unique_ptr<JnCtrlTypeInfo>> m_children;
    std::vector<std::unique_ptr<JnCtrlTypeInfo>> m_events;
};

class JnTypeStore {
public:
    // The empty store; takes the prototype, whose pkCreateNew makes each entry.
    JnTypeStore(int iTableKind, JnTypeInfo* pPrototype, const char* pszKeyword);
    JnTypeStore(const JnTypeStore&) = delete;
    JnTypeStore& operator=(const JnTypeStore&) = delete;
    ~JnTypeStore();

    // Opens the store's table beside the program (kind 8 under "Table Default Style") and
    // reads it; false only when it cannot be opened.
    int fLoad();
    // Reads every entry of an open table.
    int fLoad(JnFileDesc& file);

    // Ids 0 to 255 through the direct table, others (and ids the direct table lacks) as the
    // first entry of the store with the id; null when none.
    JnTypeInfo* pkGetTypeInfo(int iId) const;
    // The entry pkGetTypeInfo gives when its name equals the name without regard to case.
    JnTypeInfo* pkGetTypeInfoByName(int iId, const char* pszName) const;

    const std::vector<std::unique_ptr<JnTypeInfo>>& rkGetEntries() const { return m_entries; }
    int iGetTableKind() const { return m_iTableKind; }
    const char* pszGetKeyword() const { return m_strKeyword.c_str(); }

private:
    std::vector<std::unique_ptr<JnTypeInfo>> m_entries;
    RyString m_strKeyword;
    int m_iTableKind;
    std::array<JnTypeInfo*, 256> m_direct{};
    std::unique_ptr<JnTypeInfo> m_pPrototype;
};

// The table kind that opens for kind 8: 11 when "Table Default Style" of section "Panel" is
// "Win32" (any case, the default), else 8; the setting is written back.
int iPanelControlTableKind(int iTableKind);
