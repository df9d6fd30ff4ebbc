// The metamodel: construction and destruction, lookups, clearing, the names of
// configuration records and the loading and saving of the configuration tables.
#include "repository/metadata/jnmetadata.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/metadata.h"
#include "resources/ids/repository.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

namespace {
// Takes the records of one model (or all, with -1) out of a table and deletes them;
// fnUnref first drops each from the child lists that refer to it.
template <class T, class F> void DeleteRecords(JnMdHashTable<T>& table, int iAlias, F fnUnref)
{
    // Elements() is a copy of the pointers, so taking records out of the table does not disturb
    // the loop.
    for (T* p : table.Elements()) {
        if (iAlias != -1 && p->iGetGrpMdlId() != iAlias) continue;
        // The key is read from the record, so this must come before the delete. Passing the
        // element as well takes out this record and not a newer one with the same id.
        table.Remove(p->iGetId(), p);
        fnUnref(p);
        delete p;
    }
}

// Reads one text table: a record line, then its child lines. Lines are read whole: a
// record with long texts (a topic style's preamble and postamble) is written on one line
// longer than the 255 characters of the table form.
template <class T> int ReadTextTable(JnFileDesc& file, const char* pszFile, JnMdHashTable<T>& table)
{
    std::string strLine;
    while (file.fGetLine(strLine)) {
        auto* pRecord = new T(strLine.data());
        // A negative id marks a line the constructor could not use. The record is not in the table
        // yet, so it is deleted here; records read before it stay, and the caller gets whatever
        // ErrorLog returns.
        if (pRecord->iGetId() < 0) {
            delete pRecord;
            return pkRepoCallbacks()->ErrorLog(kMsgBadLine, pszFile, strLine.c_str());
        }
        // From here on the table holds the record, so the error return among the child lines must
        // not delete it: it stays with the children found so far.
        table.Add(pRecord, pRecord->iGetId());
        // Decided at compile time, because only verb groups need to have fIsAll and LoadAll; the
        // other record types are instantiated without this call.
        if constexpr (std::is_same_v<T, JnVerbGroup>) {
            if (pRecord->fIsAll()) pRecord->LoadAll();
        }
        // strLine keeps the record's line (without its line feed) for a report on its children.
        int nChildren = pRecord->iGetChildCount();
        std::string strChild;
        for (int i = 0; i < nChildren; ++i) {
            long lChild = 0;
            if (!file.fGetLine(strChild) || std::sscanf(strChild.c_str(), "%ld", &lChild) != 1)
                return pkRepoCallbacks()->ErrorLog(kMsgBadLine, pszFile, strLine.c_str());
            if (JnBasicObject* pChild = pRecord->FindChild(static_cast<LONG>(lChild) | LoadAlias()))
                pRecord->Children().AddToTail(pChild);
        }
        // A child that FindChild does not return is skipped without a report, so the announced
        // count may be too high. With 3 child lines and one unknown id, the count becomes 2 and
        // matches the list again.
        pRecord->SetChildCount(pRecord->Children().Count());
    }
    return 1;
}

template <class T> int LoadTextTable(const char* pszFile, JnMdHashTable<T>& table)
{
    // A null name or a file that cannot be opened gives 0 without a report, unlike a bad line,
    // which is logged.
    JnFileDesc file;
    if (!pszFile || !file.fOpen(pszFile, "r")) return 0;
    return ReadTextTable(file, pszFile, table);
}

template <class T> int WriteTextTable(int iAlias, JnFileDesc& file, JnMdHashTable<T>& table)
{
    // Records are written in walk order, not in the order they were loaded. With 10 buckets, ids 1
    // and 11 share bucket 1, so 11, if added later, is written just before 1.
    for (T* p : table.Elements()) {
        if (iAlias != -1 && p->iGetGrpMdlId() != iAlias) continue;
        if (!p->fWrite(file)) return 0;
    }
    return 1;
}

// A table file is written only when its last bytes reached it too.
template <class T> int SaveTextTable(int iAlias, const char* pszFile, JnMdHashTable<T>& table)
{
    // Opening with "w" empties an existing file at once, so its former content is gone even when
    // the writing fails afterwards.
    JnFileDesc file;
    if (!pszFile || !file.fOpen(pszFile, "w")) return 0;
    int fOk = WriteTextTable(iAlias, file, table);
    // Close stands first so that it runs even after a failed write; the other way round, && would
    // skip it.
    return file.Close() && fOk;
}

// Stands in for the unref step where ClearTables has no child list to correct.
void NoUnref(JnBasicObject*) {}
} // namespace

