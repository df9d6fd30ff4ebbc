// The metamodel's classes: object types, verbs (allowed kinds of triples), verb aliases
// (the words shown between source and target), continuation groups and allowed values.
#pragma once

#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmdtables.h"

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <vector>

class JnObj;
class JnTriple;
class JnVerb;
class JnVerbAlias;
class JnContinGroup;
enum PropType : int16_t;
template <class T> class JnContainer;

// The common base of types, verbs, aliases and groups: the record base with an ID name,
// the first three characters of an id text, upper-cased and padded with blanks.
class JnBaseType : public JnBasicObject {
public:
    JnBaseType(int id, const char* pszIdText, const char* pszName, int iNumber);
    ~JnBaseType();
    const char* IDName() const { return m_strIDName; }

protected:
    RyString m_strIDName;
};

// What clearing a type's objects asks of the model objects. A metamodel is given them
// when it is built; an operation left null is not done (without pfnDelete, clearing only
// empties the tables).
struct JnMdObjectOps {
    void (*pfnDelete)(JnObj* pObj); // through the object's virtual destructor
    int (*pfnInUse)(JnObj* pObj);   // a panel, report or page object still in use
    void (*pfnClearVisited)(JnObj* pObj);
    void (*pfnClearVis)(JnObj* pTriple); // the triple's visibility is computed again
};
// The operations of the model objects themselves, defined by the object layer.
const JnMdObjectOps& JnModelObjectOps();

class JnObjType final : public JnMdListNode<JnObjType>, public JnBaseType {
public:
    // The operations reach the type's objects; they outlive the type.
    JnObjType(int id, const char* pszIdText, const char* pszName, int iBuckets,
              const JnMdObjectOps& objectOps = JnModelObjectOps());
    ~JnObjType();

    // Objects of the type, keyed by surrogate.
    JnMdHashTable<JnObj>& Objects() { return m_objects; }
    // The objects in the order a model file holds them: by surrogate, then by name. The
    // table's own order will not do: each new element goes to the head of its bucket, so a
    // bucket's order turns round at every load.
    std::vector<JnObj*> SavedOrder();
    JnObj* GetFirst() { return m_objects.GetFirst(); }
    JnObj* GetNext() { return m_objects.GetNext(); }
    // 1 when the object was held under the surrogate.
    int RemoveObj(JnObj* pObj, LONG sur) { return m_objects.Remove(sur, pObj); }
    void ChangeKey(JnObj* pObj, LONG oldSur, LONG newSur);
    // Deletes every object (panels, reports and pages still in use stay alive) and empties the table.
    void Clear();
    void ClearVisited();

    // Scoping.
    void AddScopingType(JnObjType* pScope);
    JnMdContainer<JnObjType>& ScopeTypes() { return m_scopeTypes; }
    int HasScopeType() const { return !m_scopeTypes.IsEmpty(); }
    int MandatoryScope() const { return HasScopeType() && !m_fOptionalScope; }
    // Whether an object of the type under this scope (null: none) is kept when a model is
    // read: the loader's connect step drops the others (no scope where the type must have one;
    // a triple, which no owning verb lets scope and whose record is not read yet when scopes
    // are joined). A new object is made only where this holds, so that nothing made is lost
    // at the next open.
    int fKeepsObjectUnder(const JnObj* pScope) const;
    int OptionalScope() const { return m_fOptionalScope; }
    void SetOptionalScope() { m_fOptionalScope = 1; }
    int CanScope() const { return m_fCanScope; }
    void SetCanScope() { m_fCanScope = 1; }
    int ScopeDepth() const { return m_iScopeDepth; }
    // The target types of the owning verbs, in list order, duplicates kept; the count.
    int iGetScopedTypes(JnMdContainer<JnObjType>& out);
    JnVerb* pkGetOwningVerb(JnObjType* pType);
    JnVerb* pkGetTemplateVerb(JnObjType* pType);

