// Table semantics: the table's query object in the store asked for, its entity and its columns,
// and the checks of columns, attributes and fields.
#include "repository/view/jnenttbl.h"
#include "repository/view/jnent.h"

#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/rycallbacks.h"
#include "repository/view/jncompname.h"
#include "repository/view/jnqryvalid.h"

#include "resources/ids/tableset.h"

#include <string>

namespace {
// Whether a field decomposes into anything but itself.
bool fIsDecomposable(JnQryObj* pField)
{
    // A field with two atoms gives n = 2 and counts as decomposable. One whose single atom is
    // itself, or one with no atoms, does not.
    JnContainer<JnQryObj> atoms;
    int n = JnFldCmp(pField).iGetAtomicFields(atoms);
    return n > 1 || (n == 1 && atoms.PeekHead() != pField);
}

// Relies on the order of Rel_Group: a group placed at or before Rel_Has becomes one whose real
// attributes need columns.
bool fIsDataGroup(JnEntAtr* pAtr) { return pAtr->eGetGroup() <= Rel_Has; }
} // namespace

// Takes the entity as handed in instead of looking it up by scope. It may be null: the attribute
// check is then skipped and the fields come from the column triples alone.
JnEntTbl::JnEntTbl(JnEnt* pEnt, JnQryObj* pTable, int fReportsErrors, RyQryData* pNext)
    : RyQryData(kEntTbl, pNext), m_pGiven(pTable), m_fReportsErrors(fReportsErrors), m_pTable(pTable), m_pEnt(pEnt)
{
    Validate();
}

// A null table or a client without a store leaves both the table and the entity null, and Validate
// then does nothing.
JnEntTbl::JnEntTbl(JnObj* pTable, int fReportsErrors, RyQryData* pNext)
    : RyQryData(kEntTbl, pNext), m_pTableObj(pTable), m_fOwnStore(1), m_fReportsErrors(fReportsErrors),
      m_pClient(new RyQueryStoreClient(0))
{
    JnQrySto* pStore = m_pClient->GetQueryStore();
    m_pTable = pStore && pTable ? pStore->pkQueryReal(pTable) : nullptr;
    m_pEnt = m_pTable ? JnEntSto::pkAddEntity(m_pTable->pkGetScope(), 0) : nullptr;
    Validate();
}

JnEntTbl::JnEntTbl(JnQryObj* pTable, int fOwnStore, int fReportsErrors, RyQryData* pNext)
    : RyQryData(kEntTbl, pNext), m_pGiven(pTable), m_fOwnStore(fOwnStore), m_fReportsErrors(fReportsErrors)
{
    if (fOwnStore) {
        m_pClient = new RyQueryStoreClient(0);
        JnQrySto* pStore = m_pClient->GetQueryStore();
        m_pTable = pStore && pTable ? pStore->pkQueryQueryObject(pTable) : nullptr;
    } else {
        m_pTable = pTable;
    }
    m_pEnt = m_pTable ? JnEntSto::pkAddEntity(m_pTable->pkGetScope(), 0) : nullptr;
    Validate();
}

// The client is null unless the record asked for its own store, and deleting null is harmless. The
// table and entity pointers are borrowed and are not freed here.
JnEntTbl::~JnEntTbl() { delete m_pClient; }

JnEntTbl* JnEntTbl::GetJnEntTbl(JnEnt*, JnQryObj* pQry, int fReport)
{
    if (!pQry || pQry->pkGetType() != pk_TYPE_Table) return nullptr;
    return RyQryData::GetJnEntTbl(pQry, fReport);
}

void JnEntTbl::Validate()
{
    // Without a table no error group is set, so fHasErrors answers 0. Callers tell this case apart
    // by the null query object.
    if (!m_pTable) return;
    // Gathering every verb once lets the later queries read the table's triples as gathered.
    m_pTable->iQueryTriples(m_definition, nullptr, 0, 0);
    // The definition must come first: the attribute check looks its fields up in m_definition, and
    // the field check takes its fields from there.
    ValidateDefinition();
    ValidateAttributes();
    ValidateFields();
}

void JnEntTbl::ValidateDefinition()
{
    int& rf = m_afErrors[TblErr_Definition];
    JnQueryValidTriples(&rf, m_definition, m_pTable, pk_VERB_TblColumnFld, m_fReportsErrors);
    for (JnQryTrp* t : m_definition) {
        // A triple that already carries an error is not tested again. Marked triples stay in
        // m_definition, so fDefinesField still finds their targets.
        if (t->iGetFlag() || !fIsDecomposable(t->pkGetTarget())) continue;
        JnMarkQueryTripleError(t, kMsgTblColumnDecomposable, m_fReportsErrors);
        rf = 1;
    }
}