// A constructor has no return value, so the outcome of LoadTables is kept in m_fLoaded.
JnMetaData::JnMetaData(const JnMdObjectOps& objectOps) : m_objectOps(objectOps) { m_fLoaded = LoadTables(); }

JnMetaData::~JnMetaData()
{
    // The configuration records left in the tables go first, while the verbs they list live.
    ClearTables();
    // Runs while the types and verbs still exist, since it walks both of them.
    Clear();
    // The links are inside the node itself, so it is unlinked before it is deleted; that also
    // moves First() on and ends the loop.
    while (JnContinGroup* pGroup = m_groups.First()) {
        m_groups.UnLink(pGroup);
        delete pGroup;
    }
    m_failedGroups.clear();
    // Aliases go before the verbs, because each one is unlinked through its verb, which must still
    // be alive.
    for (JnVerbAlias* pAlias : m_aliases.Elements()) {
        if (JnVerb* pVerb = pAlias->pkGetVerb()) pVerb->UnlinkAlias(pAlias);
        delete pAlias;
    }
    // The elements are already deleted; this drops the entries that still point to them.
    m_aliases.Empty();
    for (JnVerb* pVerb : m_verbs.Elements()) delete pVerb;
    m_verbs.Empty();
    while (JnObjType* pType = m_types.First()) {
        m_types.UnLink(pType);
        delete pType;
    }
    delete[] m_pszCharSet;
    // The application's pointer is cleared only if it still names this metamodel; one that was put
    // there in the meantime is left alone.
    if (pk_APP && pk_APP->pkMetaData == this) pk_APP->pkMetaData = nullptr;
}

// Searches the metamodel that Meta() returns, which need not be this object. The first type in
// list order that matches wins; null means no match or no metamodel.
JnObjType* JnMetaData::FindObjType(const RyString& strName)
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return nullptr;
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next())
        if (RyStrCmpI(pType->pszGetName(), strName) == 0) return pType;
    return nullptr;
}

JnVerbGroup* JnMetaData::pGetVerbGroupAll()
{
    JnVerbGroup* pFound = nullptr;
    // ForEach cannot be stopped early, so the test of pFound keeps the first match in walk order
    // while the rest are passed over.
    m_verbGroups.ForEach([&pFound](JnVerbGroup* p) {
        if (!pFound && p->fIsAll()) pFound = p;
    });
    return pFound;
}

// Empties what hangs on the types and verbs but keeps the types and verbs themselves, so the
// metamodel's definitions remain.
void JnMetaData::Clear()
{
    for (JnObjType* pType = Types(); pType; pType = pType->Next()) pType->Clear();
    m_verbs.ForEach([](JnVerb* pVerb) { pVerb->GetTriples().Empty(); });
}

void JnMetaData::ClearVisibility()
{
    // Does nothing until the triple type is bound and unless the object operations given to the
    // constructor include this callback.
    if (!pk_TYPE_Triple || !m_objectOps.pfnClearVis) return;
    pk_TYPE_Triple->Objects().ForEach([this](JnObj* pTriple) { m_objectOps.pfnClearVis(pTriple); });
}

// Configuration tables.

