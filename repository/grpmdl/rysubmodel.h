// Sub-models: a saved selection of a group model's objects that a developer extracts
// together. Each entry names an object (or every object of a type, or of every type), the
// verb group whose triples lead on to further objects, and whether major large properties
// come and entity relations are traversed. The file has one line per entry:
// "<object surrogate> <type id> <verb group surrogate> <include> <traverse>", surrogates in
// the group model's own numbering, 0 for the "<All>" placeholders.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <vector>

class JnGrpMdl;
class JnObj;
class JnObjType;
class JnVerb;
class JnVerbGroup;
class RyExtract;

class JnSubModelElement {
public:
    JnSubModelElement(JnObjType* pType, JnObj* pObj, JnVerbGroup* pGroup, int fInclude, int fTraverse);
    JnSubModelElement* pkChangeSmElem(JnVerbGroup* pGroup, int fInclude, int fTraverse);
    JnObjType* pkGetType() const { return m_pType; }
    JnObj* pobjGetObject() const { return m_pObj; }
    JnVerbGroup* pkGetVerbGroup() const { return m_pGroup; }
    int fIncludeLPs() const { return m_fInclude; }
    int fTraverseRelations() const { return m_fTraverse; }
    // The object's qualified name, or for a placeholder the type's name and "<All>".
    char* pszGetFullName(char* pszBuffer);

private:
    JnObjType* m_pType;
    JnObj* m_pObj;
    JnVerbGroup* m_pGroup;
    int m_fInclude;
    int m_fTraverse;
};

class RySubModel : public JnOSFile {
public:
    RySubModel(const char* pszPath, JnGrpMdl* pMdl);
    RySubModel(const RySubModel&) = delete;
    RySubModel& operator=(const RySubModel&) = delete;
    ~RySubModel() override;

    // Loads the group model's object table and the file; 1 on success.
    int fInit();
    int fSave();
    // Appends the elements not present yet; those present are reported and deleted.
    int fAddElements(JnContainer<JnSubModelElement>& elements);
    // Takes the element out of the list without deleting it.
    void RemoveElem(JnSubModelElement* pElement);
    void Sort();
    JnContainer<JnSubModelElement>& Elems() { return m_elements; }

    // Extracts, through the extraction, every object the entries reach; 1 on success.
    int Scan();
    // The objects one entry reaches, extracted when asked and an extraction uses the
    // sub-model, else only collected and marked.
    int ScanElem(JnSubModelElement& element, JnContainer<JnVerb>& scopeVerbs, JnContainer<JnObj>& objects,
                 int fExtract);
    void ScanElemObjs(JnSubModelElement& element, JnContainer<JnObj>& objects);
    void ScanObjScope(JnObj& obj, JnContainer<JnVerb>& scopeVerbs, JnContainer<JnObj>& objects);
    void ScanObjTrips(JnObj& obj, JnSubModelElement& element, JnContainer<JnObj>& objects);
    static void SetScopeVerbs(JnVerbGroup* pGroup, JnContainer<JnVerb>& verbs);

    RyExtract* GetExtract() const { return m_pExtract; }
    void SetExtract(RyExtract* pExtract) { m_pExtract = pExtract; }
    JnGrpMdl* pGetGrpMdl() const { return m_pMdl; }
    JnObjType* pGetObjTypeAll() const { return m_pTypeAll.get(); }
    JnObj* pGetObjAll() const { return m_pObjAll; }
    int fChanged() const { return m_fChanged; }
    void SetChanged(int f) { m_fChanged = f; }
    int fNeedsSave() const { return m_fNeedsSave; }

private:
    int fLoadLine(const char* pszLine);
    void RecordPath();

    JnContainer<JnSubModelElement> m_elements;
    RyExtract* m_pExtract = nullptr;
    JnGrpMdl* m_pMdl;
    std::unique_ptr<JnObjType> m_pTypeAll;
    JnObj* m_pObjAll = nullptr;
    int m_fChanged = 0;
    int m_fNeedsSave = 0;
    // The verb ids of the group whose triples the scan follows now.
    JnVerbGroup* m_pVerbSetGroup = nullptr;
    std::vector<bool> m_verbSet;
};
