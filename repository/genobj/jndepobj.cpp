// The dependants of the object types other than fields and attributes: functions, messages
// and source code; panels, reports, pages, labels, topics and views; entities, tables, sets,
// states, values, lists, data diagrams and qualifiers; packages, code libraries, components,
// interfaces and subject areas; names, numbers, system values and variables.
#include "repository/genobj/jndepend.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntypedobj.h"

#include "resources/ids/dependency.h"

#include <algorithm>

using namespace JnDependency;

namespace {
// Short names for the masks used in the tables below. kAll and kLeaf stand in the third place of a
// kind.
constexpr DWORD kAll = kJnDepAllKinds;
constexpr DWORD kLeaf = kJnDepLeaf;
constexpr DWORD kHeirs = kJnDepDirectHeirs;
// The entry shared by the classes that offer direct heirs. Such a class lists it among its kinds,
// repeats kHeirs in both orders and has a case kHeirs in its search; lists, data diagrams,
// qualifiers, subject areas, names, numbers, system values and variables do without it.
constexpr JnDepKind kHeirsKind{kHeirs, kTxtDepDirectHeirs, kAll};

// A table holds the kinds as bit, text and mask, followed by two orders of the same bits. Bits
// have a meaning within their own class only: 0x1 is the external callers here but the
// implementation names in kName. A new kind therefore needs its bit in the kinds, in both orders
// and in the matching search function, where an unknown bit falls to the default and finds
// nothing.
const JnDepClass kFunction{{{0x1, kTxtDepCallingExternalFunctions, kLeaf},
                            {0x2, kTxtDepCallingInternalFunctions, kAll},
                            {0x4, kTxtDepReferencingInterfaces, kAll},
                            {0x8, kTxtDepReferencingComponents, kAll},
                            {0x10, kTxtDepMethodsImplementedByFunction, kAll},
                            kHeirsKind},
                           {0x1, 0x2, 0x4, 0x8, 0x10, kHeirs},
                           {0x10, 0x8, 0x4, 0x2, 0x1, kHeirs}};
const JnDepClass kMessage{
    {{0x1, kTxtDepCallingExternalFunctions, kLeaf}, {0x2, kTxtDepCallingInternalFunctions, kAll}, kHeirsKind},
    {0x1, 0x2, kHeirs},
    {0x2, 0x1, kHeirs}};
// The first order puts the internal scoping function, 0x8, before the external one, 0x4, although
// the kinds are listed the other way round. The search goes by the bit, so a change of order here
// needs no change in iSourceCodeKind.
const JnDepClass kSourceCode{{{0x1, kTxtDepCallingExternalFunctions, kLeaf},
                              {0x2, kTxtDepCallingInternalFunctions, kAll},
                              {0x4, kTxtDepScopingExternalFunction, kLeaf},
                              {0x8, kTxtDepScopingInternalFunction, kAll},
                              {0x10, kTxtDepScopingPackage, kAll},
                              kHeirsKind},
                             {0x1, 0x2, 0x8, 0x4, 0x10, kHeirs},
                             {0x10, 0x8, 0x4, 0x2, 0x1, kHeirs}};
// Panels and reports share this table and its search, so a change made for one reaches the other.
// The internal functions carry the mask 0x3, that is 0x1 | 0x2, where most kinds of the other
// tables have kAll.
const JnDepClass kPanel{
    {{0x1, kTxtDepScopingExternalFunction, kLeaf}, {0x2, kTxtDepScopingInternalFunction, 0x3}, kHeirsKind},
    {0x1, 0x2, kHeirs},
    {0x2, 0x1, kHeirs}};
// Bits 0x1, 0x2 and kHeirs must mean the same as in kPanel, because iPageKind hands them on to
// iPanelKind. Only 0x4 belongs to pages alone.
const JnDepClass kPage{{{0x1, kTxtDepScopingExternalFunction, kLeaf},
                        {0x2, kTxtDepScopingInternalFunction, 0x3},
                        {0x4, kTxtDepFunctionsScopedByPage, kAll},
                        kHeirsKind},
                       {0x1, 0x2, 0x4, kHeirs},
                       {0x4, 0x2, 0x1, kHeirs}};
const JnDepClass kLabel{{{0x1, kTxtDepReferencingPanels, kAll},
                         {0x2, kTxtDepReferencingReports, kAll},
                         {0x4, kTxtDepReferencingPages, kAll},
                         kHeirsKind},
                        {0x1, 0x2, 0x4, kHeirs},
                        {0x4, 0x2, 0x1, kHeirs}};
// Pages have bit 0x4 but stand before topics, bit 0x2, both among the kinds and in the first
// order. Position and bit value are independent, so neither can be worked out from the other.
const JnDepClass kTopic{{{0x1, kTxtDepReferencingPanels, kAll},
                         {0x4, kTxtDepReferencingPages, kAll},
                         {0x2, kTxtDepReferencingTopics, kAll},
                         kHeirsKind},
                        {0x1, 0x4, 0x2, kHeirs},
                        {0x2, 0x4, 0x1, kHeirs}};
const JnDepClass kView{{{0x1, kTxtDepReferencingFunctions, kAll},
                        {0x2, kTxtDepReferencingPanels, kAll},
                        {0x4, kTxtDepReferencingReports, kAll},
                        {0x8, kTxtDepReferencingPages, kAll},
                        kHeirsKind},
                       {0x1, 0x2, 0x4, 0x8, kHeirs},
                       {0x8, 0x4, 0x2, 0x1, kHeirs}};
const JnDepClass kEntity{{{0x1, kTxtDepTableScopedByEntity, kAll}, {0x2, kTxtDepReferencingEntities, kAll}, kHeirsKind},
                         {0x2, 0x1, kHeirs},
                         {0x1, 0x2, kHeirs}};
const JnDepClass kTable{{{0x1, kTxtDepViewsOfScopingEntity, kAll}, kHeirsKind}, {0x1, kHeirs}, {kHeirs, 0x1}};
const JnDepClass kSet{{{0x1, kTxtDepReferencingViews, kAll}, kHeirsKind}, {0x1, kHeirs}, {kHeirs, 0x1}};
const JnDepClass kState{{{0x1, kTxtDepScopingField, kAll}, {0x2, kTxtDepReferencingSets, kAll}, kHeirsKind},
                        {0x2, 0x1, kHeirs},
                        {0x1, 0x2, kHeirs}};
const JnDepClass kFieldValue{{{0x1, kTxtDepScopingField, kAll},
                              {0x2, kTxtDepReferencingStates, 0x1002},
                              {0x4, kTxtDepReferencingObjects, kLeaf},
                              kHeirsKind},
                             {0x2, 0x4, 0x1, kHeirs},
                             {0x4, 0x2, 0x1, kHeirs}};
// The single kind has bit 0x2, not 0x1, and iListKind tests for that same value. Renumbering it in
// one place only would leave lists without dependants.
const JnDepClass kList{{{0x2, kTxtDepReferencingLists, kAll}}, {0x2}, {0x2}};
const JnDepClass kDataDiagram{{{0x1, kTxtDepDescribedObjects, kLeaf}}, {0x1}, {0x1}};
const JnDepClass kQualifier{
    {{0x1, kTxtDepQualifiersWithName, kAll}, {0x2, kTxtDepAttributesWithName, kAll}}, {0x2, 0x1}, {0x1, 0x2}};
const JnDepClass kPackage{
    {{0x1, kTxtDepReferencingPackages, kAll}, {0x2, kTxtDepReferencingCodeLibraries, kAll}, kHeirsKind},
    {0x1, 0x2, kHeirs},
    {0x2, 0x1, kHeirs}};
const JnDepClass kCodeLibrary{{{0x1, kTxtDepReferencingCodeLibraries, kAll}, kHeirsKind}, {0x1, kHeirs}, {kHeirs, 0x1}};
const JnDepClass kComponent{{{0x2, kTxtDepReferencingFields, kAll}, {0x1, kTxtDepScopingPackage, kAll}, kHeirsKind},
                            {0x2, 0x1, kHeirs},
                            {0x1, 0x2, kHeirs}};
// The bits 0x1 and 0x2 agree with those of kComponent. The kind 0x4 is added behind the heirs
// entry, yet it comes first in the first order.
const JnDepClass kInterface{{{0x2, kTxtDepReferencingFields, kAll},
                             {0x1, kTxtDepScopingPackage, kAll},
                             kHeirsKind,
                             {0x4, kTxtDepImplementingComponents, kAll}},
                            {0x4, 0x2, 0x1, kHeirs},
                            {0x2, 0x4, 0x1, kHeirs}};
const JnDepClass kSubjectArea{
    {{0x1, kTxtDepReferencingPackages, kAll}, {0x2, kTxtDepReferencingSubjectAreas, kAll}}, {0x2, 0x1}, {0x1, 0x2}};
// The four kinds split the uses of a name by verb: three named groups and a rest. All are leaves,
// and a name offers no direct heirs.
const JnDepClass kName{{{0x1, kTxtDepObjectsWithImplName, kLeaf},
                        {0x2, kTxtDepObjectsWithFileName, kLeaf},
                        {0x4, kTxtDepObjectsWithEndUserName, kLeaf},
                        {0x8, kTxtDepObjectsWithSundryReferences, kLeaf}},
                       {0x1, 0x2, 0x4, 0x8},
                       {0x8, 0x4, 0x2, 0x1}};
const JnDepClass kNumber{{{0x1, kTxtDepReferencingObjects, kLeaf}}, {0x1}, {0x1}};
const JnDepClass kSystem{{{0x1, kTxtDepReferencingObjects, kLeaf}}, {0x1}, {0x1}};
const JnDepClass kVariable{{{0x1, kTxtDepReferencingObjects, kLeaf}}, {0x1}, {0x1}};

// The name verbs of names: implementation names, file names and end-user names.
bool fIsIn(JnVerb* pVerb, std::initializer_list<JnVerb*> verbs)
{
    // Verbs are compared by address, so the lists work on the known verb objects themselves and
    // not on their names.
    return std::find(verbs.begin(), verbs.end(), pVerb) != verbs.end();
}
// The three verb lists must not overlap, or one use of a name would be found under two kinds. A
// naming verb that is in none of them is not lost: iNameKind puts it among the sundry references
// until it is added here.
bool fIsImplNameVerb(JnVerb* v)
{
    return fIsIn(v, {pk_VERB_MsgImplNme, pk_VERB_FldImplNme, pk_VERB_AtrImplNme, pk_VERB_FncImplNme, pk_VERB_PkgImplNme,
                     pk_VERB_TblImplNme, pk_VERB_VwImplNme, pk_VERB_TpcImplNme, pk_VERB_PnlImplNme, pk_VERB_RptImplNme,
                     pk_VERB_SrcImplNme, pk_VERB_PgeImplNme});
}
bool fIsFileNameVerb(JnVerb* v)
{
    return fIsIn(v, {pk_VERB_FncFileNme, pk_VERB_PkgFileNme, pk_VERB_SrcFileNme, pk_VERB_TblFileNme, pk_VERB_VwFileNme,
                     pk_VERB_TpcFileNme, pk_VERB_PnlFileNme, pk_VERB_RptFileNme, pk_VERB_PgeFileNme});
}
bool fIsEndUserNameVerb(JnVerb* v)
{
    return fIsIn(v, {pk_VERB_FncNameNme, pk_VERB_AtrNameNme, pk_VERB_FldNameNme, pk_VERB_EntNameNme, pk_VERB_LblNameNme,
                     pk_VERB_MsgNameNme, pk_VERB_PnlNameNme, pk_VERB_QlfNameNme, pk_VERB_RptNameNme, pk_VERB_SteNameNme,
                     pk_VERB_TpcNameNme, pk_VERB_ValNameNme, pk_VERB_PgeNameNme});
}

// The searches of each class's kinds.
int iFunctionKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    // The switch compares the whole value, so it must get one kind at a time. A combined mask such
    // as 0x1 | 0x2 would match neither of those two cases.
    switch (dwKind) {
    case 0x1:
        // External and internal callers come from the same two verbs, generated calls and metacode
        // calls, and differ only in the function type asked for. A further calling verb has to go
        // into both cases, or the two kinds no longer cover the same calls.
        return iCallingFunctions(p, {pk_VERB_FncGeneratedCallFnc, pk_VERB_FncMetaCallsFnc}, kFunctionExternal, out);
    case 0x2:
        return iCallingFunctions(p, {pk_VERB_FncGeneratedCallFnc, pk_VERB_FncMetaCallsFnc}, kFunctionInternal, out);
    // The function is the target of the verb and the interface its source, so the search runs
    // backwards from the method to the interfaces that have it. The component case below works the
    // same way.
    case 0x4: return iSources(p, pk_VERB_IntMethodFnc, out);
    case 0x8: return iSources(p, pk_VERB_ComMethodFnc, out);
    // Source and target are both functions here. The object in hand is the implementing one, and
    // the sources are the methods it implements.
    case 0x10: return iSources(p, pk_VERB_FncImplementedByFnc, out);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iMessageKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    // A message is reached through one verb, so the two caller kinds share it and are told apart
    // by the type of the calling function, as in iFunctionKind.
    switch (dwKind) {
    case 0x1: return iCallingFunctions(p, {pk_VERB_FncUsesMsg}, kFunctionExternal, out);
    case 0x2: return iCallingFunctions(p, {pk_VERB_FncUsesMsg}, kFunctionInternal, out);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iSourceCodeKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    case 0x1: return iCallingFunctions(p, {pk_VERB_FncUsesSrc}, kFunctionExternal, out);
    case 0x2: return iCallingFunctions(p, {pk_VERB_FncUsesSrc}, kFunctionInternal, out);
    // Scope is looked at upwards: the dependant is the object that owns the source code, provided
    // it has the type asked for. The fourth argument is false here and true in iPanelKind, where
    // an untyped function counts as internal, so the two calls must not be merged without a look
    // at that argument.
    case 0x4: return iScope(p, pk_TYPE_Function, kFunctionExternal, false, out);
    case 0x8: return iScope(p, pk_TYPE_Function, kFunctionInternal, false, out);
    // A package has no function type, hence kFunctionNoType. The state, field value, component and
    // interface searches pass it for the same reason when they ask for a scoping field or package.
    case 0x10: return iScope(p, pk_TYPE_Package, kFunctionNoType, false, out);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

// Panels and reports look at the function that scopes them; an untyped one counts as internal.
int iPanelKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    // Both function kinds look at the same scope, once for each function type. For a panel scoped
    // by an untyped function it is therefore 0x2, not 0x1, that is meant to show it.
    switch (dwKind) {
    case 0x1: return iScope(p, pk_TYPE_Function, kFunctionExternal, true, out);
    case 0x2: return iScope(p, pk_TYPE_Function, kFunctionInternal, true, out);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

// A page also has the functions it scopes.
int iPageKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    // Kind 0x4 looks down, to the functions below the page, while the kinds passed on look up to
    // its scope. If iPanelKind ever gets a kind 0x4 of its own, a page will not reach it, since
    // this test comes first.
    return dwKind == 0x4 ? iScoped(p, pk_TYPE_Function, true, out) : iPanelKind(p, dwKind, out);
}

int iLabelKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    // One verb for each type of user keeps panels, reports and pages apart without a test of the
    // source type.
    switch (dwKind) {
    case 0x1: return iSources(p, pk_VERB_PnlUsesLbl, out);
    case 0x2: return iSources(p, pk_VERB_RptUsesLbl, out);
    case 0x4: return iSources(p, pk_VERB_PgeUsesLbl, out);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iTopicKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    case 0x1: return iSources(p, pk_VERB_PnlUsesTpc, out);
    // A topic can be the source as well as the target of this verb. The topics found here are
    // those that refer to the one in hand, not those it refers to.
    case 0x2: return iSources(p, pk_VERB_TpcReferencesTpc, out);
    case 0x4: return iSources(p, pk_VERB_PgeUsesTpc, out);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iViewKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    case 0x1:
        // Both lists hold the same six verbs and differ only in order: after the uses and local
        // verbs, the second runs input, dual, output, returns and the first runs the other way. A
        // new verb between functions and views belongs in both.
        return iVerbSequence(p,
                             {pk_VERB_FncUsesVw, pk_VERB_FncLocalVw, pk_VERB_FncReturnsVw, pk_VERB_FncOutputVw,
                              pk_VERB_FncDualVw, pk_VERB_FncInputVw},
                             {pk_VERB_FncUsesVw, pk_VERB_FncLocalVw, pk_VERB_FncInputVw, pk_VERB_FncDualVw,
                              pk_VERB_FncOutputVw, pk_VERB_FncReturnsVw},
                             true, out);
    case 0x2: return iSources(p, pk_VERB_PnlDisplaysVw, out);
    case 0x4: return iSources(p, pk_VERB_RptPrintsVw, out);
    case 0x8: return iSources(p, pk_VERB_PgeDisplaysVw, out);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iEntityKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    case 0x1: return iScoped(p, pk_TYPE_Table, true, out);
    // The verb behind the output is an optional second one. An entity that is owned and an entity
    // that is merely referred to both count, so the two verbs are searched together under one
    // kind.
    case 0x2: return iSources(p, pk_VERB_EntOwnedEnt, out, pk_VERB_EntRefersEnt);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iTableKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    case 0x1: {
        // This case does work of its own before it calls a helper, so it asks for a cancellation
        // itself before it looks up the scope.
        if (out.fCancelled()) return 0;
        JnObj* pScope = p->pobjGetScope();
        // A table without a scope, or scoped by something other than an entity, has no scoping
        // entity whose views could be listed. The null test must come first, because the type is
        // read through the same pointer.
        if (!pScope || pScope->pkGetObjType() != pk_TYPE_Entity) return 0;
        // The search starts from the entity and not from the table. For a table T and a view V
        // that are both scoped by entity E, it asks for the views of E and so reaches V, though no
        // verb between T and V is looked at.
        return iScoped(pScope, pk_TYPE_View, false, out);
    }
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iSetKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    // A view depends on a set whether it selects by it or omits by it, so both verbs feed the one
    // kind.
    case 0x1: return iSources(p, pk_VERB_VwSelectsSet, out, pk_VERB_VwOmitsSet);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iStateKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    case 0x1: return iScope(p, pk_TYPE_Field, kFunctionNoType, false, out);
    // A set can name a state by either of two verbs, and both make the set depend on the state.
    case 0x2: return iSources(p, pk_VERB_SetIsSte, out, pk_VERB_SetMaySte);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iFieldValueKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    case 0x1: return iScope(p, pk_TYPE_Field, kFunctionNoType, false, out);
    case 0x2:
        // The verbs are chosen by the types at their two ends instead of by name. A verb added to
        // the metamodel between a state and a value is thus covered without a change here.
        return iMetamodelVerbs(p, false, out, [](JnVerb* v) {
            return v->pkGetSourceType() == pk_TYPE_State && v->pkGetTargetType() == pk_TYPE_Value;
        });
    case 0x4:
        // This is the remainder of kind 0x2: verbs that end at a value but start neither at a
        // state nor at a field. Without the test for states a state would turn up under both
        // kinds. The field that scopes the value has its own kind, 0x1, which goes by scope and
        // not by verb.
        return iMetamodelVerbs(p, false, out, [](JnVerb* v) {
            return v->pkGetTargetType() == pk_TYPE_Value && v->pkGetSourceType() != pk_TYPE_State &&
                   v->pkGetSourceType() != pk_TYPE_Field;
        });
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iListKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    return dwKind == 0x2 ? iSources(p, pk_VERB_LstContainsLst, out) : 0;
}

int iDataDiagramKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    // The predicate accepts whatever verb it is given, so this kind makes no choice among the
    // incoming triples, unlike the kinds of a name.
    return dwKind == 0x1 ? iIncomingTriples(p, out, [](JnVerb*) { return true; }) : 0;
}

int iQualifierKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    // The two kinds differ only in the type of the named object. Bit 0x1 is for qualifiers and 0x2
    // for attributes, although the first order in kQualifier starts with the attributes.
    switch (dwKind) {
    case 0x1: return iNamedByQualifier(p, pk_TYPE_Qualifier, out);
    case 0x2: return iNamedByQualifier(p, pk_TYPE_Attribute, out);
    default: return 0;
    }
}

int iPackageKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    // The sources of this verb are the packages that contain the one in hand. The packages it
    // contains itself are not dependants and are not looked for.
    case 0x1: return iSources(p, pk_VERB_PkgContainsPkg, out);
    case 0x2: return iSources(p, pk_VERB_CdlComprisesPkg, out);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iCodeLibraryKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    case 0x1: return iSources(p, pk_VERB_CdlIncludesCdl, out);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iComponentKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    // Kind 0x1 follows the scope up to the package, whereas 0x2 follows a verb back from the
    // fields that refer to the component.
    case 0x1: return iScope(p, pk_TYPE_Package, kFunctionNoType, false, out);
    case 0x2: return iSources(p, pk_VERB_FldReferenceCom, out);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iInterfaceKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    case 0x1: return iScope(p, pk_TYPE_Package, kFunctionNoType, false, out);
    case 0x2: return iSources(p, pk_VERB_FldReferenceInt, out);
    // An implementing component depends on its interface, so the verb is followed from the
    // interface back to its sources.
    case 0x4: return iSources(p, pk_VERB_ComImplementsInt, out);
    case kHeirs: return iDirectHeirs(p, out);
    default: return 0;
    }
}

int iSubjectAreaKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    case 0x1: return iSources(p, pk_VERB_PkgContainsSbj, out);
    // Both ends are subject areas; the sources of the verb are the ones that refer to the area in
    // hand.
    case 0x2: return iSources(p, pk_VERB_SbjSubjectSbj, out);
    default: return 0;
    }
}

int iNameKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    switch (dwKind) {
    case 0x1: return iIncomingTriples(p, out, fIsImplNameVerb);
    case 0x2: return iIncomingTriples(p, out, fIsFileNameVerb);
    case 0x4: return iIncomingTriples(p, out, fIsEndUserNameVerb);
    case 0x8:
        // The rest is defined by what the other three predicates refuse, so each incoming verb
        // matches exactly one of the four kinds. pk_VERB_FncImplNme goes to 0x1,
        // pk_VERB_FncFileNme to 0x2, pk_VERB_FncNameNme to 0x4, and a verb in none of the lists to
        // 0x8.
        return iIncomingTriples(
            p, out, [](JnVerb* v) { return !fIsImplNameVerb(v) && !fIsFileNameVerb(v) && !fIsEndUserNameVerb(v); });
    default: return 0;
    }
}

// A number or a system value stands once among the dependants but counts for every use.
int iNumberKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    if (dwKind != 0x1) return 0;
    // The target type alone decides, so lengths, decimals and other numeric properties are covered
    // without a list of verbs. Numbers and system values pass true as the second argument where
    // field values pass false.
    return iMetamodelVerbs(p, true, out, [](JnVerb* v) { return v->pkGetTargetType() == pk_TYPE_Number; });
}

int iSystemKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    if (dwKind != 0x1) return 0;
    // Many verbs can end at a system value, so the target type is not enough: CheckValue is asked
    // with the name of the object in hand. The type is tested first, which keeps that question
    // away from verbs with other targets.
    return iMetamodelVerbs(p, true, out, [p](JnVerb* v) {
        return v->pkGetTargetType() == pk_TYPE_System && v->CheckValue(p->pszGetName());
    });
}

int iVariableKind(JnObj* p, DWORD dwKind, JnDepOutput& out)
{
    if (dwKind != 0x1) return 0;
    // A variable is searched through fixed verb lists as a view is, but with false as the last
    // flag before the output where iViewKind passes true.
    return iVerbSequence(
        p,
        {pk_VERB_FncVariableVar, pk_VERB_PnlRegionVar, pk_VERB_RptRegionVar, pk_VERB_TrpForAatVar, pk_VERB_TrpForAflVar,
         pk_VERB_TrpForPatVar, pk_VERB_TrpForPflVar, pk_VERB_TrpForRatVar, pk_VERB_TrpForRptVar, pk_VERB_TrpForRvwVar},
        {pk_VERB_FncVariableVar, pk_VERB_PnlRegionVar, pk_VERB_RptRegionVar, pk_VERB_PgeRegionVar, pk_VERB_TrpForAatVar,
         pk_VERB_TrpForAflVar, pk_VERB_TrpForAvwVar, pk_VERB_TrpForPatVar, pk_VERB_TrpForPflVar, pk_VERB_TrpForPvwVar,
         pk_VERB_TrpForRatVar, pk_VERB_TrpForRptVar, pk_VERB_TrpForRvwVar},
        false, out);
}
} // namespace

