// The open of a large model makes the entries of its objects in the tables of their types
// and in the name map on several threads: the tables come out as a one-thread open makes
// them, walk orders included.
#include "repository/tests/saved_model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
using ModelOpenThreadsTest = SavedModelTest;

// Above the size from which the open uses several threads.
constexpr int kObjects = 9000;

// Every table of the model in walk order, and for each object the objects the name map
// holds under its name's key, in the map's order.
std::string Tables(JnMetaData& md)
{
    std::string str;
    for (JnObjType* pType = md.Types(); pType; pType = pType->Next()) {
        str += pType->pszGetSimpleName();
        str += ':';
        for (JnObj* pObj : pType->Objects().Elements()) {
            str += ' ' + std::to_string(pObj->surGetSurrogate());
            if (pObj->fIsTriple()) continue;
            str += '[';
            JnObj::MapForEachUnderKey(JnObj::JnHashKey(pObj->pszGetName()),
                                      [&str](JnObj* p) { str += std::to_string(p->surGetSurrogate()) + ','; });
            str += ']';
        }
        str += '\n';
    }
    return str;
}

std::string Name(const char* pszFormat, int i)
{
    char sz[40];
    std::snprintf(sz, sizeof sz, pszFormat, i);
    return sz;
}
} // namespace

TEST_F(ModelOpenThreadsTest, ALargeModelOpensWithTheTablesOfAOneThreadOpen)
{
    Fill();
    // Every other name is also an entity's, so that the map holds several objects of a key.
    JnObj* pPrevious = nullptr;
    for (int i = 0; i < kObjects / 3; ++i) {
        JnObj* pEntity = NewObj(Name("E%d", i).c_str(), pk_TYPE_Entity);
        JnObj* pName = NewObj(Name(i % 2 ? "E%d" : "n%d", i).c_str(), pk_TYPE_Name);
        JnObj* pTable = NewObj(Name("T%d", i).c_str(), pk_TYPE_Table);
        ASSERT_TRUE(pEntity && pName && pTable) << i;
        ASSERT_TRUE(NewTrp(pTable, pk_VERB_TblFileNme, pName));
        if (pPrevious) {
            ASSERT_TRUE(NewTrp(pEntity, pk_VERB_EntIncludesEnt, pPrevious));
        }
        pPrevious = pEntity;
    }
    ASSERT_TRUE(SaveAs());

    JnLocalMdl::SetOpenThreads(1);
    ASSERT_TRUE(Reopen());
    const std::string strOneThread = Tables(meta());
    const std::string strModel = Describe();
    JnObj* pFound = Find("E7");
    ASSERT_NE(pFound, nullptr);
    const LONG surFound = pFound->surGetSurrogate();

    for (int nThreads : {0, 4}) {
        JnLocalMdl::SetOpenThreads(nThreads);
        ASSERT_TRUE(Reopen()) << nThreads;
        EXPECT_EQ(Tables(meta()), strOneThread) << nThreads;
        EXPECT_EQ(Describe(), strModel) << nThreads;
        ASSERT_NE(Find("E7"), nullptr);
        EXPECT_EQ(Find("E7")->surGetSurrogate(), surFound);
    }
    JnLocalMdl::SetOpenThreads(0);
}