int JnMetaData::LoadUsers(const char* pszFile) { return LoadTextTable(pszFile, m_users); }
int JnMetaData::LoadLevels(const char* pszFile) { return LoadTextTable(pszFile, m_levels); }
int JnMetaData::LoadVersions(const char* pszFile) { return LoadTextTable(pszFile, m_versions); }
int JnMetaData::LoadLanguages(const char* pszFile) { return LoadTextTable(pszFile, m_languages); }
int JnMetaData::LoadFlavors(const char* pszFile) { return LoadTextTable(pszFile, m_flavors); }
int JnMetaData::LoadVerbGroups(const char* pszFile) { return LoadTextTable(pszFile, m_verbGroups); }
int JnMetaData::LoadDiagramTypes(const char* pszFile) { return LoadTextTable(pszFile, m_diagramTypes); }
int JnMetaData::LoadDiagramElems(const char* pszFile) { return LoadTextTable(pszFile, m_diagramElems); }
int JnMetaData::LoadTopicTypes(const char* pszFile) { return LoadTextTable(pszFile, m_topicTypes); }
int JnMetaData::LoadTopicStyles(const char* pszFile) { return LoadTextTable(pszFile, m_topicStyles); }

int JnMetaData::SaveUsers(int iAlias, const char* pszFile) { return SaveTextTable(iAlias, pszFile, m_users); }
int JnMetaData::SaveLevels(int iAlias, const char* pszFile) { return SaveTextTable(iAlias, pszFile, m_levels); }
int JnMetaData::SaveVersions(int iAlias, const char* pszFile) { return SaveTextTable(iAlias, pszFile, m_versions); }
int JnMetaData::SaveLanguages(int iAlias, const char* pszFile) { return SaveTextTable(iAlias, pszFile, m_languages); }
int JnMetaData::SaveFlavors(int iAlias, const char* pszFile) { return SaveTextTable(iAlias, pszFile, m_flavors); }
int JnMetaData::SaveVerbGroups(int iAlias, const char* pszFile) { return SaveTextTable(iAlias, pszFile, m_verbGroups); }
int JnMetaData::SaveDiagramTypes(int iAlias, const char* pszFile)
{
    return SaveTextTable(iAlias, pszFile, m_diagramTypes);
}
int JnMetaData::SaveDiagramElems(int iAlias, const char* pszFile)
{
    return SaveTextTable(iAlias, pszFile, m_diagramElems);
}
int JnMetaData::SaveTopicTypes(int iAlias, const char* pszFile) { return SaveTextTable(iAlias, pszFile, m_topicTypes); }
int JnMetaData::SaveTopicStyles(int iAlias, const char* pszFile)
{
    return SaveTextTable(iAlias, pszFile, m_topicStyles);
}

// Control states are stored in binary, hence "rb" and a reader of their own instead of
// ReadTextTable.
int JnMetaData::LoadControlStates(const char* pszFile)
{
    JnFileDesc file;
    if (!pszFile || !file.fOpen(pszFile, "rb")) return 0;
    return ReadControlStates(file);
}

int JnMetaData::ReadControlStates(JnFileDesc& file)
{
    uint8_t count[2];
    // The count is a little-endian 16-bit number: bytes 03 00 mean 3 records. If it cannot be read
    // it is taken as 0, so the load ends with the default states and returns 1.
    int nStates = file.fRead(count, 2) ? RyGetLE16s(count) : 0;
    for (int i = 0; i < nStates; ++i) {
        JnControlState* pState = JnControlState::pkRead(&file);
        // A cut record ends the load as an id out of range does; what was read stays.
        if (!pState) return 0;
        // Ids 1 to 256 are accepted. The early return also skips SetDefaultStates, so a failure at
        // the first record can leave the list empty.
        if (pState->iGetID() < 1 || pState->iGetID() > 256) {
            delete pState;
            return 0;
        }
        // The first state with an id wins, including one from an earlier load; a later duplicate
        // is deleted because the list never takes it.
        bool fKnown = false;
        for (JnControlState* p : m_controlStates) fKnown = fKnown || p->iGetID() == pState->iGetID();
        if (fKnown)
            delete pState;
        else
            m_controlStates.AddToTail(pState);
    }
    // Has an effect only when no state is held at this point.
    SetDefaultStates();
    return 1;
}

void JnMetaData::SetDefaultStates()
{
    // The names of the ten default states follow one another.
    if (m_controlStates.IsEmpty())
        for (int id = 1; id <= 10; ++id)
            m_controlStates.AddToTail(new JnControlState(id, pszJnGetResStr(kTxtControlStateDefault + id - 1)));
}

