// Panels, reports and pages: objects whose layout is a large property edited in the panel
// designer. Each class names the verbs that link it to the views, fields and attributes it
// shows, to the continuations naming their regions, and to its region variables; a panel
// keeps its regions, reaches its loaded layout through the panel library's data accessor,
// and finds the panels it inherits from.
#pragma once

#include "repository/object/jnregion.h"
#include "repository/object/jntypedobj.h"

#include <memory>
#include <utility>
#include <vector>

class JnLargePropertyDataAccessor;
class JnQrySto;
class JnQryTrp;
class JnVerb;
// The loaded layout and the way of loading it belong to the panel library.
class JnPanel;
enum PanelLoadMethod : int;

class JnPnlObj : public JnObj {
    JN_TYPED_OBJECT_MEMBERS(JnPnlObj)

public:
    void EditDiagram() override;
    int iCanEditDiagram() override;
    void FlushUnusedDataInstance() override;
    // The layout property to edit: the own edit check is not made, only whether the local
    // model's configuration allows entering data.
    JnLargeProperty* pkGetPanelLargeProperty(PropType eType) override;
    int fUpgrade() override;
    int fNeedsUpgrade() override;

    // The designer's menu and the verbs of the class.
    virtual UINT uGetMenuId();
    virtual JnVerb* pkGetVwVerb();
    virtual JnVerb* pkGetFldVerb();
    virtual JnVerb* pkGetAtrVerb();
    virtual JnVerb* pkGetVwContVerb();
    virtual JnVerb* pkGetFldContVerb();
    virtual JnVerb* pkGetAtrContVerb();
    virtual JnVerb* pkGetRegionVerb();
    // The name of the variable of the region that takes items no continuation assigns.
    virtual const char* pszGetDefaultRegionName();

    // The loaded layout, through the data accessor; null, 0 or nothing without one.
    JnPanel* pkCreateDataInstance(int iArg, PanelLoadMethod eMethod);
    void DeleteDataInstance(int iArg);
    int fUpgradeLargeProperty(int iArg);
    WORD wGetUsage() const;

    // Regions.
    JnRegion* pkGetRegion(JnObj* pVariable) const;
    void GetCtRegion(JnContainer<JnRegion>& out) const;
    // The region of the variable, appended without any triple when missing.
    JnRegion* pkGetCreateRegion(JnObj* pVariable);
    // The region of the variable; a new one is linked from the source panel by its region
    // verb where the source panel may be edited, and made also where it may not.
    JnRegion* pkCreateRegionAndTriple(JnObj* pSourcePanel, JnObj* pVariable);
    // The region with its triple, its objects loaded.
    void CreateLoadRegion(JnObj* pSourcePanel, JnObj* pVariable);
    // Drops the regions and the mapped references.
    void FlushPropStore();
    const JnContainer<JnRegion>& rkGetRegion() const { return m_regions; }

    // The regions afresh from the effective, inherited triples: the region variables and
    // the variables the displayed views, fields and attributes are shown in (the default
    // region's where no continuation names one; the continuation is made); each region's
    // objects loaded.
    void LoadPropStore();
    // The regions from the local model's own triples, added to those there are.
    void LoadLocalPropStore();

    // The object meant in this panel by a reference of the layout inherited from the from
    // panel: a field or attribute through the variable's region, another object through the
    // query engine once (then from the panel's cache). Null for a null object.
    JnObj* pobjMapObjectReference(JnObj* pObj, JnObj* pFromPanel, JnObj* pVariable);
    // The counterpart in the variable's region; the object itself without a region.
    JnObj* pobjMapVariableObjectReference(JnObj* pVariable, JnObj* pObj, JnObj* pFromPanel);

    // Empties the container and fills it with the targets of the panel's effective triples,
    // made real, in triple order.
    void GetViews(JnContainer<JnObj>& out);

    // Questions through the variable's region; without one 0, respectively -1 with the
    // container untouched.
    int fViewHasObject(JnObj* pVariable, JnObj* pView, JnObj* pObj) const;
    int iGetCtObjInView(JnObj* pVariable, JnObj* pView, JnContainer<JnObj>* pOut) const;
    int iGetCtObjNotInView(JnObj* pVariable, JnContainer<JnObj>* pOut) const;

    // The panels this one inherits from, real and other than itself, in inheritance order;
    // 0 when the inheritance query yields nothing or there is no store.
    int fGetBaseObjects(JnQrySto* pStore, JnContainer<JnObj>& out);

    // The keyed store: a copy, and a copy of the list of a key (0 when none).
    void GetCtRegion(JnKeyedCtStore& out) const { out = m_keyedStore; }
    int fGetRegion(LONG lKey, JnKeyedCtObj& out) const;
    JnKeyedCtStore& rkGetKeyedStore() { return m_keyedStore; }

protected:
    // Opens the designer when the panel may be edited and the user goes on past another
    // user's flag.
    void OpenDesigner();

    // Assigns each displayed item to the region its continuations name, else to the
    // default region, whose continuation is made.
    void LoadDisplayPropStore(JnContainer<JnQryTrp>& display, JnVerb* pDisplayVerb, JnVerb* pContVerb);
    void LoadLocalDisplayPropStore(JnVerb* pDisplayVerb, JnVerb* pContVerb);

private:
    void MakeAccessor();
    // The unscoped variable named by the default region name, made when missing and the
    // "create object" option allows it without asking; null when there is none.
    JnObj* pobjDefaultRegionVariable();

    std::unique_ptr<JnLargePropertyDataAccessor> m_pAccessor;
    JnKeyedCtStore m_keyedStore;
    JnContainer<JnRegion> m_regions;
    // Referenced objects and the objects they were mapped to.
    std::vector<std::pair<JnObj*, JnObj*>> m_mappings;
};

class JnRptObj final : public JnPnlObj {
    JN_TYPED_OBJECT_MEMBERS(JnRptObj)

public:
    UINT uGetMenuId() override;
    JnVerb* pkGetVwVerb() override;
    JnVerb* pkGetFldVerb() override;
    JnVerb* pkGetAtrVerb() override;
    JnVerb* pkGetVwContVerb() override;
    JnVerb* pkGetFldContVerb() override;
    JnVerb* pkGetAtrContVerb() override;
    JnVerb* pkGetRegionVerb() override;
    const char* pszGetDefaultRegionName() override;
};

class RyPgeObj final : public JnPnlObj {
    JN_TYPED_OBJECT_MEMBERS(RyPgeObj)

public:
    // A page opens its designer without timing it.
    void EditDiagram() override;
    UINT uGetMenuId() override;
    JnVerb* pkGetVwVerb() override;
    JnVerb* pkGetFldVerb() override;
    JnVerb* pkGetAtrVerb() override;
    JnVerb* pkGetVwContVerb() override;
    JnVerb* pkGetFldContVerb() override;
    JnVerb* pkGetAtrContVerb() override;
    JnVerb* pkGetRegionVerb() override;
    const char* pszGetDefaultRegionName() override;
};