    // Verb lists.
    JnMdContainer<JnVerbAlias>& SourceVerbs() { return m_sourceAliases; }
    JnMdContainer<JnVerbAlias>& TargetVerbs() { return m_targetAliases; }
    void AddSourceAlias(JnVerbAlias* p) { m_sourceAliases.Add(p); }
    void AddTargetAlias(JnVerbAlias* p) { m_targetAliases.Add(p); }
    JnMdContainer<JnVerb>& rkGetOwningVerbs() { return m_owningVerbs; }
    void SetOwningVerb(JnVerb* p) { m_owningVerbs.Add(p); }
    JnMdContainer<JnVerb>& rkGetTemplateVerbs() { return m_templateVerbs; }
    void SetTemplatingVerb(JnVerb* p) { m_templateVerbs.Add(p); }
    JnMdContainer<JnVerb>& rkGetInheritanceVerbs() { return m_inheritanceVerbs; }
    void SetInheritenceVerb(JnVerb* p) { m_inheritanceVerbs.Add(p); }
    JnMdContainer<JnVerb>& Verbs() { return m_verbs; }
    void SetVerb(JnVerb* p) { m_verbs.Add(p); }
    // The verbs of this type that lead, directly or through continuations, to the target.
    void LinksToType(JnObjType* pTarget, JnMdContainer<JnVerb>& out);

    // Special verbs.
    JnVerb* pkGetListVerb() const { return m_pListVerb; }
    void SetListVerb(JnVerb* p) { m_pListVerb = p; }
    JnVerb* pkGetSubjectAreaVerb() const { return m_pSubjectAreaVerb; }
    void SetSubjectAreaVerb(JnVerb* p) { m_pSubjectAreaVerb = p; }
    JnVerb* pkGetCodeLibraryVerb() const { return m_pCodeLibraryVerb; }
    void SetCodeLibraryVerb(JnVerb* p) { m_pCodeLibraryVerb = p; }
    JnVerb* pkGetPackageVerb() const { return m_pPackageVerb; }
    void SetPackageVerb(JnVerb* p) { m_pPackageVerb = p; }
    JnVerb* pkGetTypeDefVerb() const { return m_pTypeDefVerb; }
    void SetTypeDefVerb(JnVerb* p) { m_pTypeDefVerb = p; }
    JnVerb* GetBuildVerb() const;
    JnVerb* GetImplVerb() const;

    // Flags.
    void SetSysValue() { m_fSysValue = 1; }
    int SysValue() const { return m_fSysValue; }
    void SetNumeric() { m_fNumeric = 1; }
    int IsNumeric() const { return m_fNumeric; }
    void SetDiagram() { m_fDiagram = 1; }
    int IsDiagram() const { return m_fDiagram; }
    void SetClass() { m_fClass = 1; }
    int IsClass() const { return m_fClass; }
    void SetComment() { m_fComment = 1; }
    int IsComment() const { return m_fComment; }
    // Triples are walked far more than they are looked up by surrogate.
    void SetTriple()
    {
        m_fTriple = 1;
        m_objects.DeferIndex();
    }
    int fIsTriple() const { return m_fTriple; }
    void SetValue() { m_fValue = 1; }
    int IsValue() const { return m_fValue; }
    void SetLabel() { m_fLabel = 1; }
    int IsLabel() const { return m_fLabel; }

    int SystemType() const { return m_fTriple || m_fComment || m_fSysValue; }
    int TerminalType() const { return m_sourceAliases.IsEmpty() && !m_fTriple; }
    int NonTerminalObjType() const { return !m_sourceAliases.IsEmpty() && !m_fTriple; }
    int IsValorLab() const { return m_fValue || m_fLabel; }
    int fIsConstant() const { return m_fSysValue || m_fNumeric; }
    int fRequiresLocalCopy() const { return m_fSysValue || m_fNumeric; }
    int fNoQueryCreate() const { return m_fComment || m_fSysValue || m_fNumeric; }
    int fCanGen() const;
    // The main large-property type of the type's objects; -1 for none.
    PropType eGetLPType() const;