// The model alias is ignored: the states are saved as one list for all models.
int JnMetaData::SaveControlStates(int, const char* pszFile)
{
    JnFileDesc file;
    if (!pszFile || !file.fOpen(pszFile, "wb+")) return 0;
    int fOk = WriteControlStates(file);
    return file.Close() && fOk;
}

int JnMetaData::WriteControlStates(JnFileDesc& file)
{
    uint8_t count[2];
    // The count goes first because ReadControlStates uses it to know how many records follow.
    RyPutLE16(count, static_cast<int16_t>(m_controlStates.Count()));
    if (!file.fWrite(count, 2)) return 0;
    for (JnControlState* pState : m_controlStates)
        if (!pState->fWrite(&file)) return 0;
    return 1;
}

// Reads from a file the caller has opened. A text table takes lines until fGetLine has no more;
// pszName serves only the error reports, so control states do without it. A value outside the list
// gives 0.
int JnMetaData::ReadTable(JnConfigTable eTable, JnFileDesc& file, const char* pszName)
{
    switch (eTable) {
    case CT_USERS: return ReadTextTable(file, pszName, m_users);
    case CT_LEVELS: return ReadTextTable(file, pszName, m_levels);
    case CT_VERSIONS: return ReadTextTable(file, pszName, m_versions);
    case CT_LANGUAGES: return ReadTextTable(file, pszName, m_languages);
    case CT_VARIANTS: return ReadTextTable(file, pszName, m_flavors);
    case CT_VERBGROUPS: return ReadTextTable(file, pszName, m_verbGroups);
    case CT_DIAGRAMTYPES: return ReadTextTable(file, pszName, m_diagramTypes);
    case CT_DIAGRAMELEMS: return ReadTextTable(file, pszName, m_diagramElems);
    case CT_TOPICTYPES: return ReadTextTable(file, pszName, m_topicTypes);
    case CT_TOPICSTYLES: return ReadTextTable(file, pszName, m_topicStyles);
    case CT_CONTROLSTATES: return ReadControlStates(file);
    }
    return 0;
}

// The caller keeps the file and must close it, and should check that result as SaveTextTable does.
// For control states iAlias has no effect.
int JnMetaData::WriteTable(JnConfigTable eTable, int iAlias, JnFileDesc& file)
{
    switch (eTable) {
    case CT_USERS: return WriteTextTable(iAlias, file, m_users);
    case CT_LEVELS: return WriteTextTable(iAlias, file, m_levels);
    case CT_VERSIONS: return WriteTextTable(iAlias, file, m_versions);
    case CT_LANGUAGES: return WriteTextTable(iAlias, file, m_languages);
    case CT_VARIANTS: return WriteTextTable(iAlias, file, m_flavors);
    case CT_VERBGROUPS: return WriteTextTable(iAlias, file, m_verbGroups);
    case CT_DIAGRAMTYPES: return WriteTextTable(iAlias, file, m_diagramTypes);
    case CT_DIAGRAMELEMS: return WriteTextTable(iAlias, file, m_diagramElems);
    case CT_TOPICTYPES: return WriteTextTable(iAlias, file, m_topicTypes);
    case CT_TOPICSTYLES: return WriteTextTable(iAlias, file, m_topicStyles);
    case CT_CONTROLSTATES: return WriteControlStates(file);
    }
    return 0;
}

void JnMetaData::ClearTables(int iAlias)
{
    // Each record leaves the child lists of this metamodel that refer to it.
    DeleteRecords(m_versions, iAlias, NoUnref);
    // Parents are cleared before their children: versions, levels, users, verb groups. With -1 the
    // parent table is already empty here; with one model's alias, parents of other models remain
    // and would otherwise keep pointers to deleted records.
    DeleteRecords(m_levels, iAlias, [this](JnBasicObject* p) { RemoveFromChildren(m_versions, p); });
    DeleteRecords(m_users, iAlias, [this](JnBasicObject* p) { RemoveFromChildren(m_levels, p); });
    DeleteRecords(m_verbGroups, iAlias, [this](JnBasicObject* p) { RemoveFromChildren(m_users, p); });
    DeleteRecords(m_languages, iAlias, NoUnref);
    DeleteRecords(m_flavors, iAlias, NoUnref);
    DeleteRecords(m_diagramTypes, iAlias, NoUnref);
    DeleteRecords(m_diagramElems, iAlias, [this](JnBasicObject* p) { RemoveFromChildren(m_diagramTypes, p); });
    DeleteRecords(m_topicTypes, iAlias, NoUnref);
    DeleteRecords(m_topicStyles, iAlias, [this](JnBasicObject* p) { RemoveFromChildren(m_topicTypes, p); });
}

