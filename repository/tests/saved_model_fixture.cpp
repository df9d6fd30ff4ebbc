// The saved and reopened local model of tests.
#include "repository/tests/saved_model_fixture.h"

#include "repository/lclmdl/jnaliastbl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnobjlock.h"

#include "platform/ryutil/jnosfile.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// Fills a model with sample content, saves and reopens it, and turns a whole model into text so
// that two states can be compared as strings. Fill creates the content, SaveAs writes it, Reopen
// replaces the current model with the one read from a file, and Describe walks objects, triples,
// properties, tables, aliases and locks. ObjectZone goes past the model and reads the object
// records straight from a file. Object pointers taken before Reopen belong to the old model and
// have to be looked up again with Find.
std::string Hex(const JnObjRecord& record)
{
    uint8_t ab[JnObjRecord::kRecordLen];
    record.ToBytes(ab);
    std::string str;
    // Two hex digits and the terminating null; the byte 10 is written as 0a, so each byte has the
    // same width.
    char sz[3];
    for (uint8_t b : ab) {
        std::snprintf(sz, sizeof sz, "%02x", b);
        str += sz;
    }
    return str;
}

// Tells a missing object or property from a property without text, so the two cases differ in the
// description. The text comes back as an array that the caller has to free, which the unique_ptr
// does.
std::string LargePropText(JnObj* pObj, PropType eType)
{
    JnLargeProperty* pProp = pObj ? pObj->pkFindLargeProperty(eType, 1) : nullptr;
    if (!pProp) return "<none>";
    std::unique_ptr<char[]> pText(pProp->pszGetText());
    return pText ? pText.get() : "<no text>";
}

std::string SurText(JnObj* pObj) { return pObj ? std::to_string(pObj->surGetSurrogate()) : "none"; }

// Writes one line for a triple and then, one level deeper, the triples that hang from it. With
// fSaved set, a triple that is new and no longer stored is left out together with everything under
// it. The qualified call asks the record itself whether it is stored.
void DescribeTriple(std::string& str, JnTriple* pTriple, int iDepth, bool fSaved)
{
    // A new triple taken away goes with what hangs from it.
    if (fSaved && pTriple->fIsNewObject() && !pTriple->JnObjRecord::fIsStored()) return;
    str += std::string(static_cast<size_t>(iDepth) * 2, ' ') + "triple " + Hex(*pTriple) +
           " target=" + SurText(pTriple->pobjGetTarget()) + "\n";
    for (JnTriple* p = pTriple->pkGetLoadedTriples(); p; p = p->pkNext()) DescribeTriple(str, p, iDepth + 1, fSaved);
}

// A configuration table as the metamodel writes it.
std::string TableText(int (JnMetaData::*pfnSave)(int, const char*), JnMetaData& meta)
{
    // The save methods write to a named file, so the text takes a detour through a temporary one.
    // A failed save gives a marker that shows up in the comparison.
    JnOSTemporyFile tmp;
    if (!(meta.*pfnSave)(-1, tmp.pszGetName())) return "<not written>";
    return ReadFileBytes(tmp.pszGetName());
}
} // namespace

void SavedModelTest::SetUp()
{
    ModelTest::SetUp();
    // Keeps the build file inside the test's own directory.
    cb().strBuildFilePath = dir.File("orders.bld");
}

void SavedModelTest::TearDown() { ModelTest::TearDown(); }

// Creates at least one of each kind of thing that DescribeModel prints. The ASSERT macros leave
// only this method when they fail, so a calling test goes on unless it checks for a failure
// itself.
void SavedModelTest::Fill()
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pOrder = NewObj("Order");
    JnObj* pView = NewObj("Customers", pk_TYPE_View, pCustomer);
    JnObj* pTable = NewObj("CUST", pk_TYPE_Table, pCustomer);
    JnObj* pDynamic = NewObj("Dynamic", pk_TYPE_System);
    JnObj* pFileName = NewObj("CUSTFILE", pk_TYPE_Name);
    JnObj* pMeaning = NewObj("OWNS", pk_TYPE_Name);
    JnObj* pFunction = NewObj("PLACE ORDER", pk_TYPE_Function);
    ASSERT_TRUE(pCustomer && pOrder && pView && pTable && pDynamic && pFileName && pMeaning && pFunction);
    ASSERT_TRUE(NewTrp(pCustomer, pk_VERB_EntIsEnt, pOrder));
    JnTriple* pOwned = NewTrp(pCustomer, pk_VERB_EntOwnedEnt, pOrder);
    ASSERT_TRUE(pOwned);
    // The source here is itself a triple, which gives DescribeTriple a second level to descend to.
    ASSERT_TRUE(NewTrp(pOwned, pk_VERB_TrpMeaningNme, pMeaning));
    ASSERT_TRUE(NewTrp(pCustomer, pk_VERB_EntTableTbl, pTable));
    ASSERT_TRUE(NewTrp(pView, pk_VERB_VwSelectionSys, pDynamic));
    ASSERT_TRUE(NewTrp(pTable, pk_VERB_TblFileNme, pFileName));
    SetPropText(pCustomer, LP_NARRATIVE, "Someone who buys.");
    SetPropText(pCustomer, LP_TEXT, "Checked in March.");
    SetPropText(pOrder, LP_NARRATIVE, "What a customer buys.");
    // With only these two entries set, the description reads: aliases of 3: 1->5 4->6.
    JnAliasTbl* pAlias = mdl().pInitAliasTbl(3);
    pAlias->SetAlias(1, 5);
    pAlias->SetAlias(4, 6);
    ASSERT_TRUE(mdl().fEvalCurAliasTbl());
    // The posting time is a fixed number and not the clock, so the lock's line is the same in each
    // run.
    auto* pLock = new JnObjLock(pk_TYPE_Entity->iGetId(), Sur(kOwn, 40), m_pUser->iGetId(), 1300000000);
    meta().ObjLocks().Add(pLock, pLock->surGetObjSur());
    // Drops messages caused by the filling, so a test sees only those of its own steps.
    cb().messages.clear();
}

