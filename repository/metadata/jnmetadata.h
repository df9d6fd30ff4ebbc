// The metamodel: the object types and verbs read from the type file beside the program,
// the tables of named configuration records, the open group models and the object locks.
// One per process, reached through the application object.
#pragma once

#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmdtables.h"
#include "repository/metadata/jnmetatypes.h"

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <vector>

class JnFileDesc;
class JnGrpMdl;
class JnObjLock;

// The table files beside the program, by kind.
enum TabType : int {
    TAB_TYPES = 0,
    TAB_SYSTEM = 1,
    TAB_OBJECTS = 2,
    TAB_FUNCTIONS = 3,
    TAB_OPERATORS = 4,
    TAB_TOKENS = 5,
    TAB_IOS = 6,
    TAB_PANEL_PROPS = 7,
    TAB_PANEL_CTRLS = 8,
    TAB_REPORT_PROPS = 9,
    TAB_REPORT_CTRLS = 10,
    TAB_PANEL_DEFAULTS = 11,
    TAB_STATEMENTS = 12,
    TAB_IO_PARAMS = 13,
    TAB_PAGE_PROPS = 14,
    TAB_PAGE_CTRLS = 15,
};

// The configuration tables, as a group model keeps each in a file and a local model in a zone.
enum JnConfigTable : int {
    CT_USERS,
    CT_LEVELS,
    CT_VERSIONS,
    CT_LANGUAGES,
    CT_VARIANTS,
    CT_VERBGROUPS,
    CT_DIAGRAMTYPES,
    CT_DIAGRAMELEMS,
    CT_TOPICTYPES,
    CT_TOPICSTYLES,
    CT_CONTROLSTATES,
};

class JnMetaData {
public:
    static constexpr int kLineLen = 256;
    static constexpr int kTypeSlots = 256;

    // Builds the empty tables, then reads the type file and binds the known types and verbs.
    // Its types reach their objects through the operations, which outlive the metamodel.
    explicit JnMetaData(const JnMdObjectOps& objectOps = JnModelObjectOps());
    JnMetaData(const JnMetaData&) = delete;
    JnMetaData& operator=(const JnMetaData&) = delete;
    ~JnMetaData();

    // Non-zero when the type file was read without error and every known entry was found.
    int Loaded() const { return m_fLoaded; }

    // Entry id of the type (group) table; ids above 255, compared unsigned, use entry 0.
    JnObjType* pkGetType(int id) const { return m_apTypes[Slot(id)]; }
    JnContinGroup* GetContGroup(int id) const { return m_apGroups[Slot(id)]; }
    // The head of the type list (the type read last); the types in reading order.
    JnObjType* Types() const { return m_types.First(); }
    JnMdContainer<JnObjType>& rkTypes() { return m_allTypes; }
    JnContinGroup* ContGroups() const { return m_groups.First(); }
    // The first type of the application's metamodel whose display name equals the name, ignoring case.
    static JnObjType* FindObjType(const RyString& strName);
    const char* CharSet() const { return m_pszCharSet; }
    int ExpectedObjects() const { return m_iExpected; }

    JnMdHashTable<JnVerb>& Verbs() { return m_verbs; }
    JnMdHashTable<JnVerbAlias>& Alias() { return m_aliases; }
    JnMdHashTable<JnVerbGroup>& VerbGroups() { return m_verbGroups; }
    JnMdHashTable<JnLevel>& Levels() { return m_levels; }
    JnMdHashTable<JnVersion>& Versions() { return m_versions; }
    JnMdHashTable<JnUser>& Users() { return m_users; }
    JnMdHashTable<JnLanguage>& Languages() { return m_languages; }
    JnMdHashTable<JnVarient>& Flavors() { return m_flavors; }
    JnMdHashTable<JnDiagramType>& DiagramTypes() { return m_diagramTypes; }
    JnMdHashTable<JnDiagramElem>& DiagramElems() { return m_diagramElems; }
    JnMdHashTable<JnTopicType>& TopicTypes() { return m_topicTypes; }
    JnMdHashTable<JnTopicStyle>& TopicStyles() { return m_topicStyles; }
    JnMdHashTable<JnGrpMdl>& Models() { return m_models; }
    JnMdHashTable<JnObjLock>& ObjLocks() { return m_objLocks; }
    JnMdContainer<JnControlState>& ControlStates() { return m_controlStates; }
    // The first verb group named "<All>", or null.
    JnVerbGroup* pGetVerbGroupAll();

    // Deletes the objects of every type and forgets the triples of every verb.
    void Clear();
    // Makes every triple compute its visibility again.
    void ClearVisibility();

    // Opens the table file of a kind beside the program; the file's result, 0 for an
    // unknown kind or a null mode.
    int OpenTable(TabType eKind, JnFileDesc& file, const char* pszMode);
    // Reads the type file beside the program; 0 when it cannot be opened.
    int LoadTables();
    // Reads a type file; 1 when every line was accepted, every verb has an alias and
    // every known type and verb was found.
    int LoadTypes(JnFileDesc& file);