void JnMetaData::ClearUsers(int iAlias)
{
    // The levels stay and only lose the deleted users from their child lists.
    DeleteRecords(m_users, iAlias, [this](JnBasicObject* p) { RemoveFromChildren(m_levels, p); });
}

void JnMetaData::ClearControlStates()
{
    while (JnControlState* pState = m_controlStates.First()) {
        // The container does not own its elements, so the state is taken out first and then
        // deleted; the removal is what lets the loop end.
        m_controlStates.Remove(pState);
        delete pState;
    }
}

void JnMetaData::ClearTables()
{
    ClearTables(-1);
    // Only the entries are dropped; unlike the records and locks, the models are not deleted here.
    m_models.Empty();
    ClearControlStates();
    fClearObjLocks();
}

int JnMetaData::fClearObjLocks()
{
    for (JnObjLock* pLock : m_objLocks.Elements()) delete pLock;
    m_objLocks.Empty();
    return 1;
}

int JnMetaData::GetUsableStates(JnMdContainer<JnControlState>& out)
{
    // The caller's list is emptied first and then filled in list order. Its pointers are borrowed
    // and become invalid once ClearControlStates runs.
    out.Empty();
    for (JnControlState* pState : m_controlStates)
        if (pState->fCanUse()) out.AddToTail(pState);
    return out.Count();
}

// Names of configuration records.

namespace {
template <class T> const char* NameOf(T* pRecord)
{
    // A missing record yields a fixed text instead of null, so a caller can show the result
    // without testing the lookup.
    return pRecord ? pRecord->pszGetName() : pszJnGetResStr(kTxtUnknownRecord);
}
template <class T> const char* DescOf(T* pRecord)
{
    return pRecord ? pRecord->pszGetDescription() : pszJnGetResStr(kTxtUnknownRecord);
}
} // namespace

// For flavors and languages -1 stands for "none" and is answered before the lookup; any other id
// that is not found gives the unknown-record text.
const char* NameFlavor(LONG id) { return id == -1 ? pszJnGetResStr(kTxtNone) : NameOf(GetFlavor(id)); }
const char* NameLanguage(LONG id) { return id == -1 ? pszJnGetResStr(kTxtNone) : NameOf(GetLanguage(id)); }
// There is no case for -1 from here on, nor in the description functions below: every id goes
// through the lookup.
const char* NameLevel(LONG id) { return NameOf(GetLevel(id)); }
const char* NameUser(LONG id) { return NameOf(GetUser(id)); }
const char* NameVerbGroup(LONG id) { return NameOf(GetVerbGroup(id)); }
const char* NameVersion(LONG id) { return NameOf(GetVersion(id)); }
const char* pszJNGetFlavorDesc(LONG id) { return DescOf(GetFlavor(id)); }
const char* pszJNGetLanguageDesc(LONG id) { return DescOf(GetLanguage(id)); }
const char* pszJNGetLevelDesc(LONG id) { return DescOf(GetLevel(id)); }
const char* pszJNGetVersionDesc(LONG id) { return DescOf(GetVersion(id)); }

// Null means either that no metamodel exists or that it has no entry for the key, and the caller
// cannot tell which.
JnGrpMdl* GetModel(int iAlias) { return Meta() ? Meta()->Models().Find(iAlias) : nullptr; }
JnObjLock* GetObjLock(LONG sur) { return Meta() ? Meta()->ObjLocks().Find(sur) : nullptr; }