    // Registers an object with its type: entered in the object table under its
    // surrogate, and a triple also in its verb's list of triples.
    void JnLocalMdl(JnObj* pObj);
    // Lookups among the type's objects. By surrogate, stored or not.
    JnObj* FindObject(LONG sur);
    // The stored object of the surrogate, or the stored object that replaced it, as its
    // local equivalent.
    JnObj* FindStoredObject(LONG sur);
    // Appends the stored objects scoped by the scope; the container's length.
    int FindObject(JnObj* pScope, JnContainer<JnObj>& result);
    // By stored name within a scope (or unscoped), of a model (-1 any), optionally only
    // modified objects.
    JnObj* FindObjectByObName(const char* pszName, JnObj* pScope, JnObj* pExclude, int iAlias, int fModifiedOnly);
    // As by name, but the object's original name is compared (no hash key).
    JnObj* FindObjectByOriginalName(const char* pszName, JnObj* pScope, JnObj* pExclude, int iAlias, int fModifiedOnly);
    JnObj* FindObject(const char* pszName, JnObj* pScope, JnObj* pExclude, int iAlias, int fModifiedOnly,
                      int fOriginalName);
    // The local object that stands for a library object of a constant type, made when
    // missing; any other object itself.
    JnObj* FindLocalEquiv(JnObj* pObj);

private:
    const JnMdObjectOps& m_objectOps;
    JnMdHashTable<JnObj> m_objects;
    int m_fSysValue = 0;
    int m_fNumeric = 0;
    int m_fDiagram = 0;
    int m_fClass = 0;
    int m_fComment = 0;
    int m_fTriple = 0;
    int m_fValue = 0;
    int m_fLabel = 0;
    int m_fCanScope = 0;
    int m_fOptionalScope = 0;
    int m_iScopeDepth = 0;
    JnMdContainer<JnObjType> m_scopeTypes;
    JnMdContainer<JnVerbAlias> m_targetAliases;
    JnMdContainer<JnVerbAlias> m_sourceAliases;
    JnMdContainer<JnVerb> m_owningVerbs;
    JnMdContainer<JnVerb> m_templateVerbs;
    JnMdContainer<JnVerb> m_inheritanceVerbs;
    JnVerb* m_pListVerb = nullptr;
    JnVerb* m_pSubjectAreaVerb = nullptr;
    JnVerb* m_pCodeLibraryVerb = nullptr;
    JnVerb* m_pPackageVerb = nullptr;
    JnVerb* m_pTypeDefVerb = nullptr;
    JnMdContainer<JnVerb> m_verbs;
};

// One allowed value of a verb.
class JnSystemValue final : public JnMdListNode<JnSystemValue> {
public:
    explicit JnSystemValue(const char* pszValue) : m_strValue(pszValue) {}
    const char* Value() const { return m_strValue; }
    // Exact, case-sensitive equality.
    int fMatch(const char* psz) const { return psz && m_strValue == psz; }

private:
    RyString m_strValue;
};

class JnVerb final : public JnBaseType {
public:
    // The cardinality text: first character "1" source one, second "1" target one; a
    // four-character text gives the model cardinality from its last two.
    JnVerb(JnObjType* pSource, int id, int iNumber, JnObjType* pTarget, const char* pszCardinality, const char* pszName,
           int fOwning, int fNoLoops, int fQualifying, JnContinGroup* pSrcGroup);
    ~JnVerb();

    // Aliases (newest first) and allowed values (in the order read).
    JnVerbAlias* AddAlias(const char* pszText, int id);
    JnVerbAlias* Alias() const { return m_aliases.First(); }
    // The qualified name of the alias read last, or "<Unknown>".
    const char* AliasName() const;
    void AddValue(const char* pszText);
    JnSystemValue* Values() const { return m_values.First(); }
    int CheckValue(const char* pszText) const;

    void MakeNames();
    const char* GetAliasName() const { return m_strAliasName; }
    const char* GetFullName() const { return m_strFullName; }
    const char* GetResolveName() const { return m_strResolveName; }

    JnObjType* pkGetSourceType() const { return m_pSource; }
    JnObjType* pkGetTargetType() const { return m_pTarget; }
    JnContinGroup* SrcContGroup() const { return m_pSrcGroup; }
    JnContinGroup* ParentContGroup() const { return m_pParentGroup; }
    void SetParentContGroup(JnContinGroup* p) { m_pParentGroup = p; }
    // The qualifier of the group the verb belongs to; null outside a group.
    JnVerb* Qualifier() const;
    JnMdPtrList<JnTriple>& GetTriples() { return m_triples; }
    void LinksToType(JnObjType* pTarget, JnMdContainer<JnVerb>& out);
    int& CanUse() { return m_fCanUse; }

