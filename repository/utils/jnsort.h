// The comparison functions by which every list of the workbench sorts alike (objects,
// types, verb aliases, users, levels, configurations, locks, scope depths and triples by
// verb order), and the text callbacks of the list boxes that show metamodel records.
// A comparison answers negative when the first sorts first, 0 when equal, positive
// otherwise; a null argument is an internal failure and answers 0.
#pragma once

class JnObj;
class JnObjType;
class JnBasicObject;
class JnVerbAlias;
class JnVerbGroup;
class JnUser;
class JnLevel;
class JnObjLock;
class JnTriple;
class JnSubModelElement;
class JnModConflict;
class RyString;
struct ConfigInfo;

// By the types' ID names (no type counts as "ZZZ"); within a type by the library model
// prefix and full name, a name that starts with punctuation after one that does not.
int AlphaSortObject(JnObj* p1, JnObj* p2);
// By stored names.
int AlphaSortObjShortName(JnObj* p1, JnObj* p2);
int AlphaSortType(JnObjType* p1, JnObjType* p2);
int AlphaSortBasicObject(JnBasicObject* p1, JnBasicObject* p2);
int AlphaSortAlias(JnVerbAlias* p1, JnVerbAlias* p2);
int AlphaSortInvAlias(JnVerbAlias* p1, JnVerbAlias* p2);
// A user group compares as "[name]", before names that begin with letters.
int AlphaSortUser(JnUser* p1, JnUser* p2);
// By sequence number, ascending.
int SortLevel(JnLevel* p1, JnLevel* p2);
// By model name, byte by byte and case-sensitive.
int AlphaSortConfig(ConfigInfo* p1, ConfigInfo* p2);
// Object locks by the flagged object's full name; by holder, then name; by posting time,
// newest first, then name.
int ObjLockSortObj(JnObjLock* p1, JnObjLock* p2);
int ObjLockSortUser(JnObjLock* p1, JnObjLock* p2);
int ObjLockSortTime(JnObjLock* p1, JnObjLock* p2);
// A placeholder's element first, then by type as AlphaSortType, then by the objects' full
// names without regard to case.
int AlphaSortSubElem(JnSubModelElement* p1, JnSubModelElement* p2);
// Update conflicts: a locally deleted one first, then by the objects' names with their
// types, byte by byte; or by the objects' full names alone, byte by byte.
int TypeSortModConflict(JnModConflict* p1, JnModConflict* p2);
int ScopeSortModConflict(JnModConflict* p1, JnModConflict* p2);
// Two texts in case-sensitive order: -1, 0 or 1.
int LongSortSingleValue(RyString* p1, RyString* p2);
// By the depth of the scope chain, shallowest first.
int ScopeDepthSortObject(JnObj* p1, JnObj* p2);
// 1 when the first triple's verb comes before the second's in verb order, else 0.
int VerbSeqSortTriple(JnTriple* p1, JnTriple* p2);
// Entity attributes by the rank of their relations; within one relation a real attribute
// first, two virtual ones by the rank of their definitions, two real ones by the attributes
// they were copied from.
int iJnSortEntAtrsByRelRank(void* p1, void* p2);

// List-box texts; the int is not used.
const char* VerbAliasName(JnVerbAlias* pAlias, int);
const char* VerbInverseName(JnVerbAlias* pAlias, int);
const char* ObjTypeName(JnObjType* pType, int);
const char* VerbGroupName(JnVerbGroup* pGroup, int);
