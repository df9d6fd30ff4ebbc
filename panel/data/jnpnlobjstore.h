// The panel object store: the process-wide cache of what panels ask about model fields
// (labels, lengths, field types, control kinds, values), valid while the local model does
// not change. Records are found through an index by object.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class JnObj;
class JnQrySto;
class RyQueryStoreClient;

// Control kinds.
enum : int {
    JN_CTRL_RADIO = 0,
    JN_CTRL_CHECK = 1,
    JN_CTRL_COMBO = 2,
    JN_CTRL_TEXT = 3,
    JN_CTRL_LIST = 4,
    JN_CTRL_NONE = 6,
};

// What the store knows of one object.
struct JnPnlFieldInfo {
    int32_t iStamp = -1;
    JnObj* pObj = nullptr;
    JnObj* pAttribute = nullptr;
    int eFieldType = 0;
    int iInputKind = JN_CTRL_NONE;
    int iOutputKind = JN_CTRL_NONE;
    int iBothKind = JN_CTRL_NONE;
    int iLength = 0;
    int iDecimals = 0;
    int fEnumerated = 0;
    JnContainer<JnObj> includedFields;
    JnContainer<JnObj> values;
    int iOccurs = 0;
    JnObj* pNameObject = nullptr;
    JnObj* pTopLabel = nullptr;
    JnObj* pRightLabel = nullptr;
    JnObj* pLeftLabel = nullptr;
};

class JnPnlObjStore {
public:
    // The one store, made on first use; making it sets the count of panels to 0.
    static JnPnlObjStore* pkGetPnlObjStore();
    // The store when it has been made, else null.
    static JnPnlObjStore* pkFindPnlObjStore();
    // Deletes the store with its records; the next use makes a new one.
    static void ResetPnlObjStore();
    // The count of panels made for panel objects: the panel adds one when made and takes
    // one away when destroyed.
    static void AdjustPanelCount(int iDelta);
    static int32_t lGetPanelCount();

    JnPnlObjStore(const JnPnlObjStore&) = delete;
    JnPnlObjStore& operator=(const JnPnlObjStore&) = delete;
    ~JnPnlObjStore();

    // Empties the three lists and stamps the store with the local model's change count.
    void FlushProp();
    // Keeps the records while the model is unchanged and panels exist; else flushes.
    void CheckValid();
    // The local model's change count at the last flush; -1 before the first.
    int iGetStamp() const { return m_iStamp; }

    // The questions, answered from the object's field record.
    JnObj* pobjGetLeftLabel(JnObj* pObj) { return rkGetFieldInfo(pObj).pLeftLabel; }
    JnObj* pobjGetRightLabel(JnObj* pObj) { return rkGetFieldInfo(pObj).pRightLabel; }
    JnObj* pobjGetTopLabel(JnObj* pObj) { return rkGetFieldInfo(pObj).pTopLabel; }
    // Usage 0 input, 1 output, any other both.
    int iGetControlKind(JnObj* pObj, int iUsage);
    int eGetFieldType(JnObj* pObj) { return rkGetFieldInfo(pObj).eFieldType; }
    int fIsEnumeratedField(JnObj* pObj) { return rkGetFieldInfo(pObj).fEnumerated; }
    int iGetFieldDecimals(JnObj* pObj) { return rkGetFieldInfo(pObj).iDecimals; }
    int iGetFieldLength(JnObj* pObj) { return rkGetFieldInfo(pObj).iLength; }
    int iGetFieldOccurs(JnObj* pObj) { return rkGetFieldInfo(pObj).iOccurs; }
    // The lists the record keeps.
    JnContainer<JnObj>* pGetFieldValues(JnObj* pObj) { return &rkGetFieldInfo(pObj).values; }
    JnContainer<JnObj>* pGetIncludedFields(JnObj* pObj) { return &rkGetFieldInfo(pObj).includedFields; }
    // The name object of a field, value or label; null for others (reported) and for
    // unstored objects.
    JnObj* pobjGetNameObject(JnObj* pObj);

    // The field record, remade when the model changed since it was made.
    JnPnlFieldInfo& rkGetFieldInfo(JnObj* pObj);
    int iGetFieldRecordCount() const { return static_cast<int>(m_fields.size()); }
    int iGetNameRecordCount() const { return static_cast<int>(m_values.size() + m_labels.size()); }

private:
    JnPnlObjStore();
    std::unique_ptr<JnPnlFieldInfo> MakeRecord(JnObj* pObj);
    JnObj* pobjNameRecord(std::unordered_map<JnObj*, std::unique_ptr<JnPnlFieldInfo>>& records, JnObj* pObj);
    JnQrySto* pkGetQueryStore();

    int m_iStamp = -1;
    std::unordered_map<JnObj*, std::unique_ptr<JnPnlFieldInfo>> m_fields;
    std::unordered_map<JnObj*, std::unique_ptr<JnPnlFieldInfo>> m_values;
    std::unordered_map<JnObj*, std::unique_ptr<JnPnlFieldInfo>> m_labels;
    // Asks the effective model; renewed with each flush.
    std::unique_ptr<RyQueryStoreClient> m_pQueries;
};