void JnEntTbl::ValidateAttributes()
{
    // A table without column triples leaves its columns implicit. Going on would report each
    // unqualified stored attribute as lacking a column.
    if (!m_definition.iGetLength() || !m_pEnt) return;
    JnContainer<JnEntAtr> atrs;
    m_pEnt->iGetAttributes(atrs);
    for (JnEntAtr* pAtr : atrs) ValidateAttribute(pAtr);
}

void JnEntTbl::ValidateAttribute(JnEntAtr* pAtr)
{
    if (pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr()) return;
    bool fReal = pAtr->fIsReal();
    // Column lookup compares the bare field and ignores qualifiers, so a qualified virtual
    // attribute could be confused with a column for the plain field.
    if (!fReal && pAtr->pkGetFinalQlf()) return;
    bool fStored = fReal && fIsDataGroup(pAtr);
    // A stored attribute that still has a qualifier is an error whatever the columns are, so its
    // atoms are not looked at.
    if (fStored && pAtr->pkGetFinalQlf()) {
        SetAttributeError(kMsgTblNoColumnQualified, pAtr->pkGetFinalQlf(), pAtr->pkGetFinalAttr());
        return;
    }
    // Each atom is judged by itself. If a stored attribute splits into two fields and one has a
    // column, a single error is raised, for the other field.
    JnContainer<JnQryObj> atoms;
    JnFldCmp(pAtr->pkGetFinalAttr()).iGetAtomicFields(atoms);
    for (JnQryObj* pField : atoms) {
        bool fColumn = fDefinesField(pField) != 0;
        if (fStored && !fColumn) SetAttributeError(kMsgTblNoColumnUnqualified, nullptr, pField);
        if (!fStored && fColumn) SetAttributeError(kMsgTblColumnForVirtual, nullptr, pField);
    }
}

void JnEntTbl::SetAttributeError(int iMsgId, JnQryObj* pQualifier, JnQryObj* pObj)
{
    // The flag is set before the reporting test, so a silent run still records the failure.
    m_afErrors[TblErr_Attributes] = 1;
    if (!m_fReportsErrors || !pkRepoCallbacks()) return;
    std::string strTable = strJnCompName(m_pTable), strObj = strJnQualifiedCompName(pQualifier, pObj);
    pkRepoCallbacks()->ErrorLog(iMsgId, strTable.c_str(), strObj.c_str());
}

void JnEntTbl::ValidateFields()
{
    JnContainer<JnQryObj> fields(1), atoms;
    // Explicit columns decide which fields are checked. Without them the entity's real data
    // attributes stand in, with shared and redirected ones left out as in ValidateAttribute.
    if (m_definition.iGetLength()) {
        for (JnQryTrp* t : m_definition) {
            JnFldCmp(t->pkGetTarget()).iGetAtomicFields(atoms);
            fields.CopyContainer(atoms);
        }
    } else if (m_pEnt) {
        JnContainer<JnEntAtr> atrs;
        m_pEnt->iGetAttributes(atrs);
        for (JnEntAtr* pAtr : atrs) {
            if (!pAtr->fIsReal() || pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr() || !fIsDataGroup(pAtr))
                continue;
            JnFldCmp(pAtr->pkGetFinalAttr()).iGetAtomicFields(atoms);
            fields.CopyContainer(atoms);
        }
    }
    for (JnQryObj* pField : fields)
        if (!fValidateField(pField)) m_afErrors[TblErr_Fields] = 1;
}

// Returns 1 when the field passes, the opposite of JnEnt::fValidateField, which returns 1 for an
// error.
int JnEntTbl::fValidateField(JnQryObj* pField)
{
    JnGenFld field(pField, pField->pkGetType() == pk_TYPE_Attribute, m_fReportsErrors, 0);
    if (field.fCheckObject()) return 1;
    if (m_fReportsErrors && pkRepoCallbacks()) {
        std::string strTable = strJnCompName(m_pTable), strField = strJnCompName(pField);
        pkRepoCallbacks()->ErrorLog(kMsgTblFieldErrors, strTable.c_str(), strField.c_str());
    }
    return 0;
}

int JnEntTbl::fHasErrors() const
{
    for (int f : m_afErrors)
        if (f) return 1;
    return 0;
}

int JnEntTbl::fEntityHasErrors() const
{
    return m_pEnt && (m_pEnt->fHasErrors() || m_pEnt->fReferencesErroredEntities());
}

int JnEntTbl::fDefinesField(JnQryObj* pField) const
{
    // Compares the target itself, so a column on a composite field does not count as defining the
    // atoms inside it.
    for (JnQryTrp* t : m_definition)
        if (t->pkGetTarget() == pField) return 1;
    return 0;
}