    // The configuration tables. Reading ORs the application's load alias into every id,
    // writing ANDs every id with its id mask. Saving with an alias other than -1 writes
    // only that model's records.
    int LoadUsers(const char* pszFile);
    int LoadLevels(const char* pszFile);
    int LoadVersions(const char* pszFile);
    int LoadLanguages(const char* pszFile);
    int LoadFlavors(const char* pszFile);
    int LoadVerbGroups(const char* pszFile);
    int LoadDiagramTypes(const char* pszFile);
    int LoadDiagramElems(const char* pszFile);
    int LoadTopicTypes(const char* pszFile);
    int LoadTopicStyles(const char* pszFile);
    int LoadControlStates(const char* pszFile);
    int SaveUsers(int iAlias, const char* pszFile);
    int SaveLevels(int iAlias, const char* pszFile);
    int SaveVersions(int iAlias, const char* pszFile);
    int SaveLanguages(int iAlias, const char* pszFile);
    int SaveFlavors(int iAlias, const char* pszFile);
    int SaveVerbGroups(int iAlias, const char* pszFile);
    int SaveDiagramTypes(int iAlias, const char* pszFile);
    int SaveDiagramElems(int iAlias, const char* pszFile);
    int SaveTopicTypes(int iAlias, const char* pszFile);
    int SaveTopicStyles(int iAlias, const char* pszFile);
    int SaveControlStates(int iUnused, const char* pszFile);
    // A table read from an open file, from where it stands to its end (pszName names it in
    // reports), or written where it stands; 1 when every read or write succeeded. The file
    // forms above, without the files.
    int ReadTable(JnConfigTable eTable, JnFileDesc& file, const char* pszName);
    int WriteTable(JnConfigTable eTable, int iAlias, JnFileDesc& file);
    // Deletes the configuration records of one model.
    void ClearTables(int iAlias);
    // Deletes the users of one model, who leave the levels' lists.
    void ClearUsers(int iAlias);
    // Deletes the control states.
    void ClearControlStates();
    // Deletes every configuration record, group model entry, control state and object lock.
    void ClearTables();
    int fClearObjLocks();
    // The ten default control states ("Default", "Error", "Protect", "State 4" ... "State 10"),
    // when the list is empty: an empty table gives them on loading, a new model starts with them.
    void SetDefaultStates();
    // The control states with a name, in list order; their count.
    int GetUsableStates(JnMdContainer<JnControlState>& out);

    // Removes every child entry equal to the record from the child lists of a table.
    template <class T> static void RemoveFromChildren(JnMdHashTable<T>& table, const JnBasicObject* pRecord)
    {
        table.ForEach([pRecord](T* p) { p->Children().RemoveAll(pRecord); });
    }

private:
    static int Slot(int id) { return static_cast<unsigned>(id) > 255u ? 0 : id; }

    // The line handlers of the type file: 1 when the line was accepted, 0 after a report.
    int AddType();
    int AddValue();
    int AddVerb();
    int AddContGroup();
    int AddVerbAlias();
    int AddCharSet();
    int SetNumeric();
    int SetHash();
    int SetNLS();
    int SetFlv();
    int SetOptionalScope();
    int fSetNonInherit();
    int fSetTypeDef();
    int fSetUsage();
    int SetInheritance();
    int SetTemplating();
    int SetNonImplementation();
    int SetDocumentary();
    int SetList();
    int SetSubjectArea();
    int SetCodeLibrary();
    int SetPackage();
    int CheckAlias();
    int InitKnownTypes();

    int ReadControlStates(JnFileDesc& file);
    int WriteControlStates(JnFileDesc& file);

    // Reports a line error (message kMsgLineError with the line number and the text) and marks the load failed.
    int LineError(int iTextId, ...);
    // The verb of a single-number line; null after a report.
    JnVerb* pkLineVerb(int iPatternId);

    const JnMdObjectOps& m_objectOps;
    int m_fLoaded = 0;
    JnMdListHead<JnObjType> m_types;
    JnMdListHead<JnContinGroup> m_groups;
    char* m_pszCharSet = nullptr;
    JnMdHashTable<JnVerb> m_verbs{61};
    JnMdHashTable<JnVerbAlias> m_aliases{511};
    JnMdHashTable<JnVerbGroup> m_verbGroups{127};
    JnMdHashTable<JnLevel> m_levels{61};
    JnMdHashTable<JnVersion> m_versions{61};
    JnMdHashTable<JnUser> m_users{61};
    JnMdHashTable<JnLanguage> m_languages{61};
    JnMdHashTable<JnVarient> m_flavors{61};
    JnMdHashTable<JnDiagramType> m_diagramTypes{61};
    JnMdHashTable<JnDiagramElem> m_diagramElems{61};
    JnMdHashTable<JnTopicType> m_topicTypes{61};
    JnMdHashTable<JnTopicStyle> m_topicStyles{61};
    JnMdHashTable<JnGrpMdl> m_models{257};
    JnMdHashTable<JnObjLock> m_objLocks{1023};
    JnMdContainer<JnControlState> m_controlStates;
    int m_iExpected = 1023;
    JnObjType* m_apTypes[kTypeSlots] = {};
    JnContinGroup* m_apGroups[kTypeSlots] = {};
    JnMdContainer<JnObjType> m_allTypes;
    // Groups whose line failed: never entered, but their accepted members point at them.
    std::vector<std::unique_ptr<JnContinGroup>> m_failedGroups;

    // The state of one load, shared by the line handlers.
    char m_szLine[kLineLen] = {};
    int m_iLine = 0;
    int m_fGood = 0;
    JnObjType* m_pTripleType = nullptr;
};

// Names of configuration records by id, from the application's metamodel: "<none>" for
// -1 (variants and languages), "<Unknown>" when there is no such record.
const char* NameFlavor(LONG id);
const char* NameLanguage(LONG id);
const char* NameLevel(LONG id);
const char* NameUser(LONG id);
const char* NameVerbGroup(LONG id);
const char* NameVersion(LONG id);
const char* pszJNGetFlavorDesc(LONG id);
const char* pszJNGetLanguageDesc(LONG id);
const char* pszJNGetLevelDesc(LONG id);
const char* pszJNGetVersionDesc(LONG id);
// An open group model by alias; an object lock by surrogate.
JnGrpMdl* GetModel(int iAlias);
JnObjLock* GetObjLock(LONG sur);