// The three dependency operations of a class, from its kinds and the search of its kinds.
#define JN_DEPENDENCIES(Class, kClass, Search)                                                                         \
    int Class::GetDependencies(JnContainer<JnObj>* pResult, DWORD dwKinds, DWORD dwFlags, RyCancelDialogCtrl* pCancel) \
    {                                                                                                                  \
        return iGetDependencies(this, kClass, pResult, dwKinds, dwFlags, pCancel,                                      \
                                [this](DWORD dwKind, JnDepOutput& out) { return Search(this, dwKind, out); });         \
    }                                                                                                                  \
    char* Class::GetDependencyDescription(DWORD dwKinds) { return kClass.pszDescription(dwKinds); }                    \
    DWORD Class::GetNextLevelDependencyFlag(DWORD dwKinds) { return kClass.dwNextLevel(dwKinds); }

// Each line ties a class to its table and its search function, and the two must be a matching
// pair, since the search reads the bits that the table defines. With a wrong partner the code
// still compiles, because the search functions share one signature, but the texts would no longer
// fit what is found. The lambda keeps a pointer to the object, so it must not outlive the call.
JN_DEPENDENCIES(JnADFunction, kFunction, iFunctionKind)
JN_DEPENDENCIES(JnMessage, kMessage, iMessageKind)
JN_DEPENDENCIES(JnSourceCode, kSourceCode, iSourceCodeKind)
JN_DEPENDENCIES(JnPnlObj, kPanel, iPanelKind)
JN_DEPENDENCIES(JnRptObj, kPanel, iPanelKind)
JN_DEPENDENCIES(RyPgeObj, kPage, iPageKind)
JN_DEPENDENCIES(JnLabel, kLabel, iLabelKind)
JN_DEPENDENCIES(JnTopicData, kTopic, iTopicKind)
JN_DEPENDENCIES(JnView, kView, iViewKind)
JN_DEPENDENCIES(JnEntity, kEntity, iEntityKind)
JN_DEPENDENCIES(JnTable, kTable, iTableKind)
JN_DEPENDENCIES(JnSet, kSet, iSetKind)
JN_DEPENDENCIES(JnState, kState, iStateKind)
JN_DEPENDENCIES(JnFieldValue, kFieldValue, iFieldValueKind)
JN_DEPENDENCIES(JnList, kList, iListKind)
JN_DEPENDENCIES(JnDataDiagram, kDataDiagram, iDataDiagramKind)
JN_DEPENDENCIES(JnQualifier, kQualifier, iQualifierKind)
JN_DEPENDENCIES(JnPackage, kPackage, iPackageKind)
JN_DEPENDENCIES(JnCodeLibrary, kCodeLibrary, iCodeLibraryKind)
JN_DEPENDENCIES(JnComponent, kComponent, iComponentKind)
JN_DEPENDENCIES(JnInterface, kInterface, iInterfaceKind)
JN_DEPENDENCIES(JnSubjectArea, kSubjectArea, iSubjectAreaKind)
JN_DEPENDENCIES(JnName, kName, iNameKind)
JN_DEPENDENCIES(JnNumber, kNumber, iNumberKind)
JN_DEPENDENCIES(JnSystem, kSystem, iSystemKind)
JN_DEPENDENCIES(JnVariable, kVariable, iVariableKind)

#undef JN_DEPENDENCIES
