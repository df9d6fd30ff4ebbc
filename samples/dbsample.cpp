/*
 * Gives the four entities of the order entry their ODBC tables and Product a second one in DDS,
 * then puts a default and a lower bound on the field Quantity. The list, the field and the
 * entities have to be in the model already: a missing one ends the work with 0. Languages and file
 * names are taken from the model or made when absent. The build options are set apart from this,
 * without touching the model.
 */
#include "samples/dbsample.h"
#include "samples/samplebuilder.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/property/jnlargeprop.h"

#include <cstring>

namespace {
// Takes the first exact match whatever its scope; nullptr when there is none.
JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

class Maker : public SampleBuilder {
public:
    using SampleBuilder::SampleBuilder;
    JnObj* Shared(const char* pszName, JnObjType* pType)
    {
        JnObj* pObj = Find(pType, pszName);
        return pObj ? pObj : Obj(pszName, pType);
    }
    // A table of the entity in the language, its file named.
    JnObj* Table(JnObj* pEntity, const char* pszName, const char* pszLanguage, const char* pszFile)
    {
        JnObj* pTable = Obj(pszName, pk_TYPE_Table, pEntity);
        Trp(pEntity, pk_VERB_EntTableTbl, pTable);
        Trp(pTable, pk_VERB_TblLanguageSys, Shared(pszLanguage, pk_TYPE_System));
        Trp(pTable, pk_VERB_TblFileNme, Shared(pszFile, pk_TYPE_Name));
        return pTable;
    }
};
} // namespace

int fAddDatabaseSample(JnLocalMdl& mdl, LONG lDate)
{
    Maker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pQuantity = Find(pk_TYPE_Field, "Quantity");
    if (!pList || !pQuantity) return 0;
    struct Spec {
        const char* pszEntity;
        const char* pszTable;
        const char* pszFile;
    };
    const Spec specs[] = {
        {"Customer", "Customer (ODBC)", "CUSTOMER"},
        {"Order", "Order (ODBC)", "ORDERS"},
        {"Order Line", "Order Line (ODBC)", "ORDERLINE"},
        {"Product", "Product (ODBC)", "PRODUCT"},
    };
    for (const Spec& spec : specs) {
        JnObj* pEntity = Find(pk_TYPE_Entity, spec.pszEntity);
        // An entity missing here ends the function with the tables before it already made.
        if (!pEntity) return 0;
        JnObj* pTable = m.Table(pEntity, spec.pszTable, "ODBC", spec.pszFile);
        // This is the same name object as the table's file name, since Shared finds the one that
        // Table has just used.
        m.Trp(pTable, pk_VERB_TblImplNme, m.Shared(spec.pszFile, pk_TYPE_Name));
        m.Trp(pList, pk_VERB_LstContainsTbl, pTable);
        if (std::strcmp(spec.pszEntity, "Order Line") == 0)
            m.Trp(pTable, pk_VERB_TblDefaultsSys, m.Shared("Database", pk_TYPE_System));
    }
    JnObj* pProduct = Find(pk_TYPE_Entity, "Product");
    // Product needs no test for null here: the loop has already returned 0 if it was missing.
    JnObj* pFile = m.Table(pProduct, "Product (DDS)", "DDS", "PRODPF");
    m.Trp(pFile, pk_VERB_TblRecordNme, m.Obj("PRODR", pk_TYPE_Name));
    m.Trp(pList, pk_VERB_LstContainsTbl, pFile);

    // An order line orders one unless it says otherwise, and never fewer.
    JnObj* pOne = m.Obj("1", pk_TYPE_Value, pQuantity);
    JnLargeProperty* pLiteral = pOne ? pOne->pkGetLargeProperty(LP_VALUE) : nullptr;
    if (!pLiteral || !pLiteral->fSetText("1", 1)) return 0;
    pLiteral->GetLoadProp().lModDate = lDate;
    m.Trp(pQuantity, pk_VERB_FldDefaultVal, pOne);
    JnObj* pValid = m.Obj("Valid Quantity", pk_TYPE_State, pQuantity);
    m.Trp(pValid, pk_VERB_SteIsGEVal, pOne);
    m.Trp(pQuantity, pk_VERB_FldConstrainedSte, pValid);
    return !m.fFailed();
}

void WriteDatabaseBuildOptions()
{
    for (const char* pszKey : {"PrimaryKey", "ForeignKey", "DefaultValues", "CheckConstraints", "NamedConstraints"})
        SetBuildOption("ODBC", pszKey, "1");
    // The data source the sample's scripts run on; the user defines it (scripts/run-sample
    // writes one on SQLite beside its copy).
    SetBuildOption("ODBC", "DataSource", "TarnOrders");
    SetBuildOption("Options", "DatabaseLabels", "1");
}