    int ModelCard() const { return m_iModelCard; }
    int HasModelCard() const { return m_fHasModelCard; }
    int Owning() const { return m_fOwning; }
    int NoLoops() const { return m_fNoLoops; }
    int Qualifying() const { return m_fQualifying; }
    int fIsContinuation() const { return m_fContinuation; }
    void SetStop() { m_fStop = 1; }
    int fIsStopTriple() const { return m_fStop; }
    int SrcOne() const { return m_fSrcOne; }
    int TagOne() const { return m_fTagOne; }
    void SetFlavor() { m_fFlavor = 1; }
    int JnVarient() const { return m_fFlavor; }
    void SetLanguage() { m_fLanguage = 1; }
    int JnLanguage() const { return m_fLanguage; }
    void SetClass() { m_fClass = 1; }
    int IsClass() const { return m_fClass; }
    void SetTypedef() { m_fTypedef = 1; }
    int IsTypedef() const { return m_fTypedef; }
    void SetTemplate() { m_fTemplate = 1; }
    int IsTemplate() const { return m_fTemplate; }
    void SetNonInherit() { m_fNonInherit = 1; }
    int fIsNonInherit() const { return m_fNonInherit; }
    void SetNonImplementation() { m_bNonImplementation = true; }
    bool IsNonImplementation() const { return m_bNonImplementation; }
    void SetDocumentary() { m_bDocumentary = true; }
    bool IsDocumentary() const { return m_bDocumentary; }
    void SetUsage() { m_bUsage = true; }
    bool IsUsage() const { return m_bUsage; }

    int fIsContriple() const { return m_fContinuation || m_fStop; }
    int fCanChange() const { return !m_fOwning && !m_fStop; }
    bool bAffectsImplementation() const;
    bool bShapeVerb() const;

private:
    friend class JnMetaData;
    void UnlinkAlias(JnVerbAlias* p);

    JnMdListHead<JnVerbAlias> m_aliases;
    JnMdListHead<JnSystemValue> m_values;
    int m_iModelCard = 2;
    int m_fHasModelCard = 0;
    int m_fOwning = 0;
    int m_fNoLoops = 0;
    int m_fQualifying = 0;
    int m_fContinuation = 0;
    int m_fStop = 0;
    int m_fSrcOne = 0;
    int m_fTagOne = 0;
    int m_fFlavor = 0;
    int m_fLanguage = 0;
    int m_fClass = 0;
    int m_fTypedef = 0;
    int m_fTemplate = 0;
    int m_fNonInherit = 0;
    bool m_bNonImplementation = false;
    bool m_bDocumentary = false;
    bool m_bUsage = false;
    JnObjType* m_pSource;
    JnObjType* m_pTarget;
    JnContinGroup* m_pSrcGroup;
    JnContinGroup* m_pParentGroup = nullptr;
    int m_fCanUse = 0;
    RyString m_strAliasName;
    RyString m_strFullName;
    RyString m_strResolveName;
    JnMdPtrList<JnTriple> m_triples;
};

// The words of a verb: "name" or "name\inverse name".
class JnVerbAlias final : public JnBaseType, public JnMdListNode<JnVerbAlias> {
public:
    JnVerbAlias(const char* pszText, JnVerb* pVerb, int id);
    ~JnVerbAlias();

    JnVerb* pkGetVerb() const { return m_pVerb; }
    int Ix() const { return m_iIx; }
    void SetIx(int i) { m_iIx = i; }
    // "alias TGT", "SRC alias TGT", the inverse, "inverse SRC".
    const char* pszQualName() const { return m_strQualName; }
    const char* SandWichName() const { return m_strSandwichName; }
    const char* pszInverseName() const { return m_strInverseName; }
    const char* pszInvQualName() const { return m_strInvQualName; }

private:
    RyString m_strQualName;
    RyString m_strSandwichName;
    RyString m_strInverseName;
    RyString m_strInvQualName;
    JnVerb* m_pVerb;
    int m_iIx = 0;
};

class JnContinGroup final : public JnMdListNode<JnContinGroup>, public JnBaseType {
public:
    JnContinGroup(int id, const char* pszName);
    ~JnContinGroup();

    // Adds a member and makes this group its parent group.
    void AddVerb(JnVerb* pVerb);
    int HasVerb(const JnVerb* pVerb) const { return m_verbs.Contains(pVerb); }
    JnMdContainer<JnVerb>& Verbs() { return m_verbs; }
    JnVerb* Qualifier() const { return m_pQualifier; }
    void SetQualifier(JnVerb* p) { m_pQualifier = p; }
    JnObjType* pkGetSourceType() const { return m_pSrcType; }
    void SetSrcType(JnObjType* p) { m_pSrcType = p; }

private:
    JnMdContainer<JnVerb> m_verbs;
    JnVerb* m_pQualifier = nullptr;
    JnObjType* m_pSrcType = nullptr;
};

// The verb names in the application's shared text buffer, overwritten by the next call.
char* pszJNVerbName(JnVerb* pVerb, int fWithType);
char* pszJnGetResolveVerbName(JnVerb* pVerb);