int SavedModelTest::SaveAs(const std::string& strTarget)
{
    JnOSFile target((strTarget.empty() ? strPath : strTarget).c_str());
    return mdl().fSave(target, 1, 0);
}

// Closes the current model before opening the file; an empty name means strPath. When opening
// fails, the result is false and there is no current model, so mdl() must not be used.
bool SavedModelTest::Reopen(const std::string& strFile)
{
    Close();
    m_pMdl.reset(JnLocalMdl::pkOpen((strFile.empty() ? strPath : strFile).c_str()));
    return m_pMdl != nullptr;
}

std::string DescribeModel(JnLocalMdl& mdl, JnMetaData& md, bool fSaved)
{
    std::vector<std::string> objects;
    for (JnObjType* pType : md.rkTypes()) {
        // Triples are printed below the object they start from, so their types are skipped here.
        if (pType->fIsTriple()) continue;
        for (JnObj* pObj : pType->Objects().Elements()) {
            if (fSaved && pObj->fIsNewObject() && !pObj->fIsStored()) continue;
            std::string str =
                std::string(pObj->pszGetName()) + " " + Hex(*pObj) + " scope=" + SurText(pObj->pobjGetScope()) + "\n";
            for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext()) DescribeTriple(str, p, 1, fSaved);
            for (JnLargeProperty* p = pObj->pkGetLargePropertyChain(); p; p = p->Next())
                str += "  property " + std::to_string(p->pkGetObjType()) + " deleted=" + std::to_string(p->bDeleted()) +
                       " " + LargePropText(pObj, p->pkGetObjType()) + "\n";
            objects.push_back(str);
        }
    }
    // Objects are compared whatever order their tables walk them in.
    std::sort(objects.begin(), objects.end());
    std::string str;
    for (const std::string& s : objects) str += s;
    // One call through a member pointer for each of the eleven tables. Their order is part of the
    // text, so moving an entry changes the description.
    for (auto pfn : {&JnMetaData::SaveUsers, &JnMetaData::SaveVersions, &JnMetaData::SaveLevels,
                     &JnMetaData::SaveLanguages, &JnMetaData::SaveFlavors, &JnMetaData::SaveVerbGroups,
                     &JnMetaData::SaveDiagramTypes, &JnMetaData::SaveDiagramElems, &JnMetaData::SaveTopicTypes,
                     &JnMetaData::SaveTopicStyles, &JnMetaData::SaveControlStates})
        str += "table\n" + TableText(pfn, md);
    for (int id = 0; id < StoreInfo::kModels; ++id) {
        JnAliasTbl* pTable = mdl.pSetCurAliasTbl(id);
        if (!pTable) continue;
        str += "aliases of " + std::to_string(id) + ":";
        // An entry of -1 is unset and is not printed.
        for (int i = 0; i < JnAliasTbl::kEntries; ++i)
            if (pTable->GetAlias(i) != -1) str += " " + std::to_string(i) + "->" + std::to_string(pTable->GetAlias(i));
        str += "\n";
    }
    // Unlike the objects, locks are not sorted. With several of them, the order of the table shows
    // in the text.
    for (JnObjLock* pLock : md.ObjLocks().Elements())
        str += "lock " + std::to_string(pLock->iGetTypeId()) + " " + std::to_string(pLock->surGetObjSur()) + " " +
               std::to_string(pLock->surGetUserId()) + " " + std::to_string(pLock->lGetTimePosted()) + "\n";
    str += "user " + std::to_string(mdl.rsurGetUserSur()) + " " + mdl.UserName() + "\n";
    return str;
}

std::string SavedModelTest::Describe() { return DescribeModel(mdl(), meta()); }

// Returns an empty list when the file does not open or the zone cannot be reached. A short read
// ends the loop and keeps the records read so far, so the result can be smaller than the item
// count.
std::vector<JnObjRecord> SavedModelTest::ObjectZone(const std::string& strFile)
{
    std::vector<JnObjRecord> records;
    JnMDLFile file(strFile.c_str(), IO_READ);
    if (!file.fIsOpen() || !file.ReachZone(ZN_OBJECTS)) return records;
    for (LONG i = 0; i < file.ItemCount(ZN_OBJECTS); ++i) {
        uint8_t ab[JnObjRecord::kRecordLen];
        if (!file.fRead(ab, JnObjRecord::kRecordLen)) break;
        JnObjRecord record;
        record.FromBytes(ab);
        records.push_back(record);
    }
    return records;
}

JnObj* SavedModelTest::Find(const char* pszName, JnObjType* pType)
{
    return pType->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
}

std::string SavedModelTest::PropText(JnObj* pObj, PropType eType) { return LargePropText(pObj, eType); }

void SavedModelTest::SetPropText(JnObj* pObj, PropType eType, const char* pszText)
{
    // Fill calls this for objects that have no such property yet, so this call has to supply one,
    // whereas LargePropText only looks for it.
    JnLargeProperty* pProp = pObj->pkGetLargeProperty(eType);
    ASSERT_TRUE(pProp);
    ASSERT_TRUE(pProp->fSetText(pszText, static_cast<LONG>(std::strlen(pszText))));
}
