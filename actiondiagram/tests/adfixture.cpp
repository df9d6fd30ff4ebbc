// The fixture of the action diagram tests.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/store/jnadstorecontext.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/object/jntypedobj.h"

#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rytext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

// The base set-up runs first, since the function and its property are made in its model. The
// messages are cleared last, so a test sees none that the set-up raised.
void ADTest::SetUp()
{
    StoreModelTest::SetUp();
    RyResetCounters();
    m_pFunction = static_cast<JnADFunction*>(NewObj("Order Entry", pk_TYPE_Function));
    m_pProp = std::make_unique<JnPlainLargeProperty>(LP_ACTIONDIAGRAM, m_pFunction);
    // myTABLE borrows the member table, so TearDown sets it back to null before the fixture goes.
    myTABLE = &m_table;
    cb().messages.clear();
}

void ADTest::TearDown()
{
    // The stores a test made look at its model; they go with it.
    delete VAR_TABLES;
    myTABLE = nullptr;
    if (m_pFile) m_pFile->Close();
    // The property was made on m_pFunction, so it goes before the base takes the model down.
    m_pProp.reset();
    StoreModelTest::TearDown();
}

void ADTreeTest::SetUp()
{
    ADTest::SetUp();
    m_pUi = std::make_unique<ScriptedUi>();
}

// Only the blocks that Root recorded are deleted here; those from Child are left to their parent.
// All this comes before ADTest::TearDown ends the model they refer to.
void ADTreeTest::TearDown()
{
    for (JnADBlock* p : m_keep) delete p;
    m_pUi.reset();
    ADTest::TearDown();
}

JnADBlock* ADTreeTest::Root(JnObj* pFunction)
{
    JnADBlock* p = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    m_keep.push_back(p);
    return p;
}

JnADBlock* ADTreeTest::Child(JnADBlock* pParent, int eKind, JnObj* pFunction)
{
    JnADBlock* p = JnADBlock::pkNewBlock(eKind, 1, pParent, pFunction, nullptr, 0, pFunction);
    pParent->AddChild(p);
    return p;
}

// The folder is reset before the table is made, because the table reads its files from there.
// Messages of the load are dropped here; GrammarTest clears them before the load instead, to check
// them.
void ADTableTest::SetUp()
{
    ADTest::SetUp();
    RySetProgramDir(nullptr);
    m_pTable = std::make_unique<JnADTable>(1);
    cb().messages.clear();
}

void ADTableTest::TearDown()
{
    m_pTable.reset();
    ADTest::TearDown();
}

// The counter is shared with ReadFrom, so no name comes twice: a first Written uses w1 and a
// ReadFrom after it r2. The inner scope closes the file before its bytes are read.
std::string ADTest::Written(const std::function<void(JnFileDesc&)>& fnWrite)
{
    const std::string strPath = m_files.File("w" + std::to_string(++m_iFile));
    {
        JnFileDesc file;
        file.fOpen(strPath.c_str(), "wb");
        file.SetStoring(1);
        fnWrite(file);
        file.Close();
    }
    return ReadFileBytes(strPath);
}

// The reference lasts until the next ReadFrom, which closes and replaces the file behind it.
JnFileDesc& ADTest::ReadFrom(const std::string& strBytes)
{
    const std::string strPath = m_files.File("r" + std::to_string(++m_iFile));
    WriteFileBytes(strPath, strBytes);
    if (m_pFile) m_pFile->Close();
    m_pFile = std::make_unique<JnFileDesc>();
    m_pFile->fOpen(strPath.c_str(), "rb");
    return *m_pFile;
}

JnADBlock* ADTest::NewBlock(int eKind, JnADBlock* pParent)
{
    JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
    if (pBlock && pParent) pParent->AddChild(pBlock);
    return pBlock;
}

std::unique_ptr<JnADToken> ADTest::NewToken(int iKind, JnObj* pObject)
{
    auto pToken = std::make_unique<JnADToken>();
    pToken->SetTo(iKind, pObject, nullptr);
    return pToken;
}

JnADBlock* ADTest::ReadBack(const std::string& strBytes)
{
    JnADStoreContext context(&ReadFrom(strBytes), m_pFunction, m_pProp.get(), nullptr, 0);
    return context.ReadRoot();
}

std::string Hex(const std::string& strBytes)
{
    std::string str;
    char sz[4];
    // The unsigned type keeps a byte such as FF from being widened to a negative number and
    // printed with more than two digits.
    for (unsigned char c : strBytes) {
        std::snprintf(sz, sizeof sz, "%02X ", c);
        str += sz;
    }
    if (!str.empty()) str.pop_back();
    return str;
}

std::vector<Row> CensusRows(const std::string& strHeading)
{
    std::ifstream in(std::string(TARN_TABLES_DIR) + "/statement-census.md");
    EXPECT_TRUE(in.good()) << "the census is missing";
    std::vector<Row> rows;
    std::string strLine;
    bool fIn = false;
    int iLine = 0;
    while (std::getline(in, strLine)) {
        if (strLine.rfind("## ", 0) == 0) {
            fIn = strLine == "## " + strHeading;
            iLine = 0;
            continue;
        }
        // The count goes up only for table lines of the wanted section, so the first two, header
        // and separator, are skipped whatever text stands before them.
        if (!fIn || strLine.empty() || strLine[0] != '|' || ++iLine <= 2) continue;
        Row row;
        // Without its leading bar, "| a | b |" gives the two cells a and b; the closing bar adds
        // no empty third one.
        std::stringstream cells(strLine.substr(1));
        std::string strCell;
        while (std::getline(cells, strCell, '|')) row.push_back(TrimBlanks(strCell));
        rows.push_back(row);
    }
    // An empty result fails here, as a test looping over no rows would otherwise pass without
    // checking anything.
    EXPECT_FALSE(rows.empty()) << strHeading;
    return rows;
}
